#include "platform/core/Wired.h"

#include <cassert>
#include <set>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace gt {

void ReportUnwired(const char* what, const std::source_location& where) {
    static std::set<std::pair<std::string, unsigned>> reported;
    if (!reported.emplace(where.file_name(), where.line()).second) return;
    Log::Errorf("%s is missing at %s:%u (%s): the scene did not wire it", what, where.file_name(),
                where.line(), where.function_name());
    assert(!"a reference the scene must wire is missing: see the log line above");
}

}  // namespace gt
