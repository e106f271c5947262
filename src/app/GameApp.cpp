#include "app/GameApp.h"

#include "app/FrameBenchmark.h"
#include "app/WindowLoop.h"
#include "play/AutoPlayer.h"
#include "play/LevelReport.h"
#include "play/MenuPilot.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <thread>

#include "meta/DataLoader.h"
#include "meta/PLayerInfo.h"
#include "meta/SetBackground.h"
#include "platform/Engine.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Application.h"
#include "platform/device/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprites.h"
#include "platform/res/Resources.h"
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

// What the game sets up before it needs the display: the text library, the settings, the
// scenes, the engine with its store, the level's record and the start of its background's
// decoding. It runs on a thread of its own while SDL connects to the display (most of the
// start-up), and touches nothing of SDL but its thread-safe parts (surfaces, files); the
// sound device and the renderer are SDL's and are added on the main thread once it has
// joined (the window opens before, as soon as SDL is up). From the join on, everything is
// the main thread's.
struct Setup {
    Setup(const CommandLine& options, const std::string& path) : o(options), storePath(path) {}
    const CommandLine& o;
    const std::string& storePath;
    std::string sceneName;
    std::unique_ptr<Engine> engine;
    uint64_t seed = 0;
    bool replaying = false;
    int exitCode = 0;
    // Whether the window may open: told once what can fail before it is known (the scene,
    // and a script or recording asked for), so that a run that stops on its arguments
    // never shows one.
    std::promise<bool> checked;

    // `opening` opens `store`; it is joined when the engine is made.
    void Run(std::thread& opening, std::unique_ptr<KeyValueStore>& store) {
        const bool checkedEarly = o.replayPath.empty() && o.recordPath.empty();
        Prepare(opening, store, checkedEarly);
        if (!checkedEarly) checked.set_value(exitCode == 0);
    }

    void Prepare(std::thread& opening, std::unique_ptr<KeyValueStore>& store, bool checkedEarly) {
        // A level's background is the largest picture of its first frame, and the progress
        // that names it is read only once the store is open: the one a level has from the
        // start (every level keeps it) is decoded from the first moment.
        if (o.level && !o.headless)
            SetBackground::Prefetch(DataLoader::DefaultRecord(*o.level).Background);
        TTF_Init();
        Settings::Load();
        RegisterScenes();
        const bool play = o.level || o.classic;
        sceneName = play ? "PlayScene" : o.scene.empty() ? kFirstScene : o.scene;
        if (!SceneManager::Has(sceneName)) {
            std::string names;
            for (const auto& n : SceneManager::Names()) names += " " + n;
            std::fprintf(stderr, "gleamtide: unknown scene '%s'; scenes:%s\n", sceneName.c_str(),
                         names.c_str());
            exitCode = 2;
            if (checkedEarly) checked.set_value(false);
            return;
        }
        if (checkedEarly) checked.set_value(true);
        EngineConfig config;
        // A window's engine starts without sound or picture: both are SDL's, added once SDL
        // is up (SetMixer, SetRenderer), before the first frame.
        config.headless = true;
        config.seed = o.seed.value_or(ClockSeed());
        config.storePath = storePath;
        config.ads = AdNetworkConfig::FromSettings();
        config.ads.ApplyFlag(o.ads, nullptr);  // checked when the flag was read
        // Nobody taps a headless run's ads, and the game stands still under a full-screen
        // ad, so the bot cannot either: in both, the close control is taken a second after
        // it shows, as a player would.
        config.ads.autoClose = o.headless || o.autoplay;
        opening.join();
        engine = std::make_unique<Engine>(config, std::move(store));
        Application::SetSandboxed(o.headless);
        Application::SetUserDataFolder(
            std::filesystem::path(config.storePath).parent_path().string());
        if (o.offline || !Settings::GetBool("network_reachable", true))
            Application::SetNetworkReachable(false);

        seed = config.seed;
        replaying = !o.replayPath.empty();
        if (replaying) {
            if (!engine->GetInput().LoadScript(o.replayPath, &seed)) exitCode = 2;
            Random::Seed(seed);
        }
        if (!o.recordPath.empty() && !engine->GetInput().StartRecording(o.recordPath, seed))
            exitCode = 2;
        for (const auto& shot : o.screenshots) engine->RequestScreenshot(shot.frame, shot.path);
        if (exitCode != 0) return;

        // The first scene takes this shape (a window that comes out smaller gives its own
        // before the scene is built); a headless run's screenshots come out at it.
        Screen::SetWindowSize(o.screenWidth, o.screenHeight);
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
        // The level's own background, if the guess above was another.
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
        // While the main thread still opens the window, every sprite of the game is read
        // ahead (its files found, its sidecar read; pictures are decoded only when drawn),
        // so that the first frame's scene finds its own ready, until the main thread joins.
        if (!o.headless) WarmSprites();
    }

    void WarmSprites() {
        std::set<std::string> names;
        for (const std::string& root : Resources::Roots()) {
            std::error_code ec;
            for (std::filesystem::directory_iterator
                     it(std::filesystem::path(root) / "Sprites", ec),
                 end;
                 !ec && it != end; it.increment(ec)) {
                if (it->path().extension() == ".png") names.insert(it->path().stem().string());
            }
        }
        for (const std::string& name : names) {
            if (joining.load(std::memory_order_relaxed)) return;
            Sprites::Get(name);
        }
    }
    // Set by the main thread when it is ready to join.
    std::atomic<bool> joining{false};
};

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
    const std::string storePath = StorePath(o);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Audio starts on its own with the mixer, which plays silently when there is no
    // sound device: a missing sound driver must not keep the window from opening.
    const Uint32 systems = o.headless ? SDL_INIT_EVENTS : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The environment is changed before the set-up threads start and restored after they
    // are joined: the C library's environment is not to be changed while others read it.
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
    // The saved progress is opened (read, checked, its log set up) on a thread of its own,
    // and the rest of the set-up that needs no display on another, both while SDL connects
    // to the display.
    std::unique_ptr<KeyValueStore> store;
    std::thread opening([&store, &storePath] {
        auto opened = std::make_unique<KeyValueStore>();
        opened->Open(storePath);
        store = std::move(opened);
    });
    Setup setup(o, storePath);
    std::thread preparing([&setup, &opening, &store] { setup.Run(opening, store); });
    const int started = SDL_Init(systems);
    // The window opens while the set-up may still run: it needs SDL, not the game (its
    // renderer, which logs, waits for the join: the engine sets the log up).
    SDL_Window* window = nullptr;
    int windowWidth = o.screenWidth, windowHeight = o.screenHeight;
    bool noWindow = false;
    if (started == 0 && !o.headless && setup.checked.get_future().get()) {
        window = SDL_CreateWindow("Gleamtide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.screenWidth, o.screenHeight, SDL_WINDOW_RESIZABLE);
        if (window) {
            SDL_SetWindowMinimumSize(window, 240, 400);
            SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        } else {
            std::fprintf(stderr, "gleamtide: no window: %s (try --headless)\n", SDL_GetError());
            noWindow = true;
        }
    }
    setup.joining = true;
    preparing.join();
    if (opening.joinable()) opening.join();  // the set-up stopped before it needed the store
#if defined(__linux__) && !defined(__ANDROID__)
    if (quietCompose) unsetenv("XCOMPOSEFILE");
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
#endif
    int exitCode = started != 0 || noWindow ? 1 : setup.exitCode;
    if (started != 0) std::fprintf(stderr, "gleamtide: SDL could not start: %s\n", SDL_GetError());

    if (setup.engine) {
        Engine& engine = *setup.engine;
        if (exitCode == 0 && window) {
            // A desktop smaller than the asked size gives a smaller window: the game takes
            // the shape of the window it got (the scene is built in the first frame).
            Screen::SetWindowSize(windowWidth, windowHeight);
            engine.SetMixer(CreateSdlMixer());
            engine.SetRenderer(CreateWindowRenderer(window));
        }
        if (exitCode == 0) {
            if (o.bench) {
                const std::string what = o.level ? "level " + std::to_string(*o.level)
                                                 : "classic stage " + std::to_string(*o.classic);
                RunFrameBenchmark(engine, *o.frames, what.c_str());
            } else if (o.headless) {
                engine.RunFrames(o.frames.value_or(kDefaultHeadlessFrames));
            } else {
                WindowLoop(engine, o.frames.value_or(-1), setup.replaying, o.frameTimesPath).Run();
            }
        }
        setup.engine.reset();
    }
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return exitCode;
}

}  // namespace gt
