#include "app/GameApp.h"

#include "app/FrameBenchmark.h"
#include "app/WindowLoop.h"
#include "play/AutoPlayer.h"
#include "play/LevelReport.h"
#include "play/MenuPilot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "meta/PLayerInfo.h"
#include "meta/SetBackground.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/res/Settings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "scenes/Scenes.h"

namespace gt {
namespace {
constexpr int64_t kDefaultHeadlessFrames = 600;

std::string StorePath(const CommandLine& o) {
    std::string dir = o.dataDir;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("Gleamtide", "Gleamtide")) {
            dir = pref;
            SDL_free(pref);
        } else {
            // No user data folder (HOME unset or not writable): say where the progress goes.
            std::error_code ec;
            dir = std::filesystem::current_path(ec).string();
            if (dir.empty()) dir = ".";
            Log::Warnf("No user data folder (%s); the progress is kept in %s", SDL_GetError(),
                       dir.c_str());
        }
    }
    return (std::filesystem::path(dir) / "progress.db").string();
}

#if defined(__linux__) && !defined(__ANDROID__)
bool NoSessionBus() {
    if (getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return !runtime || !std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}
#endif

uint64_t ClockSeed() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int RunGame(const CommandLine& given) {
    CommandLine o = given;
    if (o.bench) {
        // A fixed, busy arcade level played by the computer, without a window.
        o.headless = true;
        o.autoplay = true;
        if (!o.level && !o.classic) o.level = 34;
        if (!o.seed) o.seed = 1;
        if (!o.frames) o.frames = 6000;
    }
    // The saved progress is opened (read, checked, its log set up) on a thread of its own
    // while SDL connects to the display, which is most of the start-up and needs no store.
    const std::string storePath = StorePath(o);
    std::unique_ptr<KeyValueStore> store;
    std::thread opening([&store, &storePath] {
        auto opened = std::make_unique<KeyValueStore>();
        opened->Open(storePath);
        store = std::move(opened);
    });
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Audio starts on its own with the mixer, which plays silently when there is no
    // sound device: a missing sound driver must not keep the window from opening.
    const Uint32 systems = o.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#if defined(__linux__) && !defined(__ANDROID__)
    // The game takes no typed text, so the compose table Xlib parses when SDL opens its
    // input method (thousands of lines, a good part of the launch) is not needed. Only for
    // this start-up: programs the game opens (a browser for a link) inherit the player's own.
    const bool quietCompose =
        !o.headless && !getenv("XCOMPOSEFILE") && setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
    // Without a session bus (none named and none at the usual place) the bus library would
    // fork a helper to start one while SDL opens video, a few milliseconds before the first
    // frame, for a bus nothing on it would use (no input method, no screensaver service).
    // Only for this start-up, as above.
    const bool noBus =
        !o.headless && NoSessionBus() && setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
#endif
    const int started = SDL_Init(systems);
#if defined(__linux__) && !defined(__ANDROID__)
    if (quietCompose) unsetenv("XCOMPOSEFILE");
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
#endif
    opening.join();
    if (started != 0) {
        std::fprintf(stderr, "gleamtide: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Init();
    Settings::Load();
    RegisterScenes();
    const bool play = o.level || o.classic;
    const std::string sceneName = play ? "PlayScene" : o.scene.empty() ? kFirstScene : o.scene;
    if (!SceneManager::Has(sceneName)) {
        std::string names;
        for (const auto& n : SceneManager::Names()) names += " " + n;
        std::fprintf(stderr, "gleamtide: unknown scene '%s'; scenes:%s\n", sceneName.c_str(),
                     names.c_str());
        TTF_Quit();
        SDL_Quit();
        return 2;
    }

    int exitCode = 0;
    SDL_Window* window = nullptr;
    {
        EngineConfig config;
        config.headless = o.headless;
        config.seed = o.seed.value_or(ClockSeed());
        config.storePath = storePath;
        config.ads = AdNetworkConfig::FromSettings();
        config.ads.ApplyFlag(o.ads, nullptr);  // checked when the flag was read
        // Nobody taps a headless run's ads, and the game stands still under a full-screen
        // ad, so the bot cannot either: in both, the close control is taken a second after
        // it shows, as a player would.
        config.ads.autoClose = o.headless || o.autoplay;
        Engine engine(config, std::move(store));
        Application::SetSandboxed(o.headless);
        Application::SetUserDataFolder(
            std::filesystem::path(config.storePath).parent_path().string());
        if (o.offline || !Settings::GetBool("network_reachable", true))
            Application::SetNetworkReachable(false);

        uint64_t seed = config.seed;
        const bool replaying = !o.replayPath.empty();
        if (replaying) {
            if (!engine.GetInput().LoadScript(o.replayPath, &seed)) {
                exitCode = 2;
            }
            Random::Seed(seed);
        }
        if (!o.recordPath.empty() && !engine.GetInput().StartRecording(o.recordPath, seed))
            exitCode = 2;
        for (const auto& shot : o.screenshots) engine.RequestScreenshot(shot.frame, shot.path);

        // The first scene takes this shape; a headless run's screenshots come out at it.
        Screen::SetWindowSize(o.screenWidth, o.screenHeight);
        if (exitCode == 0 && !o.headless) {
            window = SDL_CreateWindow("Gleamtide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      o.screenWidth, o.screenHeight, SDL_WINDOW_RESIZABLE);
            if (!window) {
                std::fprintf(stderr, "gleamtide: no window: %s (try --headless)\n", SDL_GetError());
                exitCode = 1;
            } else {
                SDL_SetWindowMinimumSize(window, 240, 400);
                // A desktop smaller than the asked size gives a smaller window: the game
                // takes the shape of the window it got.
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                Screen::SetWindowSize(w, h);
                engine.SetRenderer(CreateWindowRenderer(window));
            }
        }
        if (exitCode == 0) {
            Log::Infof("Gleamtide starts in %s (seed %llu)", sceneName.c_str(),
                       static_cast<unsigned long long>(seed));
            if (o.level) {
                PLayerInfo::MODE = 1;
                PLayerInfo::MapPlayer = PLayerInfo::ArcadeRecord(*o.level);
            } else if (o.classic) {
                PLayerInfo::MODE = 0;
                PLayerInfo::MapPlayer = PLayerInfo::ClassicRecord(*o.classic);
                PLayerInfo::MapPlayer->HightScore = Prefs::GetInt(PLayerInfo::KEY_CLASSIC_HISCORE);
            }
            if (PLayerInfo::MapPlayer && !o.headless)
                SetBackground::Prefetch(PLayerInfo::MapPlayer->Background);
            SceneManager::LoadScene(sceneName);
            if (o.autoplay) {
                AutoPlayer::Skill skill = AutoPlayer::Skill::Careful;
                if (!o.skill.empty()) AutoPlayer::ParseSkill(o.skill, &skill);
                AutoPlayer* bot = AutoPlayer::Attach(skill);
                // The frame benchmark and a level's report measure one level's play, not
                // the menus after it.
                if (o.report) LevelReport::Attach(bot);
                if (!o.bench && !o.report) MenuPilot::Attach();
            }
            if (o.bench) {
                const std::string what = o.level ? "level " + std::to_string(*o.level)
                                                 : "classic stage " + std::to_string(*o.classic);
                RunFrameBenchmark(engine, *o.frames, what.c_str());
            } else if (o.headless) {
                engine.RunFrames(o.frames.value_or(kDefaultHeadlessFrames));
            } else {
                WindowLoop(engine, o.frames.value_or(-1), replaying, o.frameTimesPath).Run();
            }
        }
    }
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return exitCode;
}

}  // namespace gt
