#include "scenes/PlayScene.h"

#include <algorithm>
#include <string>

#include "board/BoardMask.h"
#include "board/CellObj.h"
#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelObj.h"
#include "board/JewelSpawner.h"
#include "cascade/SpawnController.h"
#include "cascade/Supporter.h"
#include "meta/AutoStretchSprite.h"
#include "meta/ButtonActionController.h"
#include "meta/MultiResolution.h"
#include "meta/MusicController.h"
#include "meta/PLayerInfo.h"
#include "meta/ScreenFit.h"
#include "meta/SetBackground.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/device/Application.h"
#include "platform/device/TestAdScreen.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Mask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Slider.h"
#include "platform/scene/Scene.h"
#include "play/EffectSpawner.h"
#include "play/Timer.h"
#include "scenes/BossBuild.h"
#include "scenes/CharacterBuild.h"
#include "scenes/EffectTemplates.h"
#include "scenes/PlayPanels.h"
#include "scenes/UiBuild.h"

namespace gt {
namespace {

// Screen layout, reference pixels: a 170 px top area, the 7 x 9 board at 60 px a cell,
// a 90 px strip below it for the boosters and the pause control.
constexpr float kCellPixels = 60;
constexpr float kTopArea = 170;
constexpr float kBottomStrip = 90;
// The strip's controls stand above the bottom banner.
constexpr float kStripControlsY = 60;
constexpr float kStripButton = 54;
constexpr float kOrthoSize = 800 / kCellPixels / 2;
// The layers sit at the world origin, so cell (x, y) is at world (x, y); the camera
// looks at the point that puts the board between the top area and the bottom strip.
constexpr float kCameraX = 3;
// Half a cell of margin at each side of the 7 columns, as on the reference screen.
constexpr float kBoardWidthWithMargin = 8;
// The header shrinks about the top of the screen and the strip about the banner's top
// edge (Resolution, on screens narrower than 3 : 5).
constexpr float kStripPivotY = TestAdScreen::kBannerHeight;

// Where the world goes on this screen. The header and the strip keep their shapes and
// shrink to a narrower screen's width; the camera sees at least the reference height and
// enough width for the board and its margins, and centres the board between them.
struct Layout {
    float ortho = kOrthoSize;
    float aspect = 0.6f;  // the camera's, once the tall-screen fix ran
    float fit = 1;        // the header's and the strip's scale
    Vec2 camera{kCameraX, 0};

    float UnitsPerPixel() const { return 2 * ortho / 800; }  // world units per reference px
    Vec2 ViewSize() const { return {2 * ortho * aspect, 2 * ortho}; }
    // The world point at a reference height of the canvas (0 the bottom edge).
    float WorldY(float referenceY) const { return camera.y + (referenceY - 400) * UnitsPerPixel(); }
};

Layout FitLayout() {
    Layout l;
    l.aspect = ScreenFit::CameraAspect();
    l.fit = std::min(1.f, ScreenFit::PercentScale());
    const float headerBottom = 800 - kTopArea * l.fit;
    const float stripTop = kStripPivotY + (kBottomStrip - kStripPivotY) * l.fit;
    const float rows = static_cast<float>(kBoardRows);
    l.ortho = std::max({kOrthoSize, kBoardWidthWithMargin / (2 * l.aspect),
                        rows * 400 / (headerBottom - stripTop)});
    // The board's middle row (4) halfway between the strip and the header.
    const float middle = (headerBottom + stripTop) / 2;
    l.camera.y = (rows - 1) / 2 - (middle - 400) * l.UnitsPerPixel();
    return l;
}

// The frame's gold band is centred on the board's edge: its inner half, 8 of the 128
// texels of a cell, lies over the cells, and jewels stay out of it.
constexpr float kFrameBandInside = 8.f / 128;

// Draw order of the board, bottom to top.
enum Sort {
    kBackground = -100,
    kCells = 0,
    kBorder = 5,
    kHintGlow = 9,  // behind every jewel, over the cells and the frame
    kJewels = 10,
    kSelector = 15,
    kCellEffect = 20,
    kCrash = 30,
    kBlocker = 100
};

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, int sortingOrder) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingOrder = sortingOrder;
    return r;
}

// A layer coming off a cell: a quick pulse, the picture changing at its peak.
std::shared_ptr<const AnimationClip> CellChangeClip() {
    static auto clip = AnimationClip::Builder("CellChangeSprite", 0.3f)
                           .Scale("", {{0, 1}, {0.12f, 1.14f}, {0.3f, 1}})
                           .Event(0.12f, "SetSpriteEvent")
                           .Build();
    return clip;
}

Template CellTemplate() {
    return Template("Cell", [](SceneObject& root) {
        root.AddComponent<CellObj>();
        AddSprite(&root, "cell1", kCells);
        auto* anim = root.AddComponent<Animation>();
        anim->AddClip(CellChangeClip());
        anim->SetEnabled(false);
        SceneObject* effect = CreateObject("Effect", &root);
        AddSprite(effect, "cell_lock", kCellEffect);
        effect->SetActive(false);
    });
}

std::shared_ptr<const AnimationClip> EnableClip() {
    static auto clip = AnimationClip::Builder("Enable", 0.3f)
                           .Scale("", {{0, 0}, {0.2f, 1.12f}, {0.3f, 1}})
                           .Tint("", {{0, Color::White()}, {0.3f, Color::White()}})
                           .Build();
    return clip;
}

// The refused-swap nudge: a quarter of a cell towards the partner and back.
std::shared_ptr<const AnimationClip> MoveBackClip(const char* name, Vec2 towards) {
    const float d = 0.25f;
    return AnimationClip::Builder(name, 0.24f)
        .Position("",
                  {{0, {0, 0, 0}}, {0.1f, {towards.x * d, towards.y * d, 0}}, {0.24f, {0, 0, 0}}})
        .Build();
}

// The hint: the two jewels of a move breathe in step, swelling by 15 % with a warm glow
// brightening behind them, until the player acts. JewelObj shows and hides the glow.
std::shared_ptr<const AnimationClip> SuggestionClip() {
    static auto clip = AnimationClip::Builder("Suggesttion", 0.9f)
                           .Loop()
                           .Ambient()
                           .Scale("", {{0, 1},
                                       {0.15f, 1.07f},
                                       {0.3f, 1.13f},
                                       {0.45f, 1.15f},
                                       {0.6f, 1.13f},
                                       {0.75f, 1.07f},
                                       {0.9f, 1}})
                           .Alpha(JewelObj::kHintGlow, {{0, 0.6f}, {0.45f, 1}, {0.9f, 0.6f}})
                           .Scale(JewelObj::kHintGlow, {{0, 1.3f}, {0.45f, 1.5f}, {0.9f, 1.3f}})
                           .Build();
    return clip;
}

// The landing squash of a falling jewel.
std::shared_ptr<const AnimationClip> BounceClip() {
    static auto clip = AnimationClip::Builder("bounce", 0.24f)
                           .ScaleX("", {{0, 1}, {0.08f, 1.12f}, {0.24f, 1}})
                           .ScaleY("", {{0, 1}, {0.08f, 0.86f}, {0.24f, 1}})
                           .PositionY("", {{0, 0}, {0.08f, -0.06f}, {0.24f, 0}})
                           .Build();
    return clip;
}

// The end of a level (and a board about to be reshuffled): the jewels sink back and
// grey out, so the result over them reads clearly while the board stays recognisable.
std::shared_ptr<const AnimationClip> DisableClip() {
    static auto clip = AnimationClip::Builder("Disable", 0.3f)
                           .Scale("", {{0, 1}, {0.3f, 0.8f}})
                           .Tint("", {{0, Color::White()}, {0.3f, Color::RGB(110, 116, 140)}})
                           .Build();
    return clip;
}

// A reshuffled jewel on its flight to its new cell: it leaves grey and sunk, as the
// announcement left the old board, and lights up as it lands.
std::shared_ptr<const AnimationClip> ReshuffleClip() {
    constexpr float t = JewelSpawner::SHUFFLE_TIME;
    static auto clip = AnimationClip::Builder("Reshuffle", t)
                           .Scale("", {{0, 0.8f}, {0.75f * t, 1.08f}, {t, 1}})
                           .Tint("", {{0, Color::RGB(110, 116, 140)}, {0.75f * t, Color::White()}})
                           .Build();
    return clip;
}

// A jewel: the touch area and the record on the root, the picture on the first child
// so that clips can grow, nudge and pulse it without moving the jewel's cell.
Template JewelTemplate(const std::string& name, const std::string& sprite, int type, int power) {
    return Template(name, [=](SceneObject& root) {
        auto* j = root.AddComponent<JewelObj>();
        j->jewel.JewelType = type;
        j->jewel.JewelPower = power;
        root.AddComponent<BoxCollider2D>()->size = {1, 1};
        root.AddComponent<Animation>()->SetEnabled(false);
        SceneObject* render = CreateObject("Render", &root);
        AddSprite(render, sprite, kJewels);
        SceneObject* glow = CreateObject(JewelObj::kHintGlow, render);
        AddSprite(glow, "fx_hint", kHintGlow);
        // Only a resting jewel is hinted: its halo may spill over the frame at the edge.
        glow->AddComponent<Mask>()->SetUnmasks(true);
        glow->SetActive(false);
        auto* anim = render->AddComponent<Animation>();
        anim->AddClip(EnableClip());
        anim->AddClip(DisableClip());
        anim->AddClip(BounceClip());
        anim->AddClip(SuggestionClip());
        anim->AddClip(ReshuffleClip());
        static const auto up = MoveBackClip("MoveBack_Up", {0, 1});
        static const auto down = MoveBackClip("MoveBack_Down", {0, -1});
        static const auto left = MoveBackClip("MoveBack_Left", {-1, 0});
        static const auto right = MoveBackClip("MoveBack_Right", {1, 0});
        for (const auto& clip : {up, down, left, right}) anim->AddClip(clip);
    });
}

// Frame pieces are cell-sized sprites placed on a cell; their pivots put the gold band on
// the cell's edge. Corners draw over the straight pieces they join.
Template PieceTemplate(const std::string& name, const std::string& sprite, Vec3 offset) {
    const int order = name.rfind("Corner", 0) == 0 ? kBorder + 1 : kBorder;
    return Template(name, [=](SceneObject& root) {
        root.SetLocalPosition(offset);
        AddSprite(&root, sprite, order);
    });
}

struct Controllers {
    GameController* game;
    Timer* timer;
    EffectSpawner* effects;
    JewelSpawner* spawner;
    Layout layout;
};

Controllers BuildBoard(Scene& scene) {
    const Layout layout = FitLayout();
    const Vec3 centre{layout.camera.x, layout.camera.y, 0};
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->SetLocalPosition({centre.x, centre.y, -10});
    cam->AddComponent<Camera>()->orthographicSize = layout.ortho;

    SceneObject* bg = scene.CreateObject("Background");
    bg->SetLocalPosition(centre);
    // The four backgrounds share one size: the first is fitted, SetBackground the picture.
    AddSprite(bg, "bg_play0", kBackground);
    bg->AddComponent<SetBackground>()->Background = SetBackground::DefaultBackgrounds();
    bg->AddComponent<AutoStretchSprite>();  // covers the view, unstretched

    SceneObject* cells = scene.CreateObject("GribParent");
    SceneObject* jewels = scene.CreateObject("JewelParent");
    // Jewels (and what they carry: a bomb's glow, a time jewel's clock) show inside the
    // cells only; effects have layers of their own and are not masked.
    jewels->AddComponent<BoardMask>()->frameInset = kFrameBandInside;
    SceneObject* borders = scene.CreateObject("BorderParent");
    SceneObject* crashes = scene.CreateObject("JewelCrashParent");
    // Effects are placed at world positions: their layers stay at the origin, unscaled.
    SceneObject* effectLayer = scene.CreateObject("EffectParent");
    SceneObject* starLayer = scene.CreateObject("StarParents");

    auto* grid = scene.CreateObject("GribManager")->AddComponent<GribManager>();
    grid->GribParent = cells;
    grid->BorderParent = borders;
    grid->CellPrefab = CellTemplate();
    for (const char* s : {"cell1", "cell2", "cell3", "cell4", "cell_lock", "cell_ice"}) {
        grid->CellSprite.push_back(Sprites::Get(s));
    }
    grid->border[0] = PieceTemplate("BorderBottom", "border_bottom", {});
    grid->border[1] = PieceTemplate("BorderTop", "border_top", {});
    grid->border[2] = PieceTemplate("BorderLeft", "border_left", {});
    grid->border[3] = PieceTemplate("BorderRight", "border_right", {});
    grid->corner[0] = PieceTemplate("CornerOutTL", "corner_out_tl", {});
    grid->corner[1] = PieceTemplate("CornerOutTR", "corner_out_tr", {});
    grid->corner[2] = PieceTemplate("CornerOutBL", "corner_out_bl", {});
    grid->corner[3] = PieceTemplate("CornerOutBR", "corner_out_br", {});
    // An inner corner is placed from the lower-left cell of the 2 x 2 block around a
    // hole's corner; the piece belongs on the block's cell diagonal to the hole, where
    // the frame bends round that corner.
    grid->corner[4] =
        PieceTemplate("CornerInBR", "corner_in_br", {0, 1, 0});  // cells left and above
    grid->corner[5] = PieceTemplate("CornerInBL", "corner_in_bl", {1, 1, 0});  // right and above
    grid->corner[6] = PieceTemplate("CornerInTR", "corner_in_tr", {0, 0, 0});  // left and below
    grid->corner[7] = PieceTemplate("CornerInTL", "corner_in_tl", {1, 0, 0});  // right and below

    auto* spawner = scene.CreateObject("JewelSpawner")->AddComponent<JewelSpawner>();
    spawner->JewelParent = jewels;
    spawner->JewelObject = JewelTemplate("Jewel", "gem0", 0, 0);
    spawner->JewelColor =
        JewelTemplate("JewelColor", "gem_multi", Jewel::kMultiColor, GameController::MAGIC);
    spawner->Star = JewelTemplate("JewelStar", "gem_star", Jewel::kStar, 0);
    for (int t = 0; t < 7; ++t)
        spawner->JewelSprite.push_back(Sprites::Get("gem" + std::to_string(t)));

    auto* effects = scene.CreateObject("EffectSpawner")->AddComponent<EffectSpawner>();
    effects->JewelCrashParent = crashes;
    effects->parent = effectLayer;
    effects->StarParents = starLayer;
    effects->starsDestPos = scene.CreateObject("StarsDestPos", starLayer);
    effects->EffectPrefabs = MakeEffectTemplates();
    // The flash glows round the board: cell (x, y) stands at world (x, y).
    effects->redglass =
        MakeRedGlass(nullptr, {(kBoardColumns - 1) / 2.f, (kBoardRows - 1) / 2.f, -4},
                     {kBoardColumns, kBoardRows});
    SoundController::Create();
    MusicController::Create();
    ButtonActionController::Create();
    AdController::Create();

    scene.CreateObject("Supporter")->AddComponent<Supporter>();
    // The cascade driver waits switched off until the first destruction arms it.
    auto* drop = scene.CreateObject("SpawnController")->AddComponent<SpawnController>();
    drop->SetEnabled(false);
    scene.CreateObject("PLayerInfo")->AddComponent<PLayerInfo>();

    SceneObject* noSelect = scene.CreateObject("NoSelect");
    noSelect->SetLocalPosition({centre.x, centre.y, -5});
    SpriteRenderer* cover = AddSprite(noSelect, "builtin/white", kBlocker);
    cover->color = Color::Clear();
    const Vec2 view = layout.ViewSize();
    noSelect->SetLocalScale({view.x, view.y, 1});
    noSelect->AddComponent<BoxCollider2D>()->size = {1, 1};
    spawner->NoSelect = noSelect;

    auto* timer = scene.CreateObject("Timer")->AddComponent<Timer>();
    timer->NoSelect = noSelect;

    SceneObject* selector = scene.CreateObject("Selector");
    AddSprite(selector, "fx_selector", kSelector);
    selector->SetActive(false);

    auto* game = scene.CreateObject("GameController")->AddComponent<GameController>();
    game->Selector = selector;
    game->drop = drop;
    game->GameState.SetBlocker(noSelect);
    return {game, timer, effects, spawner, layout};
}

// A centred message panel over a dimmed board, hidden until the game shows it.
SceneObject* MakeNotice(SceneObject* canvas, const std::string& name, const std::string& title,
                        const std::string& body, const std::string& button, Object* owner,
                        std::function<void()> click) {
    SceneObject* root = ui::MakeRect(name, canvas, {0, 0}, {480, 800});
    root->GetComponent<RectTransform>()->fillParent = true;
    ui::MakeDimmer("Dim", root, 0.7f);
    UIImage* panel =
        ui::MakeImage("Panel", ui::FitFrame("PanelFit", root), "panel", {0, 20}, {400, 330});
    ui::MakeText("Title", &panel->Owner(), title, 38, {0, 110}, {360, 60});
    UIText* text = ui::MakeText("Body", &panel->Owner(), body, 24, {0, 10}, {340, 130});
    text->bold = false;
    ui::MakeButton("Button", &panel->Owner(), "button_green", button, {0, -110}, {220, 72}, owner,
                   std::move(click));
    root->SetActive(false);
    return root;
}

// The pause panel holds the game still once it has popped up.
class PausePanel : public Behaviour {
public:
    void OnEnable() override {
        Owner().SetLocalScale({0.85f, 0.85f, 1});
        Tween::Scale(&Owner(), {1, 1, 1}, 0.15f)
            .SetEase(Ease::OutBack)
            .SetIgnoreTimeScale()
            .OnComplete([] {
                if (Timer::timer && GameController::action &&
                    GameController::action->GameState == Timer::PAUSE) {
                    Timer::timer->InPause();
                }
            });
    }
};

// A small canvas of its own, so that the level controller can raise it above a panel.
Canvas* MakeLayer(const std::string& name, SceneObject* parent) {
    SceneObject* o = ui::MakeRect(name, parent, {0, 0}, {480, 800});
    o->GetComponent<RectTransform>()->fillParent = true;
    auto* layer = o->AddComponent<Canvas>();
    layer->sortOrder = 1;
    return layer;
}

// The energy bar and the pause control stand in the strip below the board.
// The boosters sit in the bottom strip above the banner: extra time and the multicolour
// booster on the left, the row destroyer beside the pause control. A booster button's
// second child is its arrow, which shows when a booster is ready to take into use.
SceneObject* BoosterButton(SceneObject* hud, const char* name, const char* icon, float x,
                           GameController* game, std::function<void()> press) {
    Button* b = ui::MakeIconButton(name, hud, "button_round", icon, {x, kStripControlsY},
                                   {kStripButton, kStripButton}, {40, 40}, game, std::move(press));
    b->Owner().GetComponent<RectTransform>()->anchor = {0.5f, 0};
    UIImage* arrow = ui::MakeImage("Arrow", &b->Owner(), "booster_arrow", {0, 46}, {42, 42});
    arrow->raycastTarget = false;
    arrow->Owner().SetActive(false);
    return &b->Owner();
}

void BuildBoosterButtons(const Controllers& c, SceneObject* hud) {
    GameController* game = c.game;
    BoosterButton(hud, "ExtraTime", "booster_time", -200, game,
                  [game] { game->EnableExtraTimeBooster(); });
    game->MultiColorBoosterButton = BoosterButton(hud, "MultiColorBooster", "booster_multi", -136,
                                                  game, [game] { game->EnableMultiColor(); });
    game->RawDestroyBoosterButton = BoosterButton(hud, "RawBooster", "booster_row", 136, game,
                                                  [game] { game->EnableRawBooster(); });
}

// The invitation to a friend, in the header's top-right corner beside the level's name.
void BuildShareControl(GameController* game, SceneObject* top) {
    ui::MakeIconButton("Share", top, "button_share", "icon_share", {204, -30}, {46, 46}, {30, 30},
                       game,
                       [game] {
                           if (SoundController::Sound) SoundController::Sound->Click();
                           game->onShareTouched();
                       })
        ->Owner()
        .GetComponent<RectTransform>()
        ->anchor = {0.5f, 1};
}

// The header's texts, kept clear of the round window (x 178..302 from the left, from 22 px
// down), the boss's frame (x 165..315, from 37 px down) and the wave under the two slots
// (y 52..120): the level's title at the top left, the best at the top right beside the
// share control, the score in the left slot and the clock on its plate in the right one.
// Classic play shows its stage instead of a level and the stage's target under the score.
// Positions are reference pixels from the header's top centre.
constexpr float kSlotX = 144;       // the slots' centres, either side
constexpr float kSlotTextW = 128;   // what a slot holds, a few px clear of the boss frame
constexpr float kTopRowY = -27;     // the title's row over the left slot
constexpr float kSlotMiddle = -86;  // the slots' middle

UIText* HeaderLabel(const std::string& name, SceneObject* top, const std::string& text, float size,
                    Vec2 at, Vec2 box) {
    UIText* t = ui::MakeText(name, top, text, size, at, box, {0.5f, 1});
    t->color = Color::RGB(150, 200, 255);
    return t;
}

void BuildHeaderTexts(const Controllers& c, SceneObject* top) {
    EffectSpawner* effects = c.effects;
    Timer* timer = c.timer;
    const bool classic = !PLayerInfo::IsArcade();
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;

    effects->level = ui::MakeText("LevelText", top, "Level", 26, {-kSlotX, kTopRowY},
                                  {kSlotTextW, 36}, {0.5f, 1});
    if (classic) {
        // The level text keeps its "Level N"; the player reads the stage.
        effects->level->Owner().SetActive(false);
        ui::MakeText("StageText", top, "Stage " + std::to_string(stage), 26, {-kSlotX, kTopRowY},
                     {kSlotTextW, 36}, {0.5f, 1});
    }
    // The best, in the corner between the window and the share control.
    HeaderLabel("BestLabel", top, "BEST", 12, {126, -15}, {92, 15});
    effects->best = ui::MakeText("Best", top, "0", 18, {126, -33}, {92, 22}, {0.5f, 1});

    // The score's slot; in classic play it also says what the stage asks for.
    const float labelY = classic ? kSlotMiddle + 25 : kSlotMiddle + 21;
    HeaderLabel("ScoreLabel", top, "SCORE", classic ? 13 : 14, {-kSlotX, labelY}, {kSlotTextW, 17});
    effects->Score = ui::MakeText("Score", top, "0", classic ? 27 : 32,
                                  {-kSlotX, classic ? kSlotMiddle + 2 : kSlotMiddle - 8},
                                  {kSlotTextW, classic ? 30.f : 38.f}, {0.5f, 1});
    if (classic) {
        UIText* target = ui::MakeText("TargetText", top,
                                      "TARGET " + std::to_string(stage * Timer::ClassicBaseScore),
                                      13, {-kSlotX, kSlotMiddle - 22}, {kSlotTextW, 17}, {0.5f, 1});
        target->color = Color::RGB(255, 214, 90);
    }

    // The clock on its plate. The plate is the level controller's time bar: it stands
    // full for the whole level, so it is drawn as a name plate, not as a gauge.
    Canvas* clock = MakeLayer("ClockLayer", top);
    timer->clockLayer = clock;
    UIImage* plate = ui::MakeImage("Timebar", &clock->Owner(), "clock_plate", {kSlotX, kSlotMiddle},
                                   {140, 52}, {0.5f, 1});
    plate->raycastTarget = false;
    timer->Timebar = plate;
    timer->timerText = ui::MakeText("Clock", &clock->Owner(), "", 30,
                                    {kSlotX + 21, kSlotMiddle + 2}, {88, 38}, {0.5f, 1});
    // The time bar's own layer is kept for the level controller, which raises it with the
    // clock's over the information panels.
    timer->timebarLayer = MakeLayer("TimebarLayer", top);
}

void BuildHud(const Controllers& c) {
    EffectSpawner* effects = c.effects;
    Timer* timer = c.timer;
    SceneObject* hud = ui::MakeCanvas("HUD", 1);
    SceneObject* top = ui::FitFrame("TopUIParent", hud, {0.5f, 1});
    timer->TopUIParent = top;
    ui::MakeImage("TopPanel", top, "top_panel", {0, -kTopArea / 2}, {480, kTopArea}, {0.5f, 1});
    BuildHeaderTexts(c, top);
    // The boss's health bar on the header's window, shown in boss levels only. The slider
    // counts the damage, drawn as the dark part eating the red bar from the right, and
    // the text the health left.
    SceneObject* healthBar = ui::MakeRect("HealthBar", top, {0, 0}, {480, 800});
    healthBar->GetComponent<RectTransform>()->fillParent = true;
    healthBar->SetActive(false);
    effects->sliderObject = healthBar;
    Canvas* health = MakeLayer("HealthbarLayer", healthBar);
    timer->healthbarLayer = health;
    UIImage* healthBack =
        ui::MakeImage("HealthBack", &health->Owner(), "bar_back", {0, -160}, {118, 20}, {0.5f, 1});
    ui::MakeImage("Health", &healthBack->Owner(), "bar_fill", {0, 0}, {118, 20})->color =
        Color::RGB(255, 84, 64);
    UIImage* damage = ui::MakeImage("Damage", &healthBack->Owner(), "bar_fill", {0, 0}, {118, 20});
    damage->type = UIImage::Type::Filled;
    damage->fillOrigin = 1;
    damage->fillAmount = 0;
    damage->color = Color::RGB(40, 30, 70);
    auto* slider = healthBack->Owner().AddComponent<Slider>();
    slider->fill = damage;
    slider->interactable = false;
    slider->maxValue = static_cast<float>(c.game->bossHealth);
    c.game->healthSlider = slider;
    UIText* left = ui::MakeText("HealthText", &healthBack->Owner(), "", 15, {0, 0}, {118, 20});
    left->outlineWidth = 1.5f;
    left->outlineColor = Color::RGB(90, 20, 10);
    c.game->healthBarText = left;
    BuildShareControl(c.game, top);

    SceneObject* strip = ui::FitFrame("BottomUIParent", hud, {0.5f, kStripPivotY / 800});
    // The strip's picture spans the screen; it has nothing round to distort sideways.
    ui::MakeImage("BottomStrip", strip, "panel_dark", {0, kBottomStrip / 2 - 6},
                  {480, kBottomStrip + 12}, {0.5f, 0})
        ->Owner()
        .AddComponent<MultiResolution>();
    ui::MakeImage("EnergyBack", strip, "bar_back", {0, kStripControlsY - 12}, {176, 24}, {0.5f, 0});
    UIImage* energy =
        ui::MakeImage("Energy", strip, "bar_fill", {0, kStripControlsY - 12}, {176, 24}, {0.5f, 0});
    energy->type = UIImage::Type::Filled;
    energy->fillAmount = 0;
    energy->color = Color::RGB(255, 214, 90);
    effects->Energy = energy;
    // Thunder strikes set off from the energy bar: a world marker where the bar is drawn.
    const Layout& l = c.layout;
    SceneObject* energyAnchor = CreateObject("EnergyBarAnchor");
    energyAnchor->SetLocalPosition(
        {l.camera.x, l.WorldY(kStripPivotY + (kStripControlsY - 12 - kStripPivotY) * l.fit), 0});
    effects->EnergyBarAnchor = energyAnchor;
    Button* pause = ui::MakeIconButton("Pause", strip, "button_round", "icon_pause",
                                       {200, kStripControlsY}, {kStripButton, kStripButton},
                                       {28, 28}, timer, [timer] { timer->Pause(); });
    pause->Owner().GetComponent<RectTransform>()->anchor = {0.5f, 0};
    BuildBoosterButtons(c, strip);
}

void BuildPausePanel(const Controllers& c, SceneObject* panels) {
    Timer* timer = c.timer;
    UIImage* fade = ui::MakeDimmer("FadePanel", panels, 0.6f);
    fade->Owner().SetActive(false);
    timer->FadePanel = &fade->Owner();
    UIImage* panel =
        ui::MakeImage("PauseUI", ui::FitFrame("PauseFit", panels), "panel", {0, 20}, {360, 360});
    panel->Owner().AddComponent<PausePanel>();
    ui::MakeText("Title", &panel->Owner(), "Paused", 42, {0, 125}, {300, 60});
    ui::MakeButton("Resume", &panel->Owner(), "button_green", "Resume", {0, 40}, {240, 72}, timer,
                   [timer] { timer->Resume(); });
    ui::MakeButton("Restart", &panel->Owner(), "button_blue", "Restart", {0, -45}, {240, 72}, timer,
                   [timer] { timer->Restart(); });
    ui::MakeIconButton("Home", &panel->Owner(), "button_round", "icon_home", {-50, -125}, {64, 64},
                       {36, 36}, timer, [timer] { timer->Home(); });
    Button* music =
        ui::MakeIconButton("Music", &panel->Owner(), "button_round", "icon_music", {50, -125},
                           {64, 64}, {36, 36}, timer, [timer] { timer->Music(nullptr); });
    timer->musicIcon = music->Owner().FindChild("Icon")->GetComponent<UIImage>();
    panel->Owner().SetActive(false);
    timer->PauseUI = &panel->Owner();
}

void BuildScreen(const Controllers& c) {
    GameController* game = c.game;
    BuildHud(c);
    // The header's windows, in the (shrunk) header: what stands in them is drawn for 60 px
    // a unit at the header's reference size. The characters first: a boss level's header
    // swaps from their round window to its own.
    const Layout& l = c.layout;
    const float scale = kCellPixels * l.fit * l.UnitsPerPixel();
    const float round = character_build::kWindowFromTop * l.fit;
    character_build::BuildCharacters(*c.effects, {l.camera.x, l.WorldY(800 - round)}, scale,
                                     c.timer->TopUIParent.Get());
    const float window = boss_build::kStandFromTop * l.fit;
    const boss_build::Place header{{l.camera.x, l.WorldY(800 - window)}, scale};
    boss_build::BuildBosses(*c.effects, header, c.timer->TopUIParent.Get());
    SceneObject* panels = ui::MakeCanvas("Panels", 3);
    BuildPausePanel(c, panels);
    game->FirstLevelPopup = MakeNotice(
        panels, "FirstLevelPopup", "How to play",
        "Drag a jewel onto its neighbour to line up three or more of a kind. Clear the glowing "
        "cells, then bring the star down!",
        "Play", game, [game] { game->HideFirstLevelPopup(); });
    // The no-more-moves sign over the board while it is reshuffled.
    UIImage* sign = ui::MakeImage("Nomove", ui::FitFrame("NomoveFit", panels), "panel_dark",
                                  {0, 40}, {360, 110});
    ui::MakeText("Text", &sign->Owner(), "No more moves!", 38, {0, 4}, {330, 80});
    sign->raycastTarget = false;
    sign->Owner().SetActive(false);
    c.timer->Nomove = &sign->Owner();
    EffectSpawner* effects = c.effects;
    effects->BossLevelPopup = MakeNotice(
        panels, "BossLevelPopup", "Boss level!",
        "A sea boss guards this level. Every jewel you destroy hits it: empty its health bar "
        "before the time runs out!",
        "Fight!", effects, [effects] { effects->HideBossLevelInfo(); });
    play_panels::BuildWatchVideoPanel(panels, c.timer);
    play_panels::BuildBoosterInstruction(panels, game);
    play_panels::BuildStageNotice(panels);
    play_panels::BuildStarArrival(c.effects->parent.Get(), panels, c.spawner, c.timer);
    play_panels::BuildResults(panels, c.timer);
    game->LoadErrorPanel =
        MakeNotice(panels, "LoadErrorPanel", "Oops!", "This level could not be loaded.", "Leave",
                   game, [] { Application::Quit(); });
}

}  // namespace

void BuildPlayScene(Scene& scene) {
    BuildScreen(BuildBoard(scene));
}

}  // namespace gt
