/*
 * Parses the text of a level file into a LevelText. CutTokens splits the text at tabs and line
 * feeds, then each token is trimmed and read as a number; the first bad one ends the parse with a
 * logged error and no result. The token count is checked only after that, and then the grid is
 * filled from the front of the token list and the boss values from its end.
 */
#include "board/LevelText.h"

#include <string_view>

#include "platform/core/Log.h"

namespace gt {
namespace {

struct RawToken {
    std::string_view text;
    int line;           // 1-based, for the log line
    int field;          // 1-based position within its line
    bool afterNewline;  // the separator before it was a line feed
};

std::vector<RawToken> CutTokens(std::string_view text) {
    std::vector<RawToken> out;
    int line = 1;
    int field = 1;
    bool afterNewline = false;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\t' && text[i] != '\n') continue;
        out.push_back({text.substr(start, i - start), line, field, afterNewline});
        if (i < text.size()) {
            afterNewline = text[i] == '\n';
            if (afterNewline) {
                ++line;
                field = 1;
            } else {
                ++field;
            }
        }
        start = i + 1;
    }
    return out;
}

// Tab and line feed are absent because CutTokens has already cut at them.
bool IsBlank(char c) {
    return c == ' ' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Nine digits keep every value inside an int.
std::optional<int> ReadWholeNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Shows a bad token without letting control characters or a huge blob into the log.
std::string Shown(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 16)) out += (c >= 32 && c < 127) ? c : '?';
    if (s.size() > 16) out += "...";
    return out;
}

// A line feed closing a boss board is the usual way to get an empty token there; the useful
// message then says what the board lacks.
std::string BlankTokenFault(const RawToken& t, size_t index, size_t count, bool boss) {
    // ParseLevelText stops at the first bad token, so index is also the number of good tokens
    // before this one. After 63 grid codes and a line feed, index is 63 and the second message
    // applies. After 66 tokens it is the third, with t.line - 1 because the line feed sits at the
    // end of the line before.
    if (boss && index + 1 == count && t.afterNewline) {
        if (index < static_cast<size_t>(LevelText::kGridTokens)) {
            return Log::Format(" has %zu grid codes; the board needs %d", index,
                               LevelText::kGridTokens);
        }
        if (index < static_cast<size_t>(LevelText::kBossTokens)) {
            return Log::Format(
                " is a boss board without its health, time and boss number "
                "(%zu tokens, %d needed)",
                index, LevelText::kBossTokens);
        }
        return Log::Format(
            ": line feed after the boss values (line %d); a boss board must end "
            "with its boss number",
            t.line - 1);
    }
    return Log::Format(": empty token at line %d, field %d (two separators in a row)", t.line,
                       t.field);
}

}  // namespace

std::optional<LevelText> ParseLevelText(const std::string& text, const std::string& fileName,
                                        bool needsBossValues) {
    const char* name = fileName.c_str();
    if (text.find_first_not_of(" \t\n\r\v\f") == std::string::npos) {
        Log::Errorf("Level file %s is empty", name);
        return std::nullopt;
    }
    std::vector<RawToken> raw = CutTokens(text);
    // Only one token is dropped, so a second line feed at the end still leaves an empty token and
    // the file is refused.
    if (!needsBossValues && raw.size() > 1 && raw.back().afterNewline &&
        Trim(raw.back().text).empty()) {
        raw.pop_back();  // the single line feed that ends an ordinary board
    }

    LevelText level;
    level.tokens.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const RawToken& t = raw[i];
        std::string_view digits = Trim(t.text);
        if (digits.empty()) {
            Log::Error("Level file " + fileName +
                       BlankTokenFault(t, i, raw.size(), needsBossValues));
            return std::nullopt;
        }
        std::optional<int> value = ReadWholeNumber(digits);
        if (!value) {
            Log::Errorf("Level file %s: \"%s\" at line %d, field %d is not a whole number", name,
                        Shown(digits).c_str(), t.line, t.field);
            return std::nullopt;
        }
        level.tokens.push_back(*value);
    }

    const int n = static_cast<int>(level.tokens.size());
    if (n < LevelText::kGridTokens) {
        Log::Errorf("Level file %s has %d grid codes; the board needs %d", name, n,
                    LevelText::kGridTokens);
        return std::nullopt;
    }
    if (needsBossValues && n < LevelText::kBossTokens) {
        Log::Errorf(
            "Level file %s is a boss board without its health, time and boss number "
            "(%d tokens, %d needed)",
            name, n, LevelText::kBossTokens);
        return std::nullopt;
    }

    for (int y = 0; y < LevelText::kRows; ++y) {
        for (int x = 0; x < LevelText::kColumns; ++x) {
            // Cell (0,8) takes token 0 and cell (6,0) takes token 7 * 8 + 6 = 62, the last of the
            // grid.
            level.map[x][y] = level.tokens[LevelText::kColumns * (LevelText::kRows - 1 - y) + x];
        }
    }
    // An ordinary board with 66 or more tokens gets these values too. They are counted from the
    // end: with 68 tokens they are tokens 65, 66 and 67.
    if (n >= LevelText::kBossTokens) {
        level.hasBossValues = true;
        level.bossPower = level.tokens[n - 3];
        level.timer = level.tokens[n - 2];
        level.bNumber = level.tokens[n - 1];
    }
    return level;
}

bool IsBossLevelNumber(int levelNumber) {
    // The test for 3 or more keeps out 0, which the remainder test alone would accept though it
    // stands for the classic board.
    return levelNumber == 2 || (levelNumber >= 3 && levelNumber % 3 == 0);
}

}  // namespace gt
