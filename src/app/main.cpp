// Gleamtide: the window, the main loop and the command line.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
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
