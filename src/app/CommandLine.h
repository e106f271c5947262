#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gt {

struct Screenshot {
    int64_t frame;
    std::string path;
};

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::optional<int> level;    // arcade level 1..720
    std::optional<int> classic;  // classic stage 1 and up
    std::string recordPath;
    std::string replayPath;
    std::string frameTimesPath;  // windowed: each frame's busy time, written at the end
    std::vector<Screenshot> screenshots;
    bool autoplay = false;
    std::string skill;    // the bot's skill: "careful" (default) or "casual"
    bool report = false;  // one RESULT line for the level, and the run ends at its result
    bool bench = false;
    std::string ads;       // the test ad network: "fill=0.7,latency=0.4,fail=timeout"
    bool offline = false;  // the device reports no network
    // The window's size, or the headless screen's (screenshots come out at it).
    int screenWidth = 480;
    int screenHeight = 800;
};

// The largest side --screen takes: a 4K phone held upright fits.
constexpr int kMaxScreenSide = 4096;

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace gt
