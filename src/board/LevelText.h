#pragma once
// The level file reader: turns the text of "Maps/<name>" into the 7 x 9 grid of cell codes
// and, on boss boards, the boss's health, the level time and the boss number. A file it
// cannot read is refused with one error line naming the file and the fault; the caller
// then decides what to play instead.
//
// The text is cut at every tab and every line feed. Each token is a decimal whole number
// (digits only) with optional white space around it, so carriage returns before the line
// feeds read the same as plain line feeds. Tokens 0..62 are the grid, top row first:
// token 7 * (8 - y) + x is cell (x, y). On a boss board the last three tokens are health,
// time and boss number, whatever lies between them and the grid.
//
// Decisions where the format leaves room:
// - Every token must be a whole number, also those after the grid that the game never
//   reads: a stray word there means the file was damaged or badly edited.
// - An ordinary board may end with one line feed (editors add it). It leaves an empty last
//   token, which is dropped. A boss board may not: its last three tokens must be the
//   values, so a line feed after them is refused as an empty token.
// - Negative numbers, signs and numbers of more than nine digits are not whole numbers
//   here; no cell code or boss value needs them.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace gt {

struct LevelText {
    static constexpr int kColumns = 7;
    static constexpr int kRows = 9;
    static constexpr int kGridTokens = kColumns * kRows;
    static constexpr int kBossTokens = kGridTokens + 3;

    using Grid = std::array<std::array<int, kRows>, kColumns>;

    Grid map{};               // [x][y]: x 0 left .. 6 right, y 0 bottom .. 8 top
    std::vector<int> tokens;  // every token of the file in order (a dropped final one left out)
    // True when the file holds at least three tokens after the grid; the values are then
    // its last three tokens. Always true for a board read with needsBossValues.
    bool hasBossValues = false;
    int bossPower = 0;  // boss health
    int timer = 0;      // level time, seconds
    int bNumber = 0;    // boss number
};

// Reads one level file's text. fileName only names the file in the log line.
// needsBossValues: the board is a boss board whose last three tokens must be its values.
std::optional<LevelText> ParseLevelText(const std::string& text, const std::string& fileName,
                                        bool needsBossValues);

// Level 2 and every level whose number is a multiple of 3 are boss levels (n >= 1).
bool IsBossLevelNumber(int levelNumber);

}  // namespace gt
