/*
 * Outside a busy spell, each frame picks a handler by the active scene's name; it looks at what is
 * shown and queues at most one tap or drag as scripted pointer events for the coming frames. Two
 * gates set the pace: busyUntil_ idles Update while an action plays out, and Ready() holds a
 * chosen action back for a random pause. takingBreak_ carries a decision across scenes: Choose
 * sets it after repeated arcade losses, OnMap then heads for home, and OnHome clears it.
 */
#include "play/MenuPilot.h"

#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/PLayerInfo.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ui/Button.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "play/AutoPlayer.h"
#include "play/Timer.h"

namespace gt {
namespace {
constexpr float kPauseMin = 0.4f;  // a player's look at a screen before pressing
constexpr float kPauseMax = 1.0f;
constexpr float kDragPixels = 300;

bool Shown(const Ref<SceneObject>& obj) {
    return obj && obj->ActiveInHierarchy();
}

// The highest level the player may play: the one the journey has reached.
int FrontierIndex() {
    // The last unlocked entry wins even when a locked one precedes it; an empty list gives 0, so
    // callers must check their own list before indexing.
    int front = 0;
    for (size_t i = 0; i < DataLoader::MyData.size(); ++i) {
        if (DataLoader::MyData[i] && !DataLoader::MyData[i]->Locked) front = static_cast<int>(i);
    }
    return front;
}
}  // namespace

MenuPilot* MenuPilot::Attach() {
    SceneObject* obj = CreateObject("MenuPilot");
    DontDestroyOnLoad(obj);
    return obj->AddComponent<MenuPilot>();
}

void MenuPilot::Update() {
    if (Time::FrameCount() <= busyUntil_) return;
    const std::string& scene = SceneManager::ActiveSceneName();
    if (scene == "HomeScene") {
        OnHome();
    } else if (scene == "MapScene") {
        OnMap();
    } else if (scene == "PlayScene") {
        OnPlay();
    }
}

bool MenuPilot::Ready() {
    // The first call fixes the frame on which the pause ends, and the call that returns true
    // resets it to -1 so the next action draws a new one.
    if (readyAt_ < 0)
        readyAt_ =
            Time::FrameCount() + Time::StepsFor(AutoPlayer::Rng().Range(kPauseMin, kPauseMax));
    if (Time::FrameCount() < readyAt_) return false;
    readyAt_ = -1;
    return true;
}

void MenuPilot::Acted(int frames) {
    // Drags count here too. With frames = 10 at frame 100, Update looks again at frame 111.
    ++taps;
    busyUntil_ = Time::FrameCount() + frames;
}

bool MenuPilot::TapButton(const char* name) {
    SceneObject* obj = FindObject(name);
    const auto* button = obj ? obj->GetComponent<Button>() : nullptr;
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) return false;
    // True here means the button is available though not yet pressed, which keeps OnMap from
    // trying its next choice during the pause.
    if (!Ready()) return true;
    AutoPlayer::Tap(*obj);
    Acted(10);
    return true;
}

void MenuPilot::TapScreen(Vec2 screen) {
    Input* input = Input::Current();
    if (!input) return;
    const int64_t now = Time::FrameCount();
    input->AddScripted(now + 1, {InputEvent::Kind::Down, screen});
    input->AddScripted(now + 2, {InputEvent::Kind::Up, screen});
    Acted(10);
}

void MenuPilot::Drag(Vec2 from, Vec2 to) {
    Input* input = Input::Current();
    if (!input) return;
    const int64_t now = Time::FrameCount();
    input->AddScripted(now + 1, {InputEvent::Kind::Down, from});
    // The moves fall on now + 2 to now + 7, with k = 3 halfway; the last reaches the end point
    // before the release.
    for (int k = 1; k <= 6; ++k) {
        input->AddScripted(
            now + 1 + k, {InputEvent::Kind::Move, Vec2::Lerp(from, to, static_cast<float>(k) / 6)});
    }
    input->AddScripted(now + 8, {InputEvent::Kind::Up, to});
    Acted(40);  // let the glide settle before looking again
}

void MenuPilot::OnHome() {
    const SceneObject* group = FindObject("TitleGroup");
    if (group && Tween::IsTweening(group)) return;  // still sliding in
    if (TapButton("Arcade")) takingBreak_ = false;
}

void MenuPilot::OnMap() {
    CameraMovement* cam = CameraMovement::mcamera;
    if (!cam || !DataLoader::Data) return;
    if (Shown(cam->RateUsMenu)) {
        TapButton("Later");
        return;
    }
    if (Shown(cam->PopUp)) {
        if (!Tween::IsTweening(cam->PopUp.Get())) TapButton(takingBreak_ ? "Close" : "Play");
        return;
    }
    if (Shown(cam->watchAdPanel)) {
        // The reward pop-up of an even level: watch, then play with the booster or without.
        if (!TapButton("RewardPlay") && !TapButton("RewardNoVideoPlay")) TapButton("RewardWatch");
        return;
    }
    if (takingBreak_) {
        TapButton("Home");
        return;
    }
    if (!DataLoader::enableclick) return;
    const int front = FrontierIndex();
    const SceneObject* button = DataLoader::Data->listmap.empty()
                                    ? nullptr
                                    : DataLoader::Data->listmap[static_cast<size_t>(front)].Get();
    const Camera* camera = Camera::Main();
    // Ready() comes last so that no pause is drawn or used up while the button or camera is
    // missing.
    if (!button || !camera || !Ready()) return;
    const Vec3 screen = camera->WorldToScreenPoint(button->Position());
    const float margin = 120, height = static_cast<float>(Screen::Height());
    // With a height of 800, a level is tapped from y 120 to 680. Outside that band one drag is
    // made and the position is measured afresh later, so a distant level takes several.
    if (screen.y < margin) {
        Drag({240, 250}, {240, 250 + kDragPixels});  // the level lies further down the map
    } else if (screen.y > height - margin) {
        Drag({240, 550}, {240, 550 - kDragPixels});
    } else {
        TapScreen(screen.xy());
    }
}

void MenuPilot::OnPlay() {
    Timer* timer = Timer::timer;
    if (!timer) return;
    const bool won = Shown(timer->WinUI), lost = Shown(timer->LoseUI);
    if (!won && !lost) {
        resultSeen_ = false;
        return;
    }
    // Choose changes the win and loss counts, so it runs once per result; the flag clears when
    // neither panel is shown.
    if (!resultSeen_) {
        resultSeen_ = true;
        choice_ = Choose(won);
    }
    TapButton(choice_);
}

const char* MenuPilot::Choose(bool won) {
    const bool arcade = PLayerInfo::MODE == 1;
    if (won) {
        ++wins;
        losses = 0;
        return arcade ? "Next" : "Restart";
    }
    const int level = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 0;
    // Three losses on level 7 count 1, 2, 3, and in arcade the third leads home; a loss on level 8
    // in between restarts the count at 1.
    losses = lossLevel == level ? losses + 1 : 1;
    lossLevel = level;
    if (!arcade || losses < kLossesBeforeBreak) return "Restart";
    losses = 0;
    takingBreak_ = true;
    return "Home";
}

}  // namespace gt
