#include "scenes/HomeScene.h"

#include "meta/ButtonActionController.h"
#include "meta/Home.h"
#include "meta/SoundController.h"
#include "meta/SoundMusicButtonControll.h"
#include "monetization/NativeShare.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/res/Settings.h"
#include "scenes/RunObjects.h"
#include "scenes/UiBuild.h"

namespace gt {
namespace {

constexpr int kClassicStage = 1;   // the stage a classic game starts from
constexpr float kSlideFrom = 520;  // the mode buttons start off the right edge

ButtonActionController* Nav() {
    return ButtonActionController::Click;
}

// A round control with a picture; returns the picture so a switch can change it.
UIImage* RoundIcon(const std::string& name, SceneObject* parent, const std::string& icon, Vec2 at,
                   Object* owner, std::function<void()> click,
                   const std::string& face = "button_round") {
    Button* b = ui::MakeIconButton(name, parent, face, icon, at, {86, 86}, {46, 46}, owner,
                                   std::move(click));
    return b->Owner().FindChild("Icon")->GetComponent<UIImage>();
}

// The title and its wheel keep to the top of the screen, the controls to its middle; on a
// narrower screen each group shrinks evenly about that point.
void BuildTitle(SceneObject* canvas, Home* home) {
    canvas = ui::FitFrame("TitleFit", canvas, {0.5f, 1});
    SceneObject* wheel = ui::MakeRect("WheelObject", canvas, {0, 252}, {300, 300});
    ui::MakeImage("Wheel", wheel, "home_wheel", {0, 0}, {300, 300})->raycastTarget = false;
    wheel->Child(0)->SetActive(false);
    home->WheelObject = wheel;
    // Anchored to the top: it drops from above the screen to 50 px below the top edge.
    SceneObject* title = ui::MakeRect("TitleImage", canvas, {0, 240}, {440, 260}, {0.5f, 1});
    ui::MakeImage("Logo", title, "logo", {0, -100}, {320, 160})->raycastTarget = false;
    ui::MakeText("Name", title, "Gleamtide", 62, {0, -210}, {440, 80});
    home->TitleImage = title;
}

void BuildModes(SceneObject* canvas, Home* home, SoundMusicButtonControll* switches) {
    SceneObject* group =
        ui::MakeRect("TitleGroup", ui::FitFrame("ModesFit", canvas), {kSlideFrom, -90}, {480, 420});
    ui::MakeButton("Arcade", group, "button_green", "Arcade", {0, 60}, {300, 100}, home, [] {
        if (Nav()) Nav()->SelectMap(1);
    });
    ui::MakeButton("Classic", group, "button_blue", "Classic", {0, -60}, {300, 100}, home, [] {
        if (Nav()) Nav()->ClassicScene(kClassicStage);
    });
    // Four round controls, kept within the narrowest screen's width.
    switches->Music = RoundIcon("MusicSwitch", group, "icon_music", {-147, -185}, switches,
                                [switches] { switches->BMusic(); });
    switches->Sound = RoundIcon("SoundSwitch", group, "icon_sound", {-49, -185}, switches,
                                [switches] { switches->BSound(); });
    RoundIcon("MoreGames", group, "icon_star", {49, -185}, switches,
              [switches] { switches->BMore(); });
    auto* share = group->AddComponent<NativeShare>();
    RoundIcon(
        "Share", group, "icon_share", {147, -185}, share,
        [share] {
            if (SoundController::Sound) SoundController::Sound->Click();
            share->onShareTouched();
        },
        "button_share");
    home->TitleGroup = group;
}

void BuildQuitPopup(SceneObject* canvas, Home* home) {
    SceneObject* root = ui::MakeRect("PopupAlert", canvas, {0, 0}, {480, 800});
    ui::MakeDimmer("Dim", root, 0.7f);
    UIImage* panel =
        ui::MakeImage("Panel", ui::FitFrame("PanelFit", root), "panel", {0, 20}, {400, 320});
    SceneObject* p = &panel->Owner();
    home->Titletext = ui::MakeText("Title", p, "", 40, {0, 100}, {360, 56});
    home->MessageText = ui::MakeText("Message", p, "", 28, {0, 20}, {330, 90});
    ui::MakeButton("Yes", p, "button_red", "Quit", {-85, -95}, {150, 80}, home,
                   [home] { home->ExitOK(); });
    ui::MakeButton("No", p, "button_green", "Stay", {85, -95}, {150, 80}, home,
                   [home] { home->ClosePopup(); });
    root->SetActive(false);
    home->PopupAlert = root;
}

// Said once a run, on the first home screen: the progress shows, but what is won in this
// run cannot be kept (the data folder is read-only or full).
void ShowUnsavedNotice(SceneObject* canvas) {
    static bool said = false;
    const Engine* engine = Engine::Current();
    if (said || !engine || !engine->ProgressCannotBeSaved()) return;
    said = true;
    UIImage* strip = ui::MakeImage("UnsavedNotice", ui::FitFrame("NoticeFit", canvas, {0.5f, 1}),
                                   "panel_dark", {0, 372}, {460, 44});
    strip->raycastTarget = false;
    UIText* notice = ui::MakeText("Text", &strip->Owner(), "Progress can't be saved on this device",
                                  19, {0, 0}, {440, 40});
    notice->color = Color::RGB(255, 214, 90);
    notice->raycastTarget = false;
}

}  // namespace

void BuildHomeScene(Scene& scene) {
    SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->SetLocalPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 5;
    CreateRunObjects();

    SceneObject* canvas = ui::MakeCanvas("Canvas", 0);
    ui::MakeImage("Background", canvas, "bg_home", {0, 0}, {480, 800})->raycastTarget = false;
    auto* home = canvas->AddComponent<Home>();
    home->PolicyUrl = Settings::Get("privacy_url");
    auto* switches = canvas->AddComponent<SoundMusicButtonControll>();
    switches->MoreGamesUrl = Settings::Get("more_games_url");
    BuildTitle(canvas, home);
    BuildModes(canvas, home, switches);
    // The link sits in the lower left corner, on the dark rock, clear of the jewels that
    // the background scatters along the bottom edge.
    UIText* policy =
        ui::MakeText("PolicyLabel", canvas, "Privacy policy", 18, {84, 22}, {148, 30}, {0, 0});
    policy->alignment = TextAlign::Left;
    policy->color = Color::RGB(200, 220, 255);
    Button* link = policy->Owner().AddComponent<Button>();
    policy->raycastTarget = true;
    link->onClick.AddListener(home, [home] { home->OpenPolicy(); });
    BuildQuitPopup(canvas, home);
    ShowUnsavedNotice(canvas);
}

}  // namespace gt
