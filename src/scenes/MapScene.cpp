#include "scenes/MapScene.h"

#include <algorithm>
#include <string>

#include "meta/ButtonActionController.h"
#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/Map.h"
#include "meta/ScreenFit.h"
#include "monetization/LevelPopupEvent.h"
#include "monetization/WatchAdBooster.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/device/Screen.h"
#include "platform/input/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ui/ScrollView.h"
#include "platform/scene/Template.h"
#include "scenes/NativeAdPanel.h"
#include "scenes/RunObjects.h"
#include "scenes/UiBuild.h"

namespace gt {
namespace {

// The camera shows 800 reference pixels of height; at `distance` world units per unit of
// scroll offset the map moves exactly with the finger.
constexpr float kDistance = 0.01046083f;
constexpr float kOrthoSize = 400 * kDistance;
// A camera narrower than the reference 3 : 5 sees more of the map's height instead, so
// that the five buttons of a row and the scenery behind them stay whole and round; the
// scroll keeps moving the map exactly with the finger.
float FitOrthoSize() {
    return std::max(kOrthoSize, kOrthoSize * Screen::kWidestAspect / ScreenFit::CameraAspect());
}
// How far the camera may go: the top row near the top of the screen, the last row near
// the bottom. The top limit takes in the height the map opens at on a first start. A
// camera that sees more height stops that much sooner at both ends.
constexpr float kCameraTop = 0.9f;
constexpr float kCameraBottom = -211.0f;
// Sixty levels (twelve rows, 18 units) to a stretch of scenery, the seam between two
// rows; a signpost every thirty levels.
constexpr int kLevelsPerWorld = 60;
constexpr float kWorldHeight = DataLoader::kBackdropHeight;
constexpr float kFirstSeam = DataLoader::kBackdropTop;
constexpr int kLevelsPerSign = 30;
constexpr float kButtonScale = 0.5f;  // the button art is drawn for a 2-unit button

enum Sort {
    kBackdrop = -100,
    kSign = -50,
    kPath = -10,
    kFace = 0,
    kStars = 2,
    kLabel = 3,
    kMarker = 10
};

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, int sortingOrder) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingOrder = sortingOrder;
    return r;
}

// Dots from level index i's button towards the next one's, under `parent`.
void AddPath(SceneObject* parent, int index) {
    if (index + 1 >= DataLoader::kLevels) return;
    const Vec2 from = DataLoader::MapPos(index), to = DataLoader::MapPos(index + 1);
    const int dots = to.y == from.y ? 1 : 4;
    for (int k = 1; k <= dots; ++k) {
        const Vec2 at = Vec2::Lerp(from, to, static_cast<float>(k) / static_cast<float>(dots + 1));
        SceneObject* dot = CreateObject("Path", parent);
        dot->SetLocalPosition({at.x, at.y, 0.5f});
        dot->SetLocalScale({0.5f, 0.5f, 1});
        AddSprite(dot, "map_path_dot", kPath);
    }
}

// Children in the order the button reads them: face, number, three stars; then the path.
Template MapButtonTemplate() {
    return Template("MapButton", [](SceneObject& root) {
        root.SetLocalScale({kButtonScale, kButtonScale, 1});
        root.AddComponent<Map>();
        root.AddComponent<BoxCollider2D>()->size = {1.7f, 1.7f};
        SceneObject* face = CreateObject("Face", &root);
        face->SetLocalScale({0.8f, 0.8f, 1});
        AddSprite(face, "map_button_locked", kFace);
        SceneObject* label = CreateObject("Label", &root);
        label->SetLocalPosition({0, 0.08f, 0});
        auto* text = label->AddComponent<TextMesh>();
        text->fontSize = 0.62f;
        // Three-digit levels shrink a little to stay on the round face.
        text->maxWidth = 1.24f;
        text->maxLines = 1;
        text->fitMinSize = 0.45f;
        text->bold = true;
        text->outlineWidth = 0.07f;
        text->outlineColor = Color::RGB(10, 20, 70);
        text->sortingOrder = kLabel;
        const Vec2 stars[3] = {{-0.52f, -0.62f}, {0, -0.78f}, {0.52f, -0.62f}};
        for (const Vec2& at : stars) {
            SceneObject* s = CreateObject("Star", &root);
            s->SetLocalPosition({at.x, at.y, 0});
            s->SetLocalScale({0.3f, 0.3f, 1});
            AddSprite(s, "star_empty", kStars);
        }
    });
}

// The marker drops onto its level with two small bounces and then stands still, so an
// idle map draws nothing new.
std::shared_ptr<const AnimationClip> StarPointClip() {
    constexpr float rest = 0.619f;
    static auto clip = AnimationClip::Builder("StarPoint", 0.9f)
                           .PositionY("", {{0, rest + 0.6f},
                                           {0.3f, rest},
                                           {0.45f, rest + 0.16f},
                                           {0.6f, rest},
                                           {0.7f, rest + 0.05f},
                                           {0.8f, rest},
                                           {0.9f, rest}})
                           .Build();
    return clip;
}

SceneObject* BuildMarker(SceneObject* parent) {
    SceneObject* marker = CreateObject("StarPoint", parent);
    marker->SetLocalPosition({0, 0, -0.2f});
    SceneObject* pin = CreateObject("Pin", marker);
    pin->SetLocalPosition({0, 0.619f, 0});
    pin->SetLocalScale({0.55f, 0.55f, 1});
    AddSprite(pin, "map_marker", kMarker);
    pin->AddComponent<Animation>()->AddClip(StarPointClip());
    return marker;
}

SceneObject* AddSign(SceneObject* parent, int first) {
    SceneObject* sign = CreateObject("Sign", parent);
    const float y = kFirstSeam - 1.5f * static_cast<float>((first - 1) / DataLoader::kColumns);
    sign->SetLocalPosition({0, y, 0.5f});
    auto* text = sign->AddComponent<TextMesh>();
    text->text =
        "Levels " + std::to_string(first) + " - " + std::to_string(first + kLevelsPerSign - 1);
    text->fontSize = 0.3f;
    text->bold = true;
    text->outlineWidth = 0.05f;
    text->outlineColor = Color::RGB(8, 14, 60);
    text->color = Color::RGB(255, 236, 150);
    text->sortingOrder = kSign;
    return sign;
}

// The worlds stacked down the map: each a group with its scenery, its signposts and the
// path between its levels' buttons, so a group far from the camera goes dark whole.
std::vector<Ref<SceneObject>> BuildBackdrop(SceneObject* parent) {
    std::vector<Ref<SceneObject>> worlds;
    for (int w = 0; w < DataLoader::kLevels / kLevelsPerWorld; ++w) {
        SceneObject* group = CreateObject("World" + std::to_string(w), parent);
        SceneObject* tile = CreateObject("Scenery", group);
        tile->SetLocalPosition({0, kFirstSeam - kWorldHeight * (static_cast<float>(w) + 0.5f), 1});
        SpriteRenderer* r = AddSprite(tile, "map_bg" + std::to_string(w % 4), kBackdrop);
        const Vec2 size = r->sprite ? r->sprite->SizeInUnits() : Vec2{8, 26.67f};
        tile->SetLocalScale({5.2f / size.x, kWorldHeight / size.y, 1});
        for (int first = w * kLevelsPerWorld + 1; first <= (w + 1) * kLevelsPerWorld;
             first += kLevelsPerSign) {
            AddSign(group, first);
        }
        for (int i = w * kLevelsPerWorld; i < (w + 1) * kLevelsPerWorld; ++i) AddPath(group, i);
        worlds.push_back(group);
    }
    return worlds;
}

// The scroll content's vertical position is the map's offset: its pivot is placed so that
// exactly the offsets of the camera's range keep the viewport covered.
void BuildScroll(SceneObject* canvas, CameraMovement* cam) {
    SceneObject* view = ui::MakeRect("Scroll", canvas, {0, 0}, {480, 800});
    view->GetComponent<RectTransform>()->fillParent = true;
    view->AddComponent<UIImage>()->color = Color(0, 0, 0, 0);
    auto* scroll = view->AddComponent<ScrollView>();
    const float offsetTop = cam->OffsetFor(cam->cameraTop),
                offsetBottom = cam->OffsetFor(cam->cameraBottom);
    const float height = offsetBottom - offsetTop + 800;
    SceneObject* content = ui::MakeRect("Content", view, {0, offsetTop}, {480, height}, {0.5f, 1});
    auto* rect = content->GetComponent<RectTransform>();
    rect->pivot = {0.5f, (offsetBottom + 800) / height};
    scroll->content = rect;
    scroll->onValueChanged.AddListener(cam, [cam](Vec2) { cam->CameraPosUpdate(); });
    cam->container = rect;
    cam->scroll = scroll;
}

// Children 1-3 the stars, 5 the best score, 7 the level number (see CameraMovement). It
// stands a little above the middle, leaving the foot of the screen to its native ad.
SceneObject* BuildLevelPopup(SceneObject* canvas, CameraMovement* cam) {
    UIImage* panel =
        ui::MakeImage("PopUp", ui::FitFrame("PopUpFit", canvas), "panel", {0, 24}, {410, 470});
    SceneObject* p = &panel->Owner();
    p->AddComponent<LevelPopupEvent>();
    ui::MakeText("Heading", p, "LEVEL", 26, {0, 150}, {200, 36});
    // The raised middle star stays clear of the heading above it.
    const Vec2 stars[3] = {{-105, 66}, {0, 82}, {105, 66}};
    for (int k = 0; k < 3; ++k) {
        const float size = k == 1 ? 104.f : 88.f;
        ui::MakeImage("Star" + std::to_string(k + 1), p, "star_empty", stars[k], {size, size});
    }
    ui::MakeText("BestLabel", p, "Best score", 24, {0, 0}, {260, 34});
    ui::MakeText("Best", p, "0", 42, {0, -40}, {260, 52});
    ui::MakeImage("Badge", p, "button_round", {0, 222}, {116, 116});
    ui::MakeText("Level", p, "01", 46, {0, 224}, {110, 60});
    Button* play = ui::MakeButton("Play", p, "button_green", "Play", {0, -140}, {280, 104}, cam,
                                  [cam] { cam->ArcadeScene(); });
    play->Owner().FindChild("Label")->GetComponent<UIText>()->fontSize = 48;
    ui::MakeIconButton("Close", p, "button_round", "icon_close", {175, 205}, {72, 72}, {36, 36},
                       cam, [cam] { cam->UnfreezeMap(); });
    p->SetLocalScale({0, 0, 0});
    p->SetActive(false);
    return p;
}

SceneObject* BuildRatePrompt(SceneObject* canvas, CameraMovement* cam) {
    SceneObject* root = ui::MakeRect("RateUsMenu", canvas, {0, 0}, {480, 800});
    root->GetComponent<RectTransform>()->fillParent = true;
    ui::MakeDimmer("Dim", root, 0.65f);
    SceneObject* p =
        &ui::MakeImage("Panel", ui::FitFrame("PanelFit", root), "panel", {0, 10}, {410, 400})
             ->Owner();
    ui::MakeText("Title", p, "Enjoying Gleamtide?", 30, {0, 135}, {380, 50});
    for (int k = 0; k < 5; ++k) {
        ui::MakeImage("Star", p, "star_full", {-128.f + 64.f * static_cast<float>(k), 58},
                      {62, 62});
    }
    ui::MakeText("Ask", p, "Tell other players what you think: rate us in the store.", 24, {0, -16},
                 {340, 70});
    ui::MakeButton("Rate", p, "button_green", "Rate", {-88, -120}, {160, 84}, cam,
                   [cam] { cam->BRatee(); });
    ui::MakeButton("Later", p, "button_blue", "Later", {88, -120}, {160, 84}, cam,
                   [cam] { cam->HideRateUsMenu(); });
    root->SetActive(false);
    return root;
}

// The reward pop-up of even levels. Its first child is the view that slides in from above;
// the offer shows a gift, the granted view the booster won, the no-video view a message.
void BuildRewardPopup(SceneObject* canvas, CameraMovement* cam) {
    // The panel itself is the dimmer that keeps presses off the map.
    SceneObject* root = &ui::MakeDimmer("watchAdPanel", canvas, 0.55f)->Owner();
    UIImage* panel = ui::MakeImage("View", ui::FitFrame("ViewFit", root), "panel",
                                   {0, WatchAdBooster::kHiddenViewY}, {410, 470});
    SceneObject* p = &panel->Owner();
    auto* offer = root->AddComponent<WatchAdBooster>();
    offer->timeBooster = Sprites::Get("booster_time");
    offer->rawBooster = Sprites::Get("booster_row");
    offer->multicolorBooster = Sprites::Get("booster_multi");
    // The heading keeps clear of the close control in the corner.
    offer->MainText = ui::MakeText("MainText", p, "Free booster!", 34, {0, 170}, {264, 50});

    SceneObject* watch = ui::MakeRect("RewardDetails", p, {0, -10}, {380, 360});
    ui::MakeImage("Gift", watch, "reward_gift", {0, 80}, {150, 150})->raycastTarget = false;
    UIText* ask = ui::MakeText("Ask", watch, "Watch a video to win a booster for this level.", 22,
                               {0, -32}, {340, 64});
    ask->bold = false;
    Button* play = ui::MakeButton("RewardWatch", watch, "button_green", "Watch", {20, -120},
                                  {240, 84}, offer, [offer] { offer->StartPlayingAd(); });
    ui::MakeImage("Video", &play->Owner(), "icon_video", {-84, 0}, {42, 42})->raycastTarget = false;
    offer->RewardDetails = watch;

    SceneObject* granted = ui::MakeRect("PlayDetails", p, {0, -10}, {380, 360});
    offer->boosterLogo = ui::MakeImage("Logo", granted, "booster_multi", {0, 80}, {140, 140});
    offer->boosterLogo->raycastTarget = false;
    ui::MakeText("Granted", granted, "Your booster waits in the level!", 24, {0, -32}, {360, 50});
    ui::MakeButton("RewardPlay", granted, "button_green", "Play", {0, -120}, {240, 84}, cam,
                   [cam] { cam->OnClaimClick(); });
    offer->PlayDetails = granted;
    granted->SetActive(false);

    SceneObject* none = ui::MakeRect("NoVideoAvailable", p, {0, -10}, {380, 360});
    ui::MakeImage("Video", none, "icon_video", {0, 80}, {110, 110})->raycastTarget = false;
    UIText* sorry =
        ui::MakeText("Text", none, "No video available right now.", 24, {0, -30}, {340, 60});
    sorry->color = Color::RGB(255, 210, 150);
    // Without a video the level is still there to play, without a booster.
    ui::MakeButton("RewardNoVideoPlay", none, "button_green", "Play", {0, -120}, {240, 84}, cam,
                   [cam] { cam->OnClaimClick(); });
    offer->NoVideoAvailable = none;
    none->SetActive(false);

    ui::MakeIconButton("RewardClose", p, "button_round", "icon_close", {175, 205}, {72, 72},
                       {36, 36}, offer, [offer] { offer->CloseMenu(); });
    root->SetActive(false);
    cam->watchAdPanel = root;
    cam->watchAdView = p->GetComponent<RectTransform>();
    cam->watchAdBooster = offer;
}

SceneObject* BuildLoadingPanel(SceneObject* canvas, DataLoader* loader) {
    SceneObject* root = ui::MakeRect("LoadingParent", canvas, {0, 0}, {480, 800});
    root->GetComponent<RectTransform>()->fillParent = true;
    ui::MakeImage("Background", root, "bg_home", {0, 0}, {480, 800});
    ui::MakeImage("Logo", root, "logo", {0, 150}, {320, 160})->raycastTarget = false;
    ui::MakeText("Title", root, "The Map", 48, {0, 30}, {400, 70});
    ui::MakeImage("BarBack", root, "bar_back", {0, -220}, {340, 44});
    UIImage* fill = ui::MakeImage("BarFill", root, "bar_fill", {0, -220}, {332, 36});
    fill->type = UIImage::Type::Filled;
    fill->fillAmount = 0;
    loader->processbar = fill;
    return root;
}

void BuildHud(SceneObject* canvas, CameraMovement* cam) {
    ui::MakeIconButton("Home", ui::FitFrame("HudFit", canvas, {0.5f, 1}), "button_round",
                       "icon_home", {-190, 350}, {80, 80}, {40, 40}, cam, [] {
                           if (ButtonActionController::Click)
                               ButtonActionController::Click->HomeScene();
                       });
}

}  // namespace

void BuildMapScene(Scene& scene) {
    CreateRunObjects();
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetLocalPosition({0, 0, -10});
    auto* camera = camObj->AddComponent<Camera>();
    camera->orthographicSize = FitOrthoSize();
    camera->backgroundColor = Color::RGB(22, 36, 106);  // the deep tide beyond both ends
    auto* cam = camObj->AddComponent<CameraMovement>();
    cam->distance = kDistance * camera->orthographicSize / kOrthoSize;
    const float extra = camera->orthographicSize - kOrthoSize;
    cam->cameraTop = kCameraTop - extra;
    cam->cameraBottom = kCameraBottom + extra;
    cam->star = {Sprites::Get("star_full"), Sprites::Get("star_empty")};

    SceneObject* mapParent = scene.CreateObject("MapParent");
    auto* loader = scene.CreateObject("DataLoader")->AddComponent<DataLoader>();
    loader->map = MapButtonTemplate();
    loader->mapParent = mapParent;
    for (const char* name : {"map_button_locked", "map_button_open", "map_button_current",
                             "star_full", "star_empty"}) {
        loader->MapSprite.push_back(Sprites::Get(name));
    }
    loader->backdrops = BuildBackdrop(scene.CreateObject("Backdrop"));
    cam->StarPoint = BuildMarker(mapParent);

    BuildScroll(ui::MakeCanvas("MapCanvas", 0), cam);
    BuildHud(ui::MakeCanvas("HudCanvas", 5), cam);
    UIImage* fade = ui::MakeDimmer("Fade", ui::MakeCanvas("FadeCanvas", 10), 0);
    cam->fade = fade;
    loader->fade = fade;
    SceneObject* popups = ui::MakeCanvas("PopupCanvas", 20);
    cam->PopUp = BuildLevelPopup(popups, cam);
    cam->nativeAdManager = native_ad_panel::MakeManager(popups, native_ad_panel::UnderLevelPopup());
    cam->RateUsMenu = BuildRatePrompt(popups, cam);
    BuildRewardPopup(popups, cam);
    loader->LoadingParent = BuildLoadingPanel(ui::MakeCanvas("LoadingCanvas", 30), loader);
}

}  // namespace gt
