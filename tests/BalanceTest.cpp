// The level balancer's own logic: the games it starts, what it reads from their RESULT lines
// and the row it writes for each level.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace gt {
namespace {

namespace fs = std::filesystem;

fs::path TempDir() {
    const fs::path dir =
        fs::path(testing::TempDir()) / ("gleamtide-balance-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

// Runs the balancer with its output files in `dir`; its exit code.
int RunBalance(const fs::path& dir, const std::string& args) {
    const std::string cmd = std::string(GT_BALANCE_EXECUTABLE) + " " + args + " --csv " +
                            (dir / "out.csv").string() + " --png " + (dir / "out.png").string() +
                            " 2>" + (dir / "log.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The CSV's rows by their first field, each as the text after it.
std::map<std::string, std::string> Rows(const fs::path& csv) {
    std::map<std::string, std::string> rows;
    std::ifstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        rows[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return rows;
}

// A stand-in game that plays nothing: it answers for the level and seed it is given
// (arguments: --headless --autoplay --report --skill S --level N --seed K ...). Level 4 is
// won on every seed with seed-dependent figures, boss level 3 is lost with the boss's
// health left, and a classic stage ends without a report, as a crashed game would.
fs::path FakeGame(const fs::path& dir) {
    const fs::path script = dir / "fake-game.sh";
    std::ofstream(script) << R"SH(#!/bin/sh
board=$6 level=$7 seed=$9
[ "$board" = --classic ] && exit 1
if [ "$level" = 4 ]; then
  echo "RESULT outcome=won seconds_left=$((seed * 10)) score=$((seed * 1000)) stars=$seed reshuffles=$((seed - 1)) moves=$((20 + seed)) boss_health=0"
else
  echo "RESULT outcome=lost seconds_left=0 score=$((seed * 500)) stars=0 reshuffles=0 moves=$((30 + seed)) boss_health=$((50 + seed))"
fi
)SH";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(BalanceTest, WritesOneRowPerLevelFromTheGamesResults) {
    const fs::path dir = TempDir();
    const fs::path game = FakeGame(dir);
    EXPECT_EQ(RunBalance(dir, "--game " + game.string() +
                                  " --levels 3-4 --classic 1 --seeds 3 --jobs 2 --skill casual"),
              1)
        << "a game that did not report fails the run";
    const auto rows = Rows(dir / "out.csv");
    ASSERT_EQ(rows.size(), 3u);
    // kind, skill, wins, runs, target, median seconds left, median score, 1/2/3 stars, mean
    // reshuffles, median moves, median boss health on a loss, curve, smoothed rate.
    EXPECT_EQ(rows.at("4"), "star,casual,3,3,0.97,20,2000,1,1,1,1.00,22,0,learning,0.50");
    EXPECT_EQ(rows.at("3"), "boss,casual,0,3,0.97,0,1000,0,0,0,0.00,32,52,learning,0.50");
    EXPECT_EQ(rows.at("classic1"), "classic,casual,0,3,0.00,0,0,0,0,0,0.00,0,0,,0.00");
    EXPECT_GT(fs::file_size(dir / "out.png"), 1000u);
    std::ifstream log(dir / "log.txt");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("9 games, 3 that did not report"), std::string::npos) << text;
    EXPECT_NE(text.find("never won: 3"), std::string::npos) << text;

    // Replaying one level into the report replaces its row and keeps the others.
    EXPECT_EQ(
        RunBalance(dir, "--game " + game.string() + " --update " + (dir / "out.csv").string() +
                            " --levels 4-4 --classic 0 --seeds 1 --skill casual"),
        0);
    const auto updated = Rows(dir / "out.csv");
    ASSERT_EQ(updated.size(), 3u);
    EXPECT_EQ(updated.at("4"), "star,casual,1,1,0.97,10,1000,1,0,0,0.00,21,0,learning,0.25");
    EXPECT_EQ(updated.at("3"), "boss,casual,0,3,0.97,0,1000,0,0,0,0.00,32,52,learning,0.25");
    EXPECT_EQ(updated.at("classic1"), rows.at("classic1"));
    EXPECT_EQ(
        RunBalance(dir, "--game " + game.string() + " --update " + (dir / "out.csv").string() +
                            " --levels 4-4 --classic 0 --seeds 1 --skill careful"),
        2)
        << "a report of the other skill is refused";
}

// Other seeds than the ones the levels were tuned on: --first-seed 5 with 3 seeds plays
// seeds 5, 6 and 7 (the stand-in game's figures grow with the seed).
TEST(BalanceTest, PlaysTheSeedsFromTheFirstOneAsked) {
    const fs::path dir = TempDir();
    const fs::path game = FakeGame(dir);
    ASSERT_EQ(RunBalance(dir, "--game " + game.string() +
                                  " --levels 4-4 --classic 0 --seeds 3 --first-seed 5 --jobs 2"),
              0);
    const auto rows = Rows(dir / "out.csv");
    ASSERT_EQ(rows.size(), 1u);
    // Seconds left 50/60/70, scores 5000..7000, three stars each, reshuffles 4..6, moves 25..27.
    EXPECT_EQ(rows.at("4"), "star,casual,3,3,0.97,60,6000,0,0,3,5.00,26,0,learning,1.00");
}

// The real game's report line, read by the real balancer: level 1 is won by the careful bot.
TEST(BalanceTest, ReadsTheGamesOwnReport) {
    const fs::path dir = TempDir();
    ASSERT_EQ(RunBalance(dir, "--levels 1-1 --classic 0 --seeds 1 --jobs 1 --skill careful"), 0);
    const auto rows = Rows(dir / "out.csv");
    ASSERT_EQ(rows.count("1"), 1u);
    std::istringstream fields(rows.at("1"));
    std::string kind, skill, wins, runs, target, seconds;
    std::getline(fields, kind, ',');
    std::getline(fields, skill, ',');
    std::getline(fields, wins, ',');
    std::getline(fields, runs, ',');
    std::getline(fields, target, ',');
    std::getline(fields, seconds, ',');
    EXPECT_EQ(kind + "," + skill + "," + wins + "," + runs, "star,careful,1,1");
    EXPECT_GT(std::stoi(seconds), 0) << rows.at("1");
}

}  // namespace
}  // namespace gt
