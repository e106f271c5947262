#pragma once
// Makes the text of every level file: an outline from the shape book, layered cells, locks and
// ice laid out by patterns, and the boss line on boss levels, with difficulty rising along the
// map. Each candidate is run through the level rules and redrawn until it keeps all of them,
// so whatever this returns already passes the level checker. Same seed, same files.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gt {

class LevelGenerator {
public:
    // The seed of the committed map.
    static constexpr uint64_t kMapSeed = 20240611;
    // No trim moves a level further than this from its target, per mille either way.
    static constexpr int kMaxTrim = 500;

    // flatDifficulty 0..1000 makes every star level at that difficulty and every boss (but
    // level 2) at full health, to measure the bot against one setting; -1 follows the curve.
    explicit LevelGenerator(uint64_t seed, int flatDifficulty = -1)
        : seed_(seed), flat_(flatDifficulty) {}

    // Level n (1..720); call in order, since a level avoids its predecessor's shape. Returns
    // an empty text, with the last candidate's problems in `problems`, if none passed.
    std::string Level(int n, std::vector<std::string>& problems);
    // The classic board: every cell plain.
    static std::string Classic();

    // The casual bot's target win rate on level n, per mille (tools/balance/Target.h).
    static int TargetWin(int n);
    // How hard star level n is made, 0..1000: the setting at which the casual bot wins as
    // often as the target says (with the level's trim), read off the curve measured with
    // the balancer.
    int Difficulty(int n) const;

    // Trims, per mille of win rate by level: a level is made as if its target were this much
    // higher (easier) or lower, because the balancer measured it off its target. A trim
    // changes how many layers, obstacles and how deep (or a boss's health), never the
    // level's outline or where things are placed.
    void SetTrims(std::map<int, int> trims) { trims_ = std::move(trims); }
    int Trim(int n) const;
    // The committed trims file (tools/levelgen/trims.txt).
    static std::string TrimsPath();
    // Reads a trims file (comment lines start with '#', the others are "level trim"); a
    // missing file has no trims. False, with the bad line in `error`, on anything else.
    static bool ReadTrims(const std::string& path, std::map<int, int>* trims, std::string* error);
    // The win rate level n is made for: its target and its trim.
    int TunedWin(int n) const;

    // One step easier for a level the careful bot could not win.
    static constexpr int kEaseStep = 100;

private:
    uint64_t seed_;
    int flat_ = -1;
    std::string lastShape_;
    std::map<int, int> trims_;
};

}  // namespace gt
