// Gleamtide: the window, the main loop and the command line.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // One heap for every thread: the pictures decoded on the loading threads and let go
    // there (full sizes drawn only smaller) then leave room the main thread reuses, where
    // each thread's own arena would keep it unused for the rest of the run.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    gt::ParseResult parsed = gt::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gleamtide: %s\n\n%s", parsed.error.c_str(), gt::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", gt::Usage().c_str());
        return 0;
    }
    return gt::RunGame(parsed.options);
}
