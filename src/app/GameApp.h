#pragma once
#include "app/CommandLine.h"

namespace gt {
// Sets the engine up from the command line and runs it, in a window or headless.
// Returns the process exit code.
int RunGame(const CommandLine& options);
}  // namespace gt
