#pragma once
// The one diagnostic log: every line goes to SDL_Log (logcat on Android) and, while
// a capture is installed, into a list that tests read.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace gt {

class Log {
public:
    static void Info(std::string_view line);
    static void Warn(std::string_view line);
    static void Error(std::string_view line);
    // printf-style convenience; the formatted text is logged as one Info line.
    static void Infof(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Warnf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static void Errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    static std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
    // When quiet, lines still reach a capture but not SDL_Log (keeps test output readable).
    static void SetQuiet(bool quiet);
};

// Records every line logged during its lifetime. Captures nest; the innermost sees all.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;   // any line containing text
    int Count(std::string_view exactLine) const;  // lines equal to exactLine
    void Clear() { lines_.clear(); }

    static void Deliver(std::string_view line);  // hands a logged line to every capture

private:
    friend class Log;

    std::vector<std::string> lines_;
    LogCapture* outer_;
};

}  // namespace gt
