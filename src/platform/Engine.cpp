/*
 * Builds the game's services, runs its frames and takes the services down again. The constructor
 * first resets the state held in statics, then creates the parts; the destructor unloads the scene
 * while the other parts still exist. Each Step chooses between a full frame and the reduced one
 * under an ad, and both share RenderPhase and end by committing a changed store.
 */
#include "platform/Engine.h"

#include "platform/render/Font.h"

#include <cassert>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/AdNetwork.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/ui/UiEvents.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"

namespace gt {

Engine::Engine(const EngineConfig& config) : Engine(config, nullptr) {}

Engine::Engine(const EngineConfig& config, std::unique_ptr<KeyValueStore> openedStore)
    : config_(config) {
    assert(!current_ && "only one Engine may run at a time");
    // Set before the parts below exist, so Current() already answers during construction, while
    // accessors such as GetScene() have nothing to return yet.
    current_ = this;
    Log::SetQuiet(config.quiet);
    // These keep their state in statics, which outlive an engine; without the resets a second
    // engine in the same process would begin with the first one's leftovers.
    Time::Reset();
    Random::Seed(config.seed);
    Screen::Reset();
    SceneManager::ResetState();
    UiEvents::Reset();
    routines_ = std::make_unique<RoutineScheduler>();
    scene_ = std::make_unique<Scene>();
    input_ = std::make_unique<Input>();
    if (openedStore) {
        store_ = std::move(openedStore);
    } else {
        store_ = std::make_unique<KeyValueStore>();
        store_->Open(config.storePath);
    }
    mixer_ = config.headless ? CreateNullMixer() : CreateSdlMixer();
    // A windowed run has no renderer until the host passes one to SetRenderer; RenderPhase allows
    // for the null.
    if (config.headless) renderer_ = CreateNullRenderer();
    animation_ = std::make_unique<AnimationSystem>();
    ads_ = std::make_unique<AdNetwork>(config.ads);
}

Engine::~Engine() {
    // Objects go first: their OnDestroy hooks still reach routines, audio, ads and the store.
    ads_->BeginShutdown();
    scene_->UnloadAll();
    ads_.reset();
    scene_.reset();
    animation_.reset();
    routines_.reset();
    renderer_.reset();
    // The open faces belong to the text library, which may be shut down after us.
    Font::Clear();
    mixer_.reset();
    input_.reset();
    store_->Close();
    store_.reset();
    // Where asserts are compiled out a newer engine may have taken the place, and this one must
    // not clear it.
    if (current_ == this) current_ = nullptr;
}

bool Engine::ProgressCannotBeSaved() const {
    return !config_.storePath.empty() && config_.storePath != ":memory:" && store_->CannotSave();
}

void Engine::SetRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}
void Engine::SetMixer(std::unique_ptr<Mixer> mixer) {
    mixer_ = std::move(mixer);
}

int64_t Engine::Frame() const {
    return Time::FrameCount();
}

void Engine::Step(View view) {
    // Asked once, at the start: an ad that opens during a frame lets that frame run to its end,
    // and the next Step takes the reduced path.
    if (ads_->HoldsApp()) return StepUnderFullScreenAd(view);
    Time::BeginFrame();
    input_->BeginFrame(Time::FrameCount());
    ads_->Tick();
    SceneManager::ApplyPendingLoad(*scene_);
    scene_->StartPending();
    // Presses are handled before the updates, so behaviours see their effects in the same frame.
    UiEvents::Process();
    scene_->UpdateAll();
    routines_->RunUpdatePhase();
    animation_->Advance();
    scene_->RemoveDestroyed();
    RenderPhase(view);
    routines_->RunEndOfFramePhase();
    // Last, so that changes made by end-of-frame routines are saved with this frame, in one commit
    // however many there were.
    if (store_->IsDirty()) store_->Commit();
}

void Engine::StepUnderFullScreenAd(View view) {
    Time::BeginFrozenFrame();
    input_->BeginFrame(Time::FrameCount());
    ads_->Tick();
    UiEvents::Process();
    // The presses just handled can destroy objects, which must be gone before the frame is drawn.
    scene_->RemoveDestroyed();
    RenderPhase(view);
    if (store_->IsDirty()) store_->Commit();
}

// A quit requested during a step takes effect after that step; one already pending means no frame
// runs.
void Engine::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !quitRequested_; ++i) Step();
}

// The frame must not have been rendered yet, as RenderPhase looks for its exact number. A second
// request for the same frame replaces the first path.
void Engine::RequestScreenshot(int64_t frame, std::string path) {
    screenshots_[frame] = std::move(path);
}

void Engine::RenderPhase(View view) {
    // Headless runs draw nothing (the null renderer only answers tests that ask it).
    if (renderer_ && !renderer_->IsNull()) {
        if (view == View::Draw) renderer_->Render(*scene_);
        if (view == View::Look) renderer_->Look(*scene_);
    }
    // Reached in every view, Skip included, so a requested screenshot is written even when the
    // frame is not drawn.
    auto shot = screenshots_.find(Time::FrameCount());
    if (shot == screenshots_.end()) return;
    // Screenshots always come from the software renderer at the game view's size, so
    // they look the same with or without a display.
    auto offscreen = CreateSoftwareRenderer(Screen::Width(), Screen::Height());
    offscreen->Render(*scene_);
    if (offscreen->SavePng(shot->second))
        Log::Infof("Screenshot written to %s", shot->second.c_str());
    // Dropped even if saving failed, so a bad path is not tried again.
    screenshots_.erase(shot);
}

void Engine::SetPaused(bool paused) {
    // A repeated report of the same state must not notify the behaviours twice.
    if (paused == paused_) return;
    paused_ = paused;
    scene_->NotifyApplicationPause(paused);
    mixer_->SetSuspended(paused);
    // Comes after the notification, so that whatever behaviours write to the store on hearing of
    // the pause is committed too.
    if (store_->IsDirty()) store_->Commit();
}

}  // namespace gt
