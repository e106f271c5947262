/*
 * Passes a line first to the installed captures and then, unless quiet, to SDL at the matching
 * priority. The printf-style calls build their text with VFormat and join the same path through
 * Emit. The captures form a linked list from gCapture along outer_, which their constructors and
 * destructors keep up.
 */
#include "platform/core/Log.h"

#include <SDL.h>

#include <cstdio>

namespace gt {
namespace {
LogCapture* gCapture = nullptr;
bool gQuiet = false;

enum class Level { Info, Warn, Error };
}  // namespace

void LogCapture::Deliver(std::string_view line) {
    for (LogCapture* c = gCapture; c; c = c->outer_) c->lines_.emplace_back(line);
}

namespace {
void Emit(Level level, std::string_view line) {
    LogCapture::Deliver(line);
    if (gQuiet) return;
    // SDL needs a terminated string, which a string_view does not promise. The "%s" below keeps
    // percent signs in the line from being read as formats.
    std::string text(line);
    switch (level) {
        case Level::Info:
            SDL_Log("%s", text.c_str());
            break;
        case Level::Warn:
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
        case Level::Error:
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str());
            break;
    }
}

// Formats twice: the first pass only measures, the second writes. Measuring works on a copy
// because vsnprintf uses up the va_list it is given. Empty text and a formatting error both give
// an empty string.
std::string VFormat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    // The limit counts the terminator, which lands on the null that std::string keeps behind its
    // last character.
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}
}  // namespace

void Log::Info(std::string_view line) {
    Emit(Level::Info, line);
}
void Log::Warn(std::string_view line) {
    Emit(Level::Warn, line);
}
void Log::Error(std::string_view line) {
    Emit(Level::Error, line);
}
void Log::SetQuiet(bool quiet) {
    gQuiet = quiet;
}

// A macro because va_start has to run inside the variadic function itself; the function's last
// named parameter must be called fmt.
#define GT_LOG_FORMATTED(level)         \
    va_list args;                       \
    va_start(args, fmt);                \
    std::string s = VFormat(fmt, args); \
    va_end(args);                       \
    Emit(level, s)

void Log::Infof(const char* fmt, ...) {
    GT_LOG_FORMATTED(Level::Info);
}
void Log::Warnf(const char* fmt, ...) {
    GT_LOG_FORMATTED(Level::Warn);
}
void Log::Errorf(const char* fmt, ...) {
    GT_LOG_FORMATTED(Level::Error);
}
#undef GT_LOG_FORMATTED

std::string Log::Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = VFormat(fmt, args);
    va_end(args);
    return s;
}

LogCapture::LogCapture() : outer_(gCapture) {
    // The newest capture sits at the head so that Emit can walk all of them.
    gCapture = this;
}

LogCapture::~LogCapture() {
    // Captures are scoped, so they are always removed innermost first.
    if (gCapture == this) gCapture = outer_;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& l : lines_) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(std::string_view exactLine) const {
    int n = 0;
    for (const auto& l : lines_) n += (l == exactLine);
    return n;
}

}  // namespace gt
