/*
 * Reads the arguments from left to right into one options struct and stops at the first it cannot
 * take, leaving the reason in the result's error text. Options read before that point stay filled
 * in, so a caller has to look at the error before using them. The number and size helpers accept a
 * text only if it matches as a whole. Rules about combinations run after the loop, which makes the
 * order of options irrelevant, and only while there is no error yet, so the first message is the
 * one kept.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "platform/device/AdNetworkConfig.h"

namespace gt {
namespace {
// True only if the whole text is one unsigned-looking number that fits T. On false, out may
// already be changed: "12x" stores 12 before the leftover "x" is noticed, so callers pass a local
// and copy it after success.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars would read "-5" into a signed type, so the sign is refused here; zero still
    // passes and is left to the callers' range checks.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for T comes back as an error code, and trailing characters show as an end
    // short of the text's end.
    return ec == std::errc() && end == text.data() + text.size();
}

// "WxH", both sides whole numbers from 1 to kMaxScreenSide.
bool ParseScreen(const std::string& text, int& w, int& h) {
    // Splits at the first small x: "1080x1920" gives 1080 and 1920, while "1x2x3" fails because
    // "2x3" is not a number.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    // Locals first, so a refused size leaves the caller's w and h as they were.
    int width = 0, height = 0;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height))
        return false;
    if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide) return false;
    w = width;
    h = height;
    return true;
}
}  // namespace

// Limits and defaults are written out by hand here, so a change to a check in the parser or to
// kMaxScreenSide has to be repeated in this text.
std::string Usage() {
    return "Usage: gleamtide [options]\n"
           "  --help                  show this text\n"
           "  --headless              run without a window or sound, as fast as possible\n"
           "  --frames N              stop after N frames (headless default: 600)\n"
           "  --seed N                seed of the random source (default: from the clock,\n"
           "                          or the recording's seed with --replay)\n"
           "  --data-dir DIR          folder of the saved progress (default: the user's\n"
           "                          data folder)\n"
           "  --scene NAME            start in this scene (default LoadingScene, then\n"
           "                          HomeScene; also MapScene, PlayScene, Sample)\n"
           "  --level N               play arcade level N (1 to 720)\n"
           "  --classic S             play classic stage S (1 and up)\n"
           "  --autoplay              let the computer play like a patient player, the\n"
           "                          board and the menus\n"
           "  --skill careful|casual  how the computer plays (default careful: the longest\n"
           "                          line after a short look; casual: any line, slower)\n"
           "  --report                with --autoplay and --level or --classic: print one\n"
           "                          RESULT line for the level and stop at its result\n"
           "  --bench                 time a level under autoplay (default level 34, 6000\n"
           "                          frames, seed 1): game logic and software rendering\n"
           "                          per frame, and headless frames per second\n"
           "  --record FILE           write every frame's input and the seed to FILE\n"
           "  --replay FILE           play back a recording (window input is ignored)\n"
           "  --screenshot FRAME:FILE write a PNG of that frame (repeatable; works headless)\n"
           "  --ads SPEC              the test ad network, e.g. fill=0.7,latency=0.4,fail=timeout\n"
           "                          (fail: none, nofill, timeout, duplicate, closewithoutopen;\n"
           "                          close=SECONDS before a full-screen ad can be closed)\n"
           "  --offline               the device reports no network\n"
           "  --screen WxH            the screen's size in pixels (default 480x800): the\n"
           "                          window's, or the headless screen's and its screenshots';\n"
           "                          each side 1 to 4096, e.g. 1080x1920, 1080x2160, 720x1600\n"
           "  --frame-times FILE      in a window, write each frame's start and busy time\n"
           "                          (events, logic, drawing, presenting; ms) and D, L or S\n"
           "                          (drawn, looked at, skipped) at the end\n";
}

// Expects the arguments without the program's name, since the first entry is already read as an
// option. When an option is repeated the last value wins, except that screenshots add up.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value, whatever it looks like, and moves i past it so the
        // loop does not read it as an option. At the end of the list it sets the error itself, so
        // callers just break. The reference a still names the option afterwards, which the later
        // messages rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help does not end the parsing; a bad argument after it still sets the error.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n <= 0) {
                r.error = "--frames takes a whole number above 0, not '" + v + "'";
                break;
            }
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) break;
            // Zero is a valid seed, and the full unsigned 64-bit range is accepted.
            if (!ParseNumber(v, n)) {
                r.error = "--seed takes a whole number, not '" + v + "'";
                break;
            }
            o.seed = n;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--level" || a == "--classic") {
            int n = 0;
            if (!value(v)) break;
            const bool arcade = a == "--level";
            // The upper limit holds for arcade only: 721 is refused for --level but passes for
            // --classic.
            if (!ParseNumber(v, n) || n < 1 || (arcade && n > 720)) {
                r.error = a +
                          (arcade ? " takes a level from 1 to 720" : " takes a stage from 1 up") +
                          ", not '" + v + "'";
                break;
            }
            (arcade ? o.level : o.classic) = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--skill") {
            // Stored before it is checked, so a refused word stays in the options beside the
            // error.
            if (!value(o.skill)) break;
            if (o.skill != "careful" && o.skill != "casual") {
                r.error = "--skill takes careful or casual, not '" + o.skill + "'";
                break;
            }
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--record") {
            if (!value(o.recordPath)) break;
        } else if (a == "--frame-times") {
            if (!value(o.frameTimesPath)) break;
        } else if (a == "--replay") {
            if (!value(o.replayPath)) break;
        } else if (a == "--ads") {
            if (!value(o.ads)) break;
            // A throwaway config tries the text so that a bad one is reported at once; the options
            // keep only the text itself.
            AdNetworkConfig check;
            std::string why;
            if (!check.ApplyFlag(o.ads, &why)) {
                r.error = "--ads: " + why;
                break;
            }
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--screen") {
            if (!value(v)) break;
            if (!ParseScreen(v, o.screenWidth, o.screenHeight)) {
                r.error = "--screen takes WIDTHxHEIGHT in pixels, each from 1 to " +
                          std::to_string(kMaxScreenSide) + ", not '" + v + "'";
                break;
            }
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            // The first colon splits, so a file name may hold more: "120:a:b.png" is frame 120 and
            // "a:b.png". A missing colon is tested before colon + 1 is used, since npos + 1 would
            // wrap to 0.
            const auto colon = v.find(':');
            int64_t frame = 0;
            if (colon == std::string::npos || colon + 1 >= v.size() ||
                !ParseNumber(v.substr(0, colon), frame) || frame <= 0) {
                r.error = "--screenshot takes FRAME:FILE.png with FRAME above 0, not '" + v + "'";
                break;
            }
            o.screenshots.push_back({frame, v.substr(colon + 1)});
        } else {
            r.error = "unknown option '" + a + "'";
            break;
        }
    }
    if (r.error.empty() && o.level && o.classic)
        r.error = "--level and --classic cannot be used together";
    // A report covers one level played by the computer, so both autoplay and a level or stage must
    // be given, in whatever order.
    if (r.error.empty() && o.report && (!o.autoplay || (!o.level && !o.classic))) {
        r.error = "--report needs --autoplay and --level or --classic";
    }
    if (r.error.empty() && (o.level || o.classic) && !o.scene.empty()) {
        r.error = "--scene cannot be used with --level or --classic";
    }
    return r;
}

}  // namespace gt
