/*
 * Remembers reported places as file and line pairs in a static set; a known place returns before
 * both the log line and the assert.
 */
#include "platform/core/Wired.h"

#include <cassert>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace gt {

void ReportUnwired(const char* what, const char* file, int line) {
    static std::set<std::pair<std::string, int>> reported;
    if (!reported.emplace(file, line).second) return;
    Log::Errorf("%s is missing at %s:%d: the scene did not wire it", what, file, line);
    // A string literal is never null, so its negation is false and the assert shows the text.
    assert(!"a reference the scene must wire is missing: see the log line above");
}

}  // namespace gt
