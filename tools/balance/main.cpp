// balance: how hard every level is, measured by the autoplay bot.
//
//   balance [--levels A-B] [--classic N] [--seeds N] [--first-seed S] [--skill careful|casual]
//           [--jobs N] [--frames N] [--game PATH] [--csv FILE] [--png FILE] [--update CSV]
//           [--bosses]
//
// --update CSV replays only the given levels (--bosses: only the boss levels among them)
// into an earlier report, after those levels changed, and writes the whole report and
// chart again.
//
// Plays each arcade level (default 1-720) and classic stages 1..N (default 5) headless
// under autoplay with N seeds (default 8, from seed 1), in as many game processes at once as the
// machine has cores, and writes one CSV row per level: wins out of N, the median seconds
// left on a win, the median score, the 1/2/3-star counts, the mean reshuffles, the median
// moves and, for boss levels, the median boss health left on a loss. The PNG draws the
// win rate by level against the target curve of docs/LEVELS.md, boss levels marked, and
// the share of three-star wins by stretch of the map.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Target.h"
#include "platform/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    int first = 1, last = 720, classicStages = 5, seeds = 8, jobs = 0;
    // The seeds played are firstSeed .. firstSeed + seeds - 1. The trims are fitted on the
    // default seeds 1-8, so other seeds are the check that a level is what its rate says.
    int firstSeed = 1;
    bool bossesOnly = false;
    long frames = 15000;  // 250 s: the longest clock, a star's fall and the result
    std::string skill = "casual", game, csv, png, update;
};

struct Run {
    int level = 0;  // 0 and below: classic stage -level
    int seed = 0;
    std::string outcome;
    int secondsLeft = 0, score = 0, stars = 0, reshuffles = 0, moves = 0, bossHealth = 0;
};

struct Job {
    pid_t pid;
    int out;             // the read end of the game's standard output
    std::string output;  // what it has written so far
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
        } else if (a == "--first-seed" && hasValue) {
            o.firstSeed = std::max(1, std::atoi(argv[++i]));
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
        } else if (a == "--bosses") {
            o.bossesOnly = true;
        } else if (a == "--update" && hasValue) {
            o.update = argv[++i];
        } else if (a == "--png" && hasValue) {
            o.png = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    if (o.skill != "careful" && o.skill != "casual") return std::nullopt;
    if (o.jobs <= 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (o.csv.empty()) o.csv = o.update.empty() ? "balance-" + o.skill + ".csv" : o.update;
    if (o.png.empty()) o.png = "balance-" + o.skill + ".png";
    return o;
}

Job Start(const Options& o, const Run& run, const std::string& dataRoot) {
    int fds[2];
    // Close-on-exec: a game must not hold the pipes of the games started before it, or
    // their ends would wait for it too.
    if (pipe2(fds, O_CLOEXEC) != 0) std::perror("pipe");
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
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execl(o.game.c_str(), o.game.c_str(), "--headless", "--autoplay", "--report", "--skill",
              o.skill.c_str(), board.c_str(), number.c_str(), "--seed", seed.c_str(), "--frames",
              frames.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0], {}, run};
}

// Reads what the game wrote; true once it has closed its output (it has ended).
bool ReadSome(Job& job) {
    char buffer[4096];
    const ssize_t n = read(job.out, buffer, sizeof buffer);
    if (n > 0) {
        job.output.append(buffer, static_cast<size_t>(n));
        return false;
    }
    return n == 0 || errno != EINTR;
}

// The RESULT line of a finished game, into its run.
void Finish(Job& job) {
    close(job.out);
    int status = 0;
    waitpid(job.pid, &status, 0);
    std::istringstream lines(job.output);
    std::string line;
    while (std::getline(lines, line)) {
        char outcome[16] = {};
        Run& r = job.run;
        if (std::sscanf(
                line.c_str(),
                "RESULT outcome=%15s seconds_left=%d score=%d stars=%d reshuffles=%d moves=%d "
                "boss_health=%d",
                outcome, &r.secondsLeft, &r.score, &r.stars, &r.reshuffles, &r.moves,
                &r.bossHealth) == 7) {
            r.outcome = outcome;
        }
    }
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
        if (o.bossesOnly && !gt::balance::IsBossLevel(level)) continue;
        for (int s = 0; s < o.seeds; ++s) add(level, o.firstSeed + s);
    }
    for (int stage = 1; stage <= o.classicStages; ++stage) {
        for (int s = 0; s < o.seeds; ++s) add(-stage, o.firstSeed + s);
    }
    const std::string dataRoot =
        (fs::temp_directory_path() / ("balance-" + std::to_string(getpid()))).string();
    const auto began = std::chrono::steady_clock::now();
    std::vector<Run> done;
    std::vector<Job> running;
    size_t next = 0;
    int lastTenth = -1;
    while (next < todo.size() || !running.empty()) {
        while (next < todo.size() && static_cast<int>(running.size()) < o.jobs) {
            running.push_back(Start(o, todo[next++], dataRoot));
        }
        // Whichever game ends first frees its slot for the next: levels differ in length,
        // and waiting on them in the order they were started left cores idle.
        std::vector<pollfd> watch;
        for (const Job& job : running) watch.push_back({job.out, POLLIN, 0});
        if (poll(watch.data(), watch.size(), -1) < 0 && errno != EINTR) {
            std::perror("balance: poll");
            break;
        }
        for (size_t i = running.size(); i-- > 0;) {
            if (!watch[i].revents || !ReadSome(running[i])) continue;
            Finish(running[i]);
            done.push_back(running[i].run);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
        const int tenth = static_cast<int>(done.size() * 10 / todo.size());
        if (tenth != lastTenth) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::fprintf(stderr, "balance: %zu of %zu games played (%.0f s)\n", done.size(),
                         todo.size(), seconds);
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

// The rows of an earlier report of the same skill, to replay a stretch into it (--update):
// a medians' row keeps its median as the one value it knows.
bool ReadCsv(const std::string& path, const std::string& skill, std::map<int, Row>* rows) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) {
        std::fprintf(stderr, "balance: cannot read %s\n", path.c_str());
        return false;
    }
    char line[512];
    bool header = true, ok = true;
    while (ok && std::fgets(line, sizeof line, f)) {
        if (header) {
            header = false;
            continue;
        }
        char name[32] = {}, kind[16] = {}, rowSkill[16] = {};
        Row row;
        double target = 0;
        int seconds = 0, score = 0, moves = 0, boss = 0;
        if (std::sscanf(line, "%31[^,],%15[^,],%15[^,],%d,%d,%lf,%d,%d,%d,%d,%d,%lf,%d,%d", name,
                        kind, rowSkill, &row.wins, &row.runs, &target, &seconds, &score,
                        &row.stars[1], &row.stars[2], &row.stars[3], &row.reshuffles, &moves,
                        &boss) != 14 ||
            skill != rowSkill) {
            ok = false;
            break;
        }
        row.level = std::strncmp(name, "classic", 7) == 0 ? -std::atoi(name + 7) : std::atoi(name);
        if (row.wins > 0) row.secondsLeft = {seconds};
        row.scores = {score};
        row.moves = {moves};
        if (std::strcmp(kind, "boss") == 0 && row.wins < row.runs) row.bossHealth = {boss};
        (*rows)[row.level] = row;
    }
    std::fclose(f);
    if (!ok) std::fprintf(stderr, "balance: %s is not a %s report\n", path.c_str(), skill.c_str());
    return ok;
}

// The measured rate of each level smoothed over the levels of its kind around it (the
// rate the band is checked on), with the levels outside the band.
struct Smoothed {
    std::map<int, double> rate;
    std::vector<int> outside;
};

Smoothed Smooth(const std::map<int, Row>& rows) {
    using namespace gt::balance;
    Smoothed out;
    for (const auto& [level, row] : rows) {
        if (level <= 0) continue;
        int wins = 0, runs = 0;
        for (int other = std::max(1, level - kSmoothing); other <= level + kSmoothing; ++other) {
            auto it = rows.find(other);
            if (it == rows.end() || KindOf(other) != KindOf(level)) continue;
            wins += it->second.wins;
            runs += it->second.runs;
        }
        const double rate = runs ? static_cast<double>(wins) / runs : 0;
        out.rate[level] = rate;
        if (std::abs(rate - TargetWinRate(level)) > kBand + 1e-9) out.outside.push_back(level);
    }
    return out;
}

void WriteCsv(const std::string& path, const std::map<int, Row>& rows, const Smoothed& smooth,
              const Options& o) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "balance: cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(
        f,
        "level,kind,skill,wins,runs,target,median_seconds_left,median_score,stars1,stars2,stars3,"
        "mean_reshuffles,median_moves,median_boss_health_on_loss,curve,smoothed\n");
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
        // The kind of level on the curve, and the rate the band is checked on.
        const auto it = smooth.rate.find(level);
        const char* curve = level > 0 ? gt::balance::KindName(gt::balance::KindOf(level)) : "";
        std::fprintf(f, "%s,%s,%s,%d,%d,%.2f,%d,%d,%d,%d,%d,%.2f,%d,%d,%s,%.2f\n", name.c_str(),
                     kind, o.skill.c_str(), row.wins, row.runs,
                     level > 0 ? gt::balance::TargetWinRate(level) : 0.0, Median(row.secondsLeft),
                     Median(row.scores), row.stars[1], row.stars[2], row.stars[3], row.reshuffles,
                     Median(row.moves), Median(row.bossHealth), curve,
                     it == smooth.rate.end() ? 0.0 : it->second);
    }
    std::fclose(f);
}

// A stretch of levels of one kind: all their tries together against their mean target.
struct Pool {
    int wins = 0, runs = 0, levels = 0;
    double target = 0;
    void Add(const Row& row, double levelTarget) {
        wins += row.wins;
        runs += row.runs;
        target += levelTarget;
        ++levels;
    }
    double Rate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    double Target() const { return levels ? target / levels : 0; }
};

// What a designer reads first: by 60 levels, the win rate of the star levels and of the
// bosses over all their tries against their mean target, and every level the band or the
// careful check flags. (A median of 8-try rates moves in steps of 12.5 points and hides
// what a few levels do; the pooled rate does not.)
void PrintSummary(const std::map<int, Row>& rows, const Smoothed& smooth, const Options& o) {
    using namespace gt::balance;
    std::fprintf(stderr, "balance: %s bot, win rate by 60 levels (all tries / mean target)\n",
                 o.skill.c_str());
    std::fprintf(stderr, "  levels    star levels     bosses          out of band\n");
    for (int block = 0; block < 12; ++block) {
        Pool star, boss;
        int outside = 0;
        for (int level = block * 60 + 1; level <= block * 60 + 60; ++level) {
            auto it = rows.find(level);
            if (it == rows.end()) continue;
            (KindOf(level) == Kind::Boss ? boss : star).Add(it->second, TargetWinRate(level));
            outside += std::count(smooth.outside.begin(), smooth.outside.end(), level) ? 1 : 0;
        }
        if (!star.levels && !boss.levels) continue;
        std::fprintf(stderr, "  %3d-%-3d   %3.0f %% / %3.0f %%   %3.0f %% / %3.0f %%   %d\n",
                     block * 60 + 1, block * 60 + 60, 100 * star.Rate(), 100 * star.Target(),
                     100 * boss.Rate(), 100 * boss.Target(), outside);
    }
    Pool bosses;
    int raw = 0, levels = 0;
    std::string never;
    for (const auto& [level, row] : rows) {
        if (level <= 0) continue;
        ++levels;
        raw += std::abs(row.WinRate() - TargetWinRate(level)) > kBand + 1e-9 ? 1 : 0;
        if (row.wins == 0) never += " " + std::to_string(level);
        if (KindOf(level) == Kind::Boss) bosses.Add(row, TargetWinRate(level));
    }
    std::fprintf(stderr, "  bosses: %.0f %% (target %.0f %%)\n", 100 * bosses.Rate(),
                 100 * bosses.Target());
    std::fprintf(stderr,
                 "  out of band: %zu of %d levels smoothed over their kind within %d levels; "
                 "%d on their own %d tries\n",
                 smooth.outside.size(), levels, kSmoothing, raw, o.seeds);
    std::fprintf(stderr, "  never won:%s\n", never.empty() ? " none" : never.c_str());
}

uint32_t KindColour(gt::balance::Kind k) {
    switch (k) {
        case gt::balance::Kind::Boss:
            return 0xff7a59ff;
        case gt::balance::Kind::Hard:
            return 0xc58cffff;
        case gt::balance::Kind::Breather:
            return 0x6fe3a8ff;
        default:
            return 0xffd95aff;
    }
}

// A small chart on a surface of our own: for each kind of level its target line and band
// and the measured rate smoothed as the band check reads it, each level's own rate as a
// faint dot, and the share of three-star wins by 30-level stretch.
class Chart {
public:
    Chart() : s_(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)) {
        Fill(0, 0, kW, kH, 0x1b2a49ff);
        if (TTF_Init() == 0) {
            font_ = TTF_OpenFont(GT_SOURCE_ASSETS_DIR "/fonts/DejaVuSans.ttf", 13);
            title_ = TTF_OpenFont(GT_SOURCE_ASSETS_DIR "/fonts/DejaVuSans.ttf", 16);
        }
    }
    ~Chart() {
        if (font_) TTF_CloseFont(font_);
        if (title_) TTF_CloseFont(title_);
        TTF_Quit();
        SDL_FreeSurface(s_);
    }

    void Draw(const std::map<int, Row>& rows, const Smoothed& smooth, const std::string& skill) {
        using namespace gt::balance;
        Text(kLeft, 8, "Win rate by level, " + skill + " bot", 0xffffffff, title_);
        Text(kLeft, 30,
             "thick: measured, smoothed over " + std::to_string(2 * kSmoothing) +
                 " levels of a kind;  thin: target, +-" +
                 std::to_string(static_cast<int>(kBand * 100 + 0.5)) +
                 " points (dotted);  dots: one level's rate",
             0xaab8d8ff, font_);
        const Kind kinds[] = {Kind::Ordinary, Kind::Breather, Kind::Hard, Kind::Boss};
        int lx = kLeft + kPlotW - 330;
        for (Kind k : kinds) {
            Fill(lx, 14, 14, 4, KindColour(k));
            Text(lx + 18, 8, KindName(k), 0xffffffff, font_);
            lx += 84;
        }
        for (int i = 0; i <= 4; ++i) {
            const int y = kTop + kPlotH * i / 4;
            Fill(kLeft, y, kPlotW, 1, 0x3a5080ff);
            Text(6, y - 8, std::to_string(100 - 25 * i) + " %", 0xaab8d8ff, font_);
        }
        // Each kind's target as a thin line with its band's edges dotted, across the map.
        for (Kind k : kinds) {
            for (int level = 1; level <= 720; ++level) {
                if (level % 6 != 0) continue;
                const double t = TargetFor(k, level);
                Blend(X(level), Y(std::min(t + kBand, 1.0)), 2, 1, KindColour(k), 0x90);
                Blend(X(level), Y(std::max(t - kBand, 0.0)), 2, 1, KindColour(k), 0x90);
            }
            Series(
                k, [k](int level) { return TargetFor(k, level); }, KindColour(k), 0x90, 1, true);
        }
        for (const auto& [level, row] : rows) {
            if (level > 0)
                Blend(X(level), Y(row.WinRate()) - 1, 2, 2, KindColour(KindOf(level)), 0x70);
        }
        for (Kind k : kinds) {
            Series(
                k,
                [&](int level) {
                    auto it = smooth.rate.find(level);
                    return it == smooth.rate.end() ? -1.0 : it->second;
                },
                KindColour(k), 0xff, 3, false);
        }
        for (int level : {1, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660, 720})
            Text(X(level) - 8, kTop + kPlotH + 6, std::to_string(level), 0xaab8d8ff, font_);
        Text(kLeft + kPlotW / 2 - 20, kTop + kPlotH + 22, "level", 0xaab8d8ff, font_);

        const int barsTop = kTop + kPlotH + 76;
        Text(kLeft, barsTop - 26, "Stars of the wins, by 30 levels", 0xffffffff, title_);
        const uint32_t starColour[4] = {0, 0x4f6a9aff, 0x8fb8e8ff, 0x8fe3a0ff};
        int sx = kLeft + kPlotW - 250;
        for (int stars = 1; stars <= 3; ++stars) {
            Fill(sx, barsTop - 20, 14, 10, starColour[stars]);
            Text(sx + 18, barsTop - 24, std::to_string(stars) + (stars == 1 ? " star" : " stars"),
                 0xffffffff, font_);
            sx += 84;
        }
        Fill(kLeft, barsTop, kPlotW, kBarsH, 0x24365cff);
        for (int i = 0; i <= 2; ++i) {
            const int y = barsTop + kBarsH * i / 2;
            Fill(kLeft, y, kPlotW, 1, 0x3a5080ff);
            Text(6, y - 8, std::to_string(100 - 50 * i) + " %", 0xaab8d8ff, font_);
        }
        for (int stretch = 0; stretch < 24; ++stretch) {
            int wins = 0, count[4] = {};
            for (int level = stretch * 30 + 1; level <= stretch * 30 + 30; ++level) {
                auto it = rows.find(level);
                if (it == rows.end()) continue;
                wins += it->second.wins;
                for (int stars = 1; stars <= 3; ++stars) count[stars] += it->second.stars[stars];
            }
            if (!wins) continue;
            // From the bottom: three stars, two, one, so the rare ones are easy to read.
            int bottom = barsTop + kBarsH;
            for (int stars = 3; stars >= 1; --stars) {
                const int h = count[stars] * kBarsH / wins;
                Fill(kLeft + stretch * kPlotW / 24 + 2, bottom - h, kPlotW / 24 - 4, h,
                     starColour[stars]);
                bottom -= h;
            }
        }
    }
    bool Save(const std::string& path) { return gt::PngFile::Save(*s_, path); }

private:
    static constexpr int kW = 960, kH = 620, kLeft = 50, kTop = 56, kPlotW = kW - 74, kPlotH = 340,
                         kBarsH = 110;
    static int X(int level) { return kLeft + (level - 1) * kPlotW / 720; }
    static int Y(double rate) { return kTop + static_cast<int>((1 - rate) * kPlotH); }

    // A line through the levels of one kind (every level when `everywhere`).
    template <typename F>
    void Series(gt::balance::Kind k, F rateOf, uint32_t rgba, int alpha, int thickness,
                bool everywhere) {
        int px = -1, py = -1;
        for (int level = 1; level <= 720; ++level) {
            const gt::balance::Kind lk = gt::balance::KindOf(level);
            if (!everywhere && lk != k &&
                !(k == gt::balance::Kind::Ordinary && lk == gt::balance::Kind::Learning))
                continue;
            const double r = rateOf(level);
            if (r < 0) {
                px = -1;
                continue;
            }
            const int x = X(level), y = Y(r);
            if (px >= 0) Line(px, py, x, y, rgba, alpha, thickness);
            px = x;
            py = y;
        }
    }
    void Line(int x0, int y0, int x1, int y1, uint32_t rgba, int alpha, int thickness) {
        const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            Blend(x - thickness / 2, y - thickness / 2, thickness, thickness, rgba, alpha);
        }
    }
    void Fill(int x, int y, int w, int h, uint32_t rgba) {
        const SDL_Rect r{x, y, w, h};
        SDL_FillRect(
            s_, &r,
            SDL_MapRGBA(s_->format, rgba >> 24, (rgba >> 16) & 255, (rgba >> 8) & 255, rgba & 255));
    }
    // Paints over what is there with the given opacity (0..255).
    void Blend(int x, int y, int w, int h, uint32_t rgba, int alpha) {
        for (int py = std::max(y, 0); py < std::min(y + h, kH); ++py) {
            auto* line =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s_->pixels) + py * s_->pitch);
            for (int px = std::max(x, 0); px < std::min(x + w, kW); ++px) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(line[px], s_->format, &r, &g, &b, &a);
                const auto mix = [alpha](int under, int over) {
                    return static_cast<Uint8>(under + (over - under) * alpha / 255);
                };
                line[px] = SDL_MapRGBA(s_->format, mix(r, rgba >> 24), mix(g, (rgba >> 16) & 255),
                                       mix(b, (rgba >> 8) & 255), 255);
            }
        }
    }
    void Text(int x, int y, const std::string& text, uint32_t rgba, TTF_Font* font) {
        if (!font) return;
        const SDL_Color c{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>((rgba >> 16) & 255),
                          static_cast<Uint8>((rgba >> 8) & 255), 255};
        SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
        if (!t) return;
        SDL_Rect at{x, y, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s_, &at);
        SDL_FreeSurface(t);
    }

    SDL_Surface* s_;
    TTF_Font* font_ = nullptr;
    TTF_Font* title_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = Parse(argc, argv);
    if (!o) {
        std::fprintf(stderr,
                     "usage: balance [--levels A-B] [--classic N] [--seeds N] [--first-seed S] "
                     "[--skill careful|casual] "
                     "[--update CSV] [--bosses] "
                     "[--jobs N] [--frames N] [--game PATH] [--csv FILE] [--png FILE]\n");
        return 2;
    }
    if (o->game.empty()) o->game = (fs::path(argv[0]).parent_path() / "gleamtide").string();
    std::map<int, Row> rows;
    if (!o->update.empty() && !ReadCsv(o->update, o->skill, &rows)) return 2;
    const std::vector<Run> runs = PlayAll(*o);
    for (auto& [level, row] : Summarise(runs)) rows[level] = std::move(row);
    const Smoothed smooth = Smooth(rows);
    WriteCsv(o->csv, rows, smooth, *o);
    PrintSummary(rows, smooth, *o);
    Chart chart;
    chart.Draw(rows, smooth, o->skill);
    if (!chart.Save(o->png)) std::fprintf(stderr, "balance: cannot write %s\n", o->png.c_str());
    int failed = 0;
    for (const Run& r : runs) failed += r.outcome == "failed" ? 1 : 0;
    std::fprintf(stderr, "balance: %zu games, %d that did not report; %s and %s written\n",
                 runs.size(), failed, o->csv.c_str(), o->png.c_str());
    return failed > 0 ? 1 : 0;
}
