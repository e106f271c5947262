#pragma once
// The engine: owns the scene, the routines, input, rendering, audio and the store,
// and advances them one fixed 1/60 s step at a time in a fixed phase order:
//   1 input, then the ad network's reports  2 pending scene load  3 Start  4 Update
//   5 routines and delayed calls  6 animations and tweens  7 removal of destroyed objects
//   8 render  9 end-of-frame routines  10 store commit
// While a full-screen ad shows, the app is paused under it as on a phone: a frame then
// runs only input, the ad reports, the UI's presses, removal and render, and game time
// stands still.
// Headless runs step as fast as they can; the window loop steps in real time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/device/AdNetworkConfig.h"

namespace gt {

class Scene;
class RoutineScheduler;
class Input;
class Renderer;
class Mixer;
class KeyValueStore;
class AnimationSystem;
class Application;
class AdNetwork;

struct EngineConfig {
    bool headless = true;  // null renderer, null mixer, no window
    uint64_t seed = 1;
    std::string storePath;  // empty: an in-memory store (tests)
    bool quiet = false;     // keep the log out of stdout (tests)
    // The simulated ad network; a headless run closes each full-screen ad a second after
    // its close control shows.
    AdNetworkConfig ads;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config);
    // With a store already opened at `config.storePath` (the game opens it while the
    // display starts up, which takes longer and does not need it).
    Engine(const EngineConfig& config, std::unique_ptr<KeyValueStore> openedStore);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return current_; }

    Scene& GetScene() { return *scene_; }
    RoutineScheduler& Routines() { return *routines_; }
    Input& GetInput() { return *input_; }
    KeyValueStore& Store() { return *store_; }
    Mixer& GetMixer() { return *mixer_; }
    Renderer* GetRenderer() { return renderer_.get(); }
    AdNetwork& Ads() { return *ads_; }
    void SetRenderer(std::unique_ptr<Renderer> renderer);
    void SetMixer(std::unique_ptr<Mixer> mixer);

    // How a step meets the screen: drawn; looked at (built and compared with the screen,
    // not drawn: the frame loop learns whether leaving it undrawn hid a change); or not at
    // all (the frame loop catching up).
    enum class View { Draw, Look, Skip };
    // One frame of every phase.
    void Step(View view = View::Draw);
    void RunFrames(int64_t frames);
    int64_t Frame() const;

    // Writes a PNG of that frame through the software renderer (works headless).
    void RequestScreenshot(int64_t frame, std::string path);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // A store file was asked for but this run's changes cannot reach it (read-only, or
    // the store fell back to memory). Tests that keep their store in memory are not that.
    bool ProgressCannotBeSaved() const;
    // For a host that starts the game again instead of ending the process.
    void ClearQuitRequest() { quitRequested_ = false; }
    // Focus loss on desktop, backgrounding on a phone: behaviours hear of it and the
    // store is committed at once, so nothing is lost if the process is then killed.
    void SetPaused(bool paused);

private:
    void RenderPhase(View view);
    void StepUnderFullScreenAd(View view);

    static inline Engine* current_ = nullptr;
    EngineConfig config_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<AdNetwork> ads_;
    std::map<int64_t, std::string> screenshots_;
    bool quitRequested_ = false;
    bool paused_ = false;
};

}  // namespace gt
