// balance: how hard every level is, measured by the autoplay bot.
//
//   balance [--levels A-B] [--classic N] [--seeds N] [--skill careful|casual] [--jobs N]
//           [--frames N] [--game PATH] [--csv FILE] [--png FILE]
//
// Plays each arcade level (default 1-720) and classic stages 1..N (default 5) headless
// under autoplay with N seeds (default 8), in as many game processes at once as the
// machine has cores, and writes one CSV row per level: wins out of N, the median seconds
// left on a win, the median score, the 1/2/3-star counts, the mean reshuffles, the median
// moves and, for boss levels, the median boss health left on a loss. The PNG draws the
// win rate by level against the target curve of docs/LEVELS.md, boss levels marked, and
// the share of three-star wins by stretch of the map.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Target.h"
#include "platform/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int first = 1, last = 720, classicStages = 5, seeds = 8, jobs = 0;
    long frames = 15000;  // 250 s: the longest clock, a star's fall and the result
    std::string skill = "casual", game, csv, png;
};

struct Run {
    int level = 0;  // 0 and below: classic stage -level
    int seed = 0;
    std::string outcome;
    int secondsLeft = 0, score = 0, stars = 0, reshuffles = 0, moves = 0, bossHealth = 0;
};

struct Job {
    pid_t pid;
    FILE* out;
    Run run;
};

bool ParseRange(const std::string& s, int* a, int* b) {
    return std::sscanf(s.c_str(), "%d-%d", a, b) == 2 && *a >= 1 && *b <= 720 && *a <= *b;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--levels" && hasValue && ParseRange(argv[i + 1], &o.first, &o.last)) {
            ++i;
        } else if (a == "--classic" && hasValue) {
            o.classicStages = std::atoi(argv[++i]);
        } else if (a == "--seeds" && hasValue) {
            o.seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--skill" && hasValue) {
            o.skill = argv[++i];
        } else if (a == "--jobs" && hasValue) {
            o.jobs = std::atoi(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            o.frames = std::atol(argv[++i]);
        } else if (a == "--game" && hasValue) {
            o.game = argv[++i];
        } else if (a == "--csv" && hasValue) {
            o.csv = argv[++i];
        } else if (a == "--png" && hasValue) {
            o.png = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (o.skill != "careful" && o.skill != "casual") return std::nullopt;
    if (o.jobs <= 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.csv.empty()) o.csv = "balance-" + o.skill + ".csv";
    if (o.png.empty()) o.png = "balance-" + o.skill + ".png";
    return o;
}

Job Start(const Options& o, const Run& run, const std::string& dataRoot) {
    int fds[2];
    if (pipe(fds) != 0) std::perror("pipe");
    const std::string board = run.level > 0 ? "--level" : "--classic";
    const std::string number = std::to_string(run.level > 0 ? run.level : -run.level);
    const std::string data =
        dataRoot + "/" + std::to_string(run.level) + "-" + std::to_string(run.seed);
    const std::string seed = std::to_string(run.seed), frames = std::to_string(o.frames);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int null = open("/dev/null", O_WRONLY);  // the game's log goes nowhere
        if (null >= 0) dup2(null, STDERR_FILENO);
        close(fds[0]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(o.game.c_str(), o.game.c_str(), "--headless", "--autoplay", "--report", "--skill",
              o.skill.c_str(), board.c_str(), number.c_str(), "--seed", seed.c_str(), "--frames",
              frames.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r"), run};
}

// The RESULT line of a finished game, into its run.
void Finish(Job& job) {
    char line[512];
    while (std::fgets(line, sizeof line, job.out)) {
        char outcome[16] = {};
        Run& r = job.run;
        if (std::sscanf(
                line,
                "RESULT outcome=%15s seconds_left=%d score=%d stars=%d reshuffles=%d moves=%d "
                "boss_health=%d",
                outcome, &r.secondsLeft, &r.score, &r.stars, &r.reshuffles, &r.moves,
                &r.bossHealth) == 7) {
            r.outcome = outcome;
        }
    }
    std::fclose(job.out);
    int status = 0;
    waitpid(job.pid, &status, 0);
    if (job.run.outcome.empty()) job.run.outcome = "failed";
}

std::vector<Run> PlayAll(const Options& o) {
    std::vector<Run> todo;
    const auto add = [&](int level, int seed) {
        Run r;
        r.level = level;
        r.seed = seed;
        todo.push_back(r);
    };
    for (int level = o.first; level <= o.last; ++level) {
        for (int s = 1; s <= o.seeds; ++s) add(level, s);
    }
    for (int stage = 1; stage <= o.classicStages; ++stage) {
        for (int s = 1; s <= o.seeds; ++s) add(-stage, s);
    }
    const std::string dataRoot =
        (fs::temp_directory_path() / ("balance-" + std::to_string(getpid()))).string();
    std::vector<Run> done;
    std::vector<Job> running;
    size_t next = 0;
    int lastTenth = -1;
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && static_cast<int>(running.size()) < o.jobs) {
            running.push_back(Start(o, todo[next++], dataRoot));
        }
        Finish(running.front());
        done.push_back(running.front().run);
        running.erase(running.begin());
        const int tenth = static_cast<int>(done.size() * 10 / todo.size());
        if (tenth != lastTenth) {
            std::fprintf(stderr, "balance: %zu of %zu games played\n", done.size(), todo.size());
            lastTenth = tenth;
        }
    }
    fs::remove_all(dataRoot);
    return done;
}

int Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Row {
    int level = 0, runs = 0, wins = 0, stars[4] = {};
    std::vector<int> secondsLeft, scores, moves, bossHealth;
    double reshuffles = 0;
    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
};

std::map<int, Row> Summarise(const std::vector<Run>& runs) {
    std::map<int, Row> rows;
    for (const Run& r : runs) {
        Row& row = rows[r.level];
        row.level = r.level;
        ++row.runs;
        row.scores.push_back(r.score);
        row.moves.push_back(r.moves);
        row.reshuffles += r.reshuffles;
        if (r.outcome == "won") {
            ++row.wins;
            row.secondsLeft.push_back(r.secondsLeft);
            row.stars[std::clamp(r.stars, 0, 3)]++;
        } else if (gt::balance::IsBossLevel(r.level)) {
            row.bossHealth.push_back(r.bossHealth);
        }
    }
    for (auto& [level, row] : rows) row.reshuffles /= std::max(1, row.runs);
    return rows;
}

void WriteCsv(const std::string& path, const std::map<int, Row>& rows, const Options& o) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "balance: cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(
        f,
        "level,kind,skill,wins,runs,target,median_seconds_left,median_score,stars1,stars2,stars3,"
        "mean_reshuffles,median_moves,median_boss_health_on_loss\n");
    // Arcade levels in map order, then the classic stages.
    std::vector<const Row*> ordered;
    for (const auto& [level, row] : rows) {
        if (level > 0) ordered.push_back(&row);
    }
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (it->first <= 0) ordered.push_back(&it->second);
    }
    for (const Row* r : ordered) {
        const Row& row = *r;
        const int level = row.level;
        const std::string name =
            level > 0 ? std::to_string(level) : "classic" + std::to_string(-level);
        const char* kind = level <= 0                        ? "classic"
                           : gt::balance::IsBossLevel(level) ? "boss"
                                                             : "star";
        std::fprintf(f, "%s,%s,%s,%d,%d,%.2f,%d,%d,%d,%d,%d,%.2f,%d,%d\n", name.c_str(), kind,
                     o.skill.c_str(), row.wins, row.runs,
                     level > 0 ? gt::balance::TargetWinRate(level) : 0.0, Median(row.secondsLeft),
                     Median(row.scores), row.stars[1], row.stars[2], row.stars[3], row.reshuffles,
                     Median(row.moves), Median(row.bossHealth));
    }
    std::fclose(f);
}

// A small chart on a surface of our own: win rate by level over the target band, and the
// share of three-star wins by 30-level stretch, with the labels a reader needs.
class Chart {
public:
    Chart() : s_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)) {
        Fill(0, 0, kW, kH, 0x1b2a49ff);
        if (TTF_Init() == 0) font_ = TTF_OpenFont(GT_SOURCE_ASSETS_DIR "/fonts/DejaVuSans.ttf", 13);
    }
    ~Chart() {
        if (font_) TTF_CloseFont(font_);
        TTF_Quit();
        SDL_FreeSurface(s_);
    }

    void Draw(const std::map<int, Row>& rows, const std::string& skill) {
        Text(kLeft, 4,
             "Win rate by level, " + skill + " bot (dots; boss levels red) against the target band",
             0xffffffff);
        for (int i = 0; i <= 4; ++i) {
            const int y = kTop + kPlotH * i / 4;
            Fill(kLeft, y, kPlotW, 1, 0x3a5080ff);
            Text(4, y - 7, std::to_string(100 - 25 * i) + "%", 0xaab8d8ff);
        }
        for (int level = 1; level <= 720; ++level) {
            const int x = X(level);
            const double t = gt::balance::TargetWinRate(level);
            const int y0 = Y(std::min(t + gt::balance::kBand, 1.0)),
                      y1 = Y(std::max(t - gt::balance::kBand, 0.0));
            Fill(x, y0, 1, y1 - y0, 0x35557fff);
            Fill(x, Y(t), 1, 1, 0x9fb8e0ff);
        }
        for (const auto& [level, row] : rows) {
            if (level > 0)
                Fill(X(level) - 1, Y(row.WinRate()) - 1, 3, 3,
                     gt::balance::IsBossLevel(level) ? 0xff7a59ff : 0xffd95aff);
        }
        for (int level : {1, 120, 240, 360, 480, 600, 720})
            Text(X(level) - 8, kTop + kPlotH + 4, std::to_string(level), 0xaab8d8ff);
        const int barsTop = kTop + kPlotH + 48;
        Text(kLeft, barsTop - 20, "Share of wins with three stars, by 30 levels", 0xffffffff);
        Fill(kLeft, barsTop, kPlotW, kBarsH, 0x24365cff);
        for (int stretch = 0; stretch < 24; ++stretch) {
            int wins = 0, three = 0;
            for (int level = stretch * 30 + 1; level <= stretch * 30 + 30; ++level) {
                auto it = rows.find(level);
                if (it == rows.end()) continue;
                wins += it->second.wins;
                three += it->second.stars[3];
            }
            const int h = wins ? three * kBarsH / wins : 0;
            Fill(kLeft + stretch * kPlotW / 24 + 2, barsTop + kBarsH - h, kPlotW / 24 - 4, h,
                 0x8fe3a0ff);
        }
    }
    bool Save(const std::string& path) { return gt::PngFile::Save(*s_, path); }

private:
    static constexpr int kW = 900, kH = 540, kLeft = 44, kTop = 28, kPlotW = kW - 64, kPlotH = 300,
                         kBarsH = 120;
    static int X(int level) { return kLeft + (level - 1) * kPlotW / 720; }
    static int Y(double rate) { return kTop + static_cast<int>((1 - rate) * kPlotH); }

    void Fill(int x, int y, int w, int h, uint32_t rgba) {
        const SDL_Rect r{x, y, w, h};
        SDL_FillRect(
            s_, &r,
            SDL_MapRGBA(s_->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    }
    void Text(int x, int y, const std::string& text, uint32_t rgba) {
        if (!font_) return;
        const SDL_Color c{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>((rgba >> 16) & 255),
                          static_cast<Uint8>((rgba >> 8) & 255), 255};
        SDL_Surface* t = TTF_RenderUTF8_Blended(font_, text.c_str(), c);
        if (!t) return;
        SDL_Rect at{x, y, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s_, &at);
        SDL_FreeSurface(t);
    }

    SDL_Surface* s_;
    TTF_Font* font_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = Parse(argc, argv);
    if (!o) {
        std::fprintf(
            stderr,
            "usage: balance [--levels A-B] [--classic N] [--seeds N] [--skill careful|casual] "
            "[--jobs N] [--frames N] [--game PATH] [--csv FILE] [--png FILE]\n");
        return 2;
    }
    if (o->game.empty()) o->game = (fs::path(argv[0]).parent_path() / "gleamtide").string();
    const std::vector<Run> runs = PlayAll(*o);
    const auto rows = Summarise(runs);
    WriteCsv(o->csv, rows, *o);
    Chart chart;
    chart.Draw(rows, o->skill);
    if (!chart.Save(o->png)) std::fprintf(stderr, "balance: cannot write %s\n", o->png.c_str());
    int failed = 0;
    for (const Run& r : runs) failed += r.outcome == "failed" ? 1 : 0;
    std::fprintf(stderr, "balance: %zu games, %d that did not report; %s and %s written\n",
                 runs.size(), failed, o->csv.c_str(), o->png.c_str());
    return failed > 0 ? 1 : 0;
}
