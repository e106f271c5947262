/*
 * Builds the play screen's overlays once, as object trees laid out on a 480 x 800 reference
 * screen, and stores their roots, texts and buttons in the Timer, JewelSpawner and GameController
 * passed in, so that those can show them later. Nearly everything starts hidden; the small
 * behaviours restart their effect in OnEnable, so switching an object on is enough to play its
 * entrance. The stage notice is the exception: it stays active and watches GameController::action
 * itself. The builders copy references as they run, so the timer's NoSelect and the game's booster
 * buttons must be set beforehand.
 */
#include "scenes/PlayPanels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/GameController.h"
#include "board/JewelSpawner.h"
#include "cascade/BoosterInstruction.h"
#include "cascade/StarMove.h"
#include "meta/PLayerInfo.h"
#include "monetization/WatchAdBooster.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Tween.h"
#include "platform/core/StepCountdown.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Scene.h"
#include "play/LoseUI.h"
#include "play/Timer.h"
#include "play/WinUI.h"
#include "scenes/NativeAdPanel.h"
#include "scenes/UiBuild.h"

namespace gt::play_panels {
namespace {

// Grows an object into place each time it is shown.
class PopIn : public Behaviour {
public:
    // Seconds the object waits at its starting scale before it grows. Staggered delays make a row
    // of objects appear one after another.
    float delay = 0;
    // Starting scale, as a fraction of full size. The builders raise it for large panels, which
    // then grow less on their way in.
    float from = 0.3f;
    void OnEnable() override {
        // The scale is reset first because an earlier showing left it at 1; without this a second
        // showing would have nothing to grow.
        Owner().SetLocalScale({from, from, 1});
        // Panels also open over a game whose time stands still.
        Tween::Scale(&Owner(), {1, 1, 1}, 0.35f)
            .SetEase(Ease::OutBack)
            .SetDelay(delay)
            .SetIgnoreTimeScale();
    }
};

// Turns slowly for as long as it is shown.
class Spin : public Behaviour {
public:
    // Negative values turn the object the other way; BuildResults uses this to alternate
    // neighbouring stars.
    float degreesPerSecond = 40;
    void Update() override {
        // Unscaled time keeps the turn going while the game's time stands still, as PopIn's tween
        // does. Multiplying by the step's length makes the speed independent of the frame rate.
        Owner().SetLocalRotation(Owner().LocalRotation() +
                                 degreesPerSecond * Time::UnscaledDeltaTime());
    }
};

// The classic total as the lose sequence opens, before the panel counts it again.
class ShowClassicTotal : public Behaviour {
public:
    Ref<UIText> text;
    void OnEnable() override {
        // Read at each showing, not when the panel is built, because the score is known only at
        // the end. Without a map player the stage counts as 1, and without player info the score
        // as 0.
        const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
        const int score = PLayerInfo::Info ? PLayerInfo::Info->Score : 0;
        // The text is assigned only after the component has been added, so an unset one is
        // skipped.
        if (text) text->text = std::to_string(LoseUI::ClassicTotal(stage, score));
    }
};

// Classic play's stage notices: the stage and its target as the stage begins, and the
// stage cleared while the next one loads. Neither takes a press.
class StageNotice : public Behaviour {
public:
    // Length of the opening notice. PopIn's growth takes the first 0.35 of it, which leaves about
    // a second at full size for reading.
    static constexpr float kIntroSeconds = 1.4f;
    Ref<SceneObject> intro;
    Ref<SceneObject> cleared;

    void Start() override {
        SetActive(intro, true);
        introLeft_ = StepCountdown(kIntroSeconds);
    }
    void Update() override {
        if (introLeft_.Running()) {
            // The countdown is tested again right after its tick, so the plate is hidden once, in
            // the very update in which the time runs out.
            introLeft_.Tick();
            if (!introLeft_.Running()) SetActive(intro, false);
        }
        const GameController* game = GameController::action;
        // The WIN phase can last for many updates; the flag lets the switch to the cleared plate
        // happen only once. A missing controller just means there is no win yet.
        if (!shownCleared_ && game && game->GameState == LevelPhase::WIN) {
            shownCleared_ = true;
            // Both plates stand in the same place, so the opening one has to go even if a quick
            // win comes before its time is up.
            SetActive(intro, false);
            SetActive(cleared, true);
        }
    }

private:
    StepCountdown introLeft_;
    bool shownCleared_ = false;
};

SceneObject* FullScreen(const std::string& name, SceneObject* parent) {
    SceneObject* root = ui::MakeRect(name, parent, {0, 0}, {kScreenWidth, kScreenHeight});
    // The reference size is only a starting value: the root stretches with its parent, so a dimmer
    // inside it can reach the edges of screens with other proportions.
    root->GetComponent<RectTransform>()->fillParent = true;
    return root;
}

UIText* Label(const std::string& name, SceneObject* parent, const std::string& text, float size,
              Vec2 at, Vec2 box) {
    UIText* t = ui::MakeText(name, parent, text, size, at, box);
    t->color = Color::RGB(150, 200, 255);
    return t;
}

// A control with an icon, 120 x 88: roomy for a thumb, and wide enough for the face's
// rounded ends to keep their shape.
Button* IconButton(const std::string& name, SceneObject* parent, const std::string& face,
                   const std::string& icon, Vec2 at, Object* owner, std::function<void()> click) {
    return ui::MakeIconButton(name, parent, face, icon, at, {120, 88}, {44, 44}, owner,
                              std::move(click));
}

// The result animations' banner over a lightly dimmed board that still shows through.
SceneObject* Banner(const std::string& name, SceneObject* panels, const std::string& text,
                    float dim) {
    SceneObject* root = FullScreen(name, panels);
    // The dimmer lets presses through, unlike the one ResultPanel puts behind its panel.
    ui::MakeDimmer("Dim", root, dim)->raycastTarget = false;
    UIImage* banner =
        ui::MakeImage("Banner", ui::FitFrame("BannerFit", root), "panel_dark", {0, 60}, {420, 120});
    banner->Owner().AddComponent<PopIn>();
    // The text keeps clear of the banner's rounded rim, shrinking for a longer line.
    ui::MakeText("Text", &banner->Owner(), text, 50, {0, 2}, {360, 76});
    // Hidden only after its parts are in place; activating the root later plays the banner's
    // entrance.
    root->SetActive(false);
    return root;
}

// A result panel over a dark screen: its root (which carries the behaviour) and the panel.
// The panel's foot stays clear of the native ad at the bottom of the screen.
std::pair<SceneObject*, SceneObject*> ResultPanel(const std::string& name, SceneObject* panels,
                                                  float height) {
    SceneObject* root = FullScreen(name, panels);
    ui::MakeDimmer("Dim", root, 0.7f);
    const NativeAdBluePrint ad = native_ad_panel::UnderPlayPanels();
    // Lowest y the panel may reach, measured from the screen's centre: the top of the ad plus a
    // gap of 12, less half the screen height. An ad 150 high standing at y = 60 would give 60 +
    // 150 + 12 - 400 = -178. This relies on the blueprint's position being the card's lower edge,
    // counted from the bottom of the screen.
    const float foot = ad.anchoredPosition.y + ad.sizeDelta.y + 12 - kScreenHeight / 2;
    // The centre lies half the height above the foot, but never below 10. With a foot of -178, a
    // panel 540 high is centred at 92 and one 460 high at 52; the limit of 10 would take over only
    // for panels lower than 376.
    UIImage* panel = ui::MakeImage("Panel", ui::FitFrame("PanelFit", root), "panel",
                                   {0, std::max(10.f, foot + height / 2)}, {420, height});
    panel->Owner().AddComponent<PopIn>()->from = 0.7f;
    root->SetActive(false);
    return {root, &panel->Owner()};
}

}  // namespace

void BuildWatchVideoPanel(SceneObject* panels, Timer* timer) {
    SceneObject* root = FullScreen("watchAdUI", panels);
    ui::MakeDimmer("Dim", root, 0.7f);
    UIImage* panel =
        ui::MakeImage("Panel", ui::FitFrame("PanelFit", root), "panel", {0, 20}, {400, 420});
    panel->Owner().AddComponent<PopIn>()->from = 0.8f;
    SceneObject* p = &panel->Owner();
    // The behaviour sits on the root, which is what the timer receives, so showing or hiding that
    // one object switches the offer together with its dimmer and panel.
    auto* offer = root->AddComponent<WatchAdBooster>();
    offer->timeBooster = Sprites::Get("booster_time");
    offer->rawBooster = Sprites::Get("booster_row");
    offer->multicolorBooster = Sprites::Get("booster_multi");
    // The heading keeps clear of the close control in the panel's top-right corner.
    offer->MainText = ui::MakeText("MainText", p, "", 30, {0, 160}, {256, 44});
    offer->boosterLogo = ui::MakeImage("Logo", p, "booster_time", {0, 80}, {96, 96});
    offer->TimeText = ui::MakeText("Time", p, "", 40, {0, 6}, {200, 48});
    // The timer and the offer share this one text object; whatever either of them writes replaces
    // what the other wrote.
    timer->watchAdTimeText = offer->TimeText;
    UIText* description = ui::MakeText("Description", p, "", 22, {0, -40}, {360, 34});
    description->bold = false;
    offer->DescriptionText = description;

    // This block, PlayDetails and NoVideoAvailable all occupy the same 360 x 90 area, so they are
    // alternatives. Each has a root of its own, handed to the offer, so that one can be shown
    // without the others.
    SceneObject* watch = ui::MakeRect("RewardDetails", p, {0, -120}, {360, 90});
    Button* play = ui::MakeButton("Watch", watch, "button_green", "Watch", {20, 0}, {220, 76},
                                  offer, [offer] { offer->StartPlayingAd(); });
    // The icon lies on top of the button and must let presses through to it.
    ui::MakeImage("Video", &play->Owner(), "icon_video", {-80, 0}, {40, 40})->raycastTarget = false;
    offer->RewardDetails = watch;
    SceneObject* granted = ui::MakeRect("PlayDetails", p, {0, -120}, {360, 90});
    ui::MakeText("Granted", granted, "Booster ready!", 28, {0, 0}, {340, 60});
    offer->PlayDetails = granted;
    SceneObject* none = ui::MakeRect("NoVideoAvailable", p, {0, -120}, {360, 90});
    UIText* sorry =
        ui::MakeText("Text", none, "No video available right now.", 22, {0, 0}, {340, 70});
    sorry->color = Color::RGB(255, 210, 150);
    offer->NoVideoAvailable = none;

    // The control's left edge is at 165 - 32 = 133, five pixels beyond the heading's box, which
    // ends at 256 / 2 = 128. Widening either one uses up that gap.
    ui::MakeIconButton("Close", p, "button_round", "icon_close", {165, 175}, {64, 64}, {32, 32},
                       timer, [timer] { timer->HideWatchVid(); });
    root->SetActive(false);
    timer->watchAdUI = root;
}

void BuildStarArrival(SceneObject* effects, SceneObject* panels, JewelSpawner* spawner,
                      Timer* timer) {
    SceneObject* instruction = FullScreen("StarInstruction", panels);
    ui::MakeDimmer("Dim", instruction, 0.6f);
    UIImage* panel =
        ui::MakeImage("Panel", ui::FitFrame("PanelFit", instruction), "panel", {0, 20}, {400, 360});
    panel->Owner().AddComponent<PopIn>()->from = 0.6f;
    ui::MakeText("Title", &panel->Owner(), "The star is here!", 34, {0, 130}, {360, 50});
    ui::MakeImage("Star", &panel->Owner(), "gem_star", {0, 55}, {84, 84})
        ->Owner()
        .AddComponent<Spin>();
    UIText* body =
        ui::MakeText("Body", &panel->Owner(),
                     "Clear the jewels below it and bring the star down to the bottom of "
                     "the board to win.",
                     22, {0, -40}, {340, 100});
    body->bold = false;
    instruction->SetActive(false);

    // The flight: in from the top, over the board, onto the star's cell; the effect's
    // animation asks for the instruction as it arrives.
    SceneObject* fx = CreateObject("StarEffect", effects);
    // Cells stand at world (x, y), so x = 3 is the middle of the seven columns and y = 11 is above
    // the top row, 8.
    fx->SetLocalPosition({3, 11, -3});
    auto* glow = CreateObject("Glow", fx)->AddComponent<SpriteRenderer>();
    glow->sprite = Sprites::Get("fx_glow");
    // The glow lies just behind the star at 41, and both are above the board's own sprites and
    // crash effects, which go up to 30.
    glow->sortingOrder = 40;
    glow->color = {1, 0.9f, 0.45f, 0.9f};
    glow->Owner().SetLocalScale({2.2f, 2.2f, 1});
    auto* star = CreateObject("Star", fx)->AddComponent<SpriteRenderer>();
    star->sprite = Sprites::Get("gem_star");
    star->sortingOrder = 41;
    // The clip finds its targets by name: an empty path is the effect's root, so glow and star
    // scale together, while "Star" turns only the child of that name. Renaming that child would
    // detach the rotation. The event comes at 1.7, just inside the clip's 1.75 seconds. The clip
    // is static, so it is built once and shared by later scenes.
    static const auto clip = AnimationClip::Builder("StarFly", 1.75f)
                                 .Scale("", {{0, 0.2f}, {0.3f, 1.6f}, {1.0f, 1.2f}, {1.75f, 1}})
                                 .Rotation("Star", {{0, 0}, {1.75f, 360}})
                                 .Event(1.7f, "FinishAnim")
                                 .Build();
    auto* anim = fx->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->playAutomatically = true;
    auto* move = fx->AddComponent<StarMove>();
    move->Instruction = instruction;
    // Copied at this moment, so the timer must already hold its NoSelect; BuildBoard sets it
    // before any panel is built.
    move->NoSelect = timer->NoSelect;
    // Created after the effect although it belongs to the panel, because its press needs the
    // StarMove that lives on the effect.
    ui::MakeButton("GotIt", &panel->Owner(), "button_green", "Got it!", {0, -130}, {220, 72}, move,
                   [move] { move->closeInstruction(); });
    fx->SetActive(false);
    spawner->StarEffect = fx;
}

// Builds both outcomes in advance, each as a banner, a row of decorations and a panel, and gives
// the six roots to the timer. Call it after the pause panel exists on the same canvas: the ad
// manager made at the end is drawn above what the canvas already holds, and it has to cover that
// panel as well as these.
void BuildResults(SceneObject* panels, Timer* timer) {
    const bool classic = !PLayerInfo::IsArcade();

    // The win: a banner and a burst of stars over the frozen board, then the panel.
    SceneObject* winAnim = Banner("WinAnimationUI", panels, "Well done!", 0.35f);
    SceneObject* winStars = FullScreen("StarsUIWin", panels);
    SceneObject* burstFit = ui::FitFrame("StarsFit", winStars);
    const Vec2 burst[] = {{-170, 190}, {-80, 240}, {0, 260}, {80, 240}, {170, 190}};
    for (int i = 0; i < 5; ++i) {
        UIImage* s =
            ui::MakeImage("Star" + std::to_string(i), burstFit, "star_full", burst[i], {64, 64});
        s->raycastTarget = false;
        // The stars start 0.12 seconds apart, so the fifth begins at 0.48 and reaches full size at
        // 0.83.
        s->Owner().AddComponent<PopIn>()->delay = 0.12f * static_cast<float>(i);
        s->Owner().AddComponent<Spin>()->degreesPerSecond = i % 2 ? -60.f : 60.f;
    }
    winStars->SetActive(false);
    timer->WinAnimationUI = winAnim;
    timer->StarsUIWin = winStars;

    const auto [win, w] = ResultPanel("WinUI", panels, 540);
    auto* winUi = win->AddComponent<WinUI>();
    // Read once here and used in the titles of both panels, which do not follow a later change of
    // the level. It is empty when there is no map player.
    const std::string level =
        PLayerInfo::MapPlayer ? std::to_string(PLayerInfo::MapPlayer->Level) : "";
    // The title keeps a margin inside the frame, whose corners round in beside it.
    ui::MakeText("Title", w, "Level " + level + " complete!", 34, {0, 225}, {344, 50});
    const Vec2 slots[] = {{-105, 135}, {0, 155}, {105, 135}};
    for (int i = 0; i < 3; ++i) {
        UIImage* empty =
            ui::MakeImage("Slot" + std::to_string(i), w, "star_empty", slots[i], {96, 96});
        UIImage* gold = ui::MakeImage("Gold", &empty->Owner(), "star_full", {0, 0}, {96, 96});
        gold->Owner().AddComponent<PopIn>();
        gold->Owner().SetActive(false);
        // Index 0 is the left slot and 2 the right one. The gold star is a child of its empty slot
        // and starts hidden, so each can be switched on separately and pops in over the slot.
        winUi->Stargold[static_cast<size_t>(i)] = &gold->Owner();
    }
    Label("ScoreLabel", w, "SCORE", 18, {0, 60}, {200, 26});
    winUi->Score = ui::MakeText("Score", w, "0", 44, {0, 22}, {360, 54});
    Label("TimeLabel", w, "TIME LEFT", 16, {-95, -40}, {170, 24});
    winUi->TimeBonus = ui::MakeText("TimeBonus", w, "0", 30, {-95, -72}, {170, 40});
    Label("BestLabel", w, "BEST", 16, {95, -40}, {170, 24});
    winUi->Best = ui::MakeText("Best", w, "0", 30, {95, -72}, {170, 40});
    // The 500 is written into the text, not taken from a constant, so a change in what a second
    // earns has to be made here too.
    UIText* bonus =
        ui::MakeText("Bonus", w, "+500 for every second left", 18, {0, -115}, {360, 28});
    bonus->bold = false;
    bonus->color = Color::RGB(255, 214, 90);
    // Buttons 120 wide at a spacing of 130 leave gaps of 10 and reach from -190 to 190, inside the
    // panel's half width of 210.
    IconButton("Home", w, "button_blue", "icon_home", {-130, -195}, timer,
               [timer] { timer->Home(); });
    IconButton("Restart", w, "button_yellow", "icon_restart", {0, -195}, timer,
               [timer] { timer->Restart(); });
    IconButton("Next", w, "button_green", "icon_next", {130, -195}, timer,
               [timer] { timer->Next(); });
    timer->WinUI = win;

    // The loss: the board greys out under a banner, then the panel.
    SceneObject* loseAnim =
        Banner("LoseAnimationUI", panels, classic ? "No more moves!" : "Time's up!", 0.45f);
    SceneObject* loseStars = FullScreen("StarsUILose", panels);
    SceneObject* loseFit = ui::FitFrame("StarsFit", loseStars);
    if (classic) {
        // A classic game has no stars to lose: it ends on the total it reached.
        UIImage* plaque = ui::MakeImage("TotalPlaque", loseFit, "panel_dark", {0, 205}, {300, 92});
        plaque->raycastTarget = false;
        plaque->Owner().AddComponent<PopIn>()->delay = 0.15f;
        Label("TotalLabel", &plaque->Owner(), "TOTAL SCORE", 16, {0, 24}, {260, 22});
        // Placed on the root that the timer shows, so the total is worked out afresh as the
        // sequence opens and not when the scene is built.
        auto* total = loseStars->AddComponent<ShowClassicTotal>();
        total->text = ui::MakeText("Total", &plaque->Owner(), "0", 40, {0, -10}, {270, 48});
    } else {
        // Three empty stars at x = -90, 0 and 90, starting 0.15 seconds apart.
        for (int i = 0; i < 3; ++i) {
            UIImage* s = ui::MakeImage("Star" + std::to_string(i), loseFit, "star_empty",
                                       {-90.f + 90.f * static_cast<float>(i), 200}, {72, 72});
            s->raycastTarget = false;
            s->Owner().AddComponent<PopIn>()->delay = 0.15f * static_cast<float>(i);
        }
    }
    loseStars->SetActive(false);
    timer->LoseAnimationUI = loseAnim;
    timer->StarsUILose = loseStars;

    const auto [lose, l] = ResultPanel("LoseUI", panels, 460);
    auto* loseUi = lose->AddComponent<LoseUI>();
    ui::MakeText("Title", l, classic ? "Game over" : "Level " + level + " failed", 36, {0, 180},
                 {344, 50});
    if (classic) {
        UIText* reached =
            ui::MakeText("Reached", l, "You reached stage " + level, 20, {0, 145}, {360, 28});
        reached->color = Color::RGB(255, 214, 90);
    }
    // Classic play has the extra line about the stage reached above this, so the label and the
    // score stand a few pixels lower than in arcade play.
    Label("ScoreLabel", l, classic ? "TOTAL SCORE" : "SCORE", 18, {0, classic ? 98.f : 105.f},
          {240, 26});
    loseUi->Score = ui::MakeText("Score", l, "0", 46, {0, classic ? 58.f : 64.f}, {360, 56});
    Label("BestLabel", l, "BEST", 18, {0, -5}, {200, 26});
    loseUi->Best = ui::MakeText("Best", l, "0", 32, {0, -40}, {360, 42});
    IconButton("Home", l, "button_blue", "icon_home", {-75, -160}, timer,
               [timer] { timer->Home(); });
    IconButton("Restart", l, "button_green", "icon_restart", {75, -160}, timer,
               [timer] { timer->Restart(); });
    timer->LoseUI = lose;

    // Above the pause and result panels: the native ad the level controller shows with them.
    timer->nativeManager = native_ad_panel::MakeManager(panels, native_ad_panel::UnderPlayPanels());
}

void BuildStageNotice(SceneObject* panels) {
    // Arcade levels get no notice object at all, so nothing is left running there.
    if (PLayerInfo::IsArcade()) return;
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
    SceneObject* root = ui::MakeRect("StageNotice", panels, {0, 0}, {kScreenWidth, kScreenHeight});
    root->GetComponent<RectTransform>()->fillParent = true;
    SceneObject* fit = ui::FitFrame("StageFit", root);
    // Makes one hidden plate and returns its object. Both calls use the same position and size,
    // which is why StageNotice must never show the two together.
    auto notice = [fit](const std::string& name, const std::string& title,
                        const std::string& line) {
        UIImage* plate = ui::MakeImage(name, fit, "panel_dark", {0, 60}, {340, 124});
        plate->raycastTarget = false;
        plate->Owner().AddComponent<PopIn>()->from = 0.5f;
        ui::MakeText("Title", &plate->Owner(), title, 44, {0, 18}, {300, 56});
        UIText* sub = ui::MakeText("Line", &plate->Owner(), line, 20, {0, -30}, {300, 28});
        sub->color = Color::RGB(255, 214, 90);
        plate->Owner().SetActive(false);
        return &plate->Owner();
    };
    // The root stays active, unlike those of the other panels: the behaviour on it has to run from
    // the start, and it switches only the two plates.
    auto* behaviour = root->AddComponent<StageNotice>();
    // The target grows in step with the stage: stage 3 asks for three times the base score. The
    // same product appears in the header, so the two must be changed together.
    behaviour->intro = notice("Intro", "Stage " + std::to_string(stage),
                              "Target " + std::to_string(stage * Timer::ClassicBaseScore));
    behaviour->cleared = notice("Cleared", "Stage " + std::to_string(stage) + " clear!",
                                "On to stage " + std::to_string(stage + 1));
}

void BuildBoosterInstruction(SceneObject* panels, GameController* game) {
    // Under the header, shrinking with it.
    UIImage* panel =
        ui::MakeImage("BoosterInstruction", ui::FitFrame("BoosterFit", panels, {0.5f, 1}),
                      "panel_dark", {0, -196}, {440, 64}, {0.5f, 1});
    // The panel, its text and the hand each give up presses separately, because a tap meant for a
    // jewel may land on any of them. A graphic added here needs the same setting.
    panel->raycastTarget = false;
    auto* instruction = panel->Owner().AddComponent<BoosterInstruction>();
    UIText* text = ui::MakeText("Text", &panel->Owner(), "Tap a jewel to use your booster!", 18,
                                {30, 2}, {360, 40});
    text->raycastTarget = false;
    UIImage* hand = ui::MakeImage("Hand", &panel->Owner(), "booster_hand", {-180, -4}, {72, 72});
    hand->raycastTarget = false;
    instruction->handImage = hand;
    instruction->scale = {0.75f, 0.75f};  // a gentle tap, not a vanishing hand
    // Both buttons are copied from the controller, so the HUD, which creates them, has to be built
    // before this panel.
    instruction->MultiColorBooster = game->MultiColorBoosterButton;
    instruction->RawBooster = game->RawDestroyBoosterButton;
    panel->Owner().SetActive(false);
    game->boosterInstruction = &panel->Owner();
}

}  // namespace gt::play_panels
