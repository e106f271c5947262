#pragma once
// Makes the text of every level file: an outline from the shape book, layered cells, locks and
// ice laid out by patterns, and the boss line on boss levels, with difficulty rising along the
// map. Each candidate is run through the level rules and redrawn until it keeps all of them,
// so whatever this returns already passes the level checker. Same seed, same files.
#include <cstdint>
#include <string>
#include <vector>

namespace gt {

class LevelGenerator {
public:
    explicit LevelGenerator(uint64_t seed) : seed_(seed) {}

    // Level n (1..720); call in order, since a level avoids its predecessor's shape. Returns
    // an empty text, with the last candidate's problems in `problems`, if none passed.
    std::string Level(int n, std::vector<std::string>& problems);
    // The classic board: every cell plain.
    static std::string Classic();

    // How hard level n is meant to be, 0..1000: rising along the map with a small rise and
    // fall within every ten levels, so a hard level is followed by easier ones.
    static int Pressure(int n);

private:
    uint64_t seed_;
    std::string lastShape_;
};

}  // namespace gt
