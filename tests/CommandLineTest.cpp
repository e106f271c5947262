// The game's command line, and the executable run as a player or CI would run it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/render/PngFile.h"

namespace gt {
namespace {

TEST(CommandLineTest, AcceptsEveryFlag) {
    ParseResult r = ParseCommandLine({"--headless", "--frames", "600", "--seed", "42", "--data-dir",
                                      "/tmp/d", "--scene", "Sample", "--record", "r.txt",
                                      "--screenshot", "20:a.png", "--screenshot", "40:b.png",
                                      "--ads", "fill=0.7,latency=0.4,fail=timeout", "--offline"});
    ASSERT_EQ(r.error, "");
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "Sample");
    EXPECT_EQ(o.recordPath, "r.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 40);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.ads, "fill=0.7,latency=0.4,fail=timeout");
    EXPECT_TRUE(o.offline);
}

TEST(CommandLineTest, RefusesBadInputWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--frames", "-3"},
        {"--seed", "abc"},
        {"--screenshot", "20"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "0:a.png"},
        {"--bogus"},
        {"--ads"},
        {"--ads", "fill=2"},
        {"--ads", "fail=sometimes"},
    };
    for (const auto& args : bad) {
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

#ifdef GT_GAME_EXECUTABLE
// Under a folder of this process's own: test runs of other checkouts share the temporary
// folder, and one run's clean-up must not delete another's screenshot.
std::string TempPath(const std::string& name) {
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("gleamtide-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

int RunGame(const std::string& args) {
    const std::string cmd = std::string(GT_GAME_EXECUTABLE) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the game prints on its standard output (the log goes elsewhere).
std::string GameOutput(const std::string& args) {
    const std::string cmd = std::string(GT_GAME_EXECUTABLE) + " " + args + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    return out;
}

// The level balancer's view of a run: one RESULT line, and the run ends at the result.
TEST(GameExecutableTest, AReportedRunSaysHowTheLevelEnded) {
    struct Case {
        std::string args;
        std::string expected;
    };
    const Case cases[] = {
        // Level 1 with a careful bot is won with time to spare, in about 20 s of play.
        {"--level 1 --seed 1", "RESULT outcome=won seconds_left="},
        // Too few frames for any result: the report still comes, "open".
        {"--level 1 --seed 1 --frames 200", "RESULT outcome=open seconds_left=0 "},
        // A casual bot runs out of time on the hard level 640 with this seed as the levels
        // stand (a retuned map may need another level or seed here): a loss leaves no
        // seconds and no stars.
        {"--level 640 --seed 1 --skill casual", "RESULT outcome=lost seconds_left=0 score="},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // Each run from a fresh start, as the balancer plays: a stored progress (the star's
        // first-time instruction already seen) would change the run.
        const std::string out =
            GameOutput("--headless --autoplay --report --frames 20000 " + c.args + " --data-dir " +
                       TempPath("report-data-" + std::to_string(++run)));
        EXPECT_EQ(out.rfind(c.expected, 0), 0u) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
    EXPECT_EQ(RunGame("--headless --report --level 1"), 2) << "a report needs the bot";
    EXPECT_EQ(RunGame("--headless --autoplay --skill lucky --level 1"), 2);
}

// Without a user data folder the progress goes to the current folder, and the log says so.
TEST(GameExecutableTest, WithoutAUserDataFolderTheLogSaysWhereProgressGoes) {
    const std::string dir = TempPath("no-home");
    std::filesystem::create_directories(dir);
    const std::string cmd = "cd " + dir + " && env -u HOME -u XDG_DATA_HOME " + GT_GAME_EXECUTABLE +
                            " --headless --frames 5 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    EXPECT_NE(out.find("No user data folder"), std::string::npos) << out;
    EXPECT_NE(out.find("the progress is kept in " + std::filesystem::canonical(dir).string()),
              std::string::npos)
        << out;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "progress.db"));
}

TEST(GameExecutableTest, HeadlessRunsExitCleanlyAndBadFlagsExitTwo) {
    const std::string data = TempPath("exe-data");
    EXPECT_EQ(RunGame("--headless --frames 600 --data-dir " + data), 0);
    EXPECT_EQ(RunGame("--frames nine"), 2);
    EXPECT_EQ(RunGame("--headless --scene NoSuchScene --data-dir " + data), 2);
    EXPECT_EQ(RunGame("--help"), 0);
}

// The log (standard error) of a windowed run on SDL's software video path (the game's own
// renderer into the window surface; no GL driver is loaded) and its exit status.
std::string GameLog(const std::string& args, int* exitStatus) {
    const std::string cmd = "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 " +
                            std::string(GT_GAME_EXECUTABLE) + " " + args +
                            " 2>&1 >/dev/null; echo \"exit=$?\"";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    const size_t at = out.rfind("exit=");
    *exitStatus = at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 5);
    return out;
}

// A windowed run (the tests' video driver is SDL's dummy one) sets itself up beside SDL's
// start and opens the window as soon as SDL is up, but only once its arguments are known to
// hold: one that stops on them never shows a window; one that runs has its renderer, sound
// and scene.
TEST(GameExecutableTest, AWindowedRunOpensItsWindowOnlyWhenItsArgumentsHold) {
    const std::string data = TempPath("windowed-data");
    struct Case {
        std::string args;
        int exitStatus;
        bool window;
    };
    const Case cases[] = {
        {"--scene NoSuchScene", 2, false},
        {"--replay " + TempPath("no-such-script.txt"), 2, false},
        {"--level 34 --frames 30", 0, true},
        {"--scene Sample --frames 10", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int status = -1;
        const std::string log = GameLog(c.args + " --data-dir " + data, &status);
        EXPECT_EQ(status, c.exitStatus) << log;
        EXPECT_EQ(log.find("Renderer: own software renderer") != std::string::npos, c.window)
            << log;
        if (!c.window) continue;
        EXPECT_NE(log.find("Audio: "), std::string::npos) << log;
        EXPECT_NE(log.find("Gleamtide starts in "), std::string::npos) << log;
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
    }
}

TEST(GameExecutableTest, ScreenshotOfTheSampleSceneIsA480By800Png) {
    const std::string png = TempPath("sample.png");
    std::filesystem::remove(png);
    ASSERT_EQ(RunGame("--headless --scene Sample --frames 30 --screenshot 20:" + png +
                      " --data-dir " + TempPath("shot-data")),
              0);
    std::string why;
    SDL_Surface* s = PngFile::Load(png, &why);
    ASSERT_NE(s, nullptr) << why;
    EXPECT_EQ(s->w, 480);
    EXPECT_EQ(s->h, 800);
    SDL_FreeSurface(s);
}

TEST(GameExecutableTest, EveryKindOfBoardScreenshotsHeadless) {
    for (const std::string board : {"--level 1", "--level 2", "--level 300", "--classic 1"}) {
        const std::string png = TempPath("board.png");
        std::filesystem::remove(png);
        EXPECT_EQ(RunGame("--headless " + board + " --frames 120 --screenshot 119:" + png +
                          " --data-dir " + TempPath("board-data")),
                  0)
            << board;
        SDL_Surface* s = PngFile::Load(png);
        ASSERT_NE(s, nullptr) << board;
        EXPECT_EQ(s->w, 480);
        SDL_FreeSurface(s);
    }
    EXPECT_EQ(RunGame("--headless --level 721"), 2);
    EXPECT_EQ(RunGame("--headless --level 3 --classic 2"), 2);
}

TEST(GameExecutableTest, AutoplayRunsEveryKindOfLevelToTheEnd) {
    // Plain, layered, locks and holes, locks and ice, a boss level, classic.
    for (const std::string board :
         {"--level 1", "--level 10", "--level 17", "--level 301", "--level 3", "--classic 1"}) {
        EXPECT_EQ(RunGame("--headless --autoplay --frames 20000 --seed 7 " + board +
                          " --data-dir " + TempPath("autoplay-data")),
                  0)
            << board;
    }
}

TEST(GameExecutableTest, ReplayingARecordingRecordsTheSameInput) {
    const std::string script = TempPath("taps.input");
    std::ofstream(script) << "gleamtide-input 1\nseed 99\n10 down 240 400\n12 move 250 420\n"
                             "14 up 250 420\n20 back\n";
    const std::string again = TempPath("again.input");
    ASSERT_EQ(RunGame("--headless --scene Sample --frames 30 --replay " + script + " --record " +
                      again + " --data-dir " + TempPath("replay-data")),
              0);
    std::ifstream in(again);
    std::stringstream ss;
    ss << in.rdbuf();
    // A version 1 script (screen points of the 480 x 800 view) comes back as version 2,
    // in reference points: the same numbers at this size.
    EXPECT_EQ(ss.str(),
              "gleamtide-input 2\nseed 99\n10 down 240 400\n12 move 250 420\n"
              "14 up 250 420\n20 back\n");
}
#endif

}  // namespace
}  // namespace gt
