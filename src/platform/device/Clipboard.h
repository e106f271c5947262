#pragma once
// The system clipboard. Headless runs are sandboxed like the rest of the device: they
// leave the player's clipboard alone and only record what would have been put there.
#include <string>

namespace gt {

class Clipboard {
public:
    // Puts `text` on the clipboard; false (with a log line) when the system refused it.
    static bool SetText(const std::string& text);
    // The last text this run put there (or would have, when sandboxed).
    static const std::string& LastText();
    static void ResetForTests();
};

}  // namespace gt
