/*
 * Remembers the last text in a function-local string and passes it to SDL unless the run is
 * sandboxed.
 */
#include "platform/device/Clipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/device/Application.h"

namespace gt {
namespace {
std::string& Last() {
    static std::string last;
    return last;
}
}  // namespace

bool Clipboard::SetText(const std::string& text) {
    // Stored before the system is asked, so LastText returns this text even when SDL refuses it
    // and SetText answers false.
    Last() = text;
    if (Application::IsSandboxed()) {
        Log::Infof("Clipboard (not touched in a headless run): %zu characters", text.size());
        return true;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Errorf("Could not put the text on the clipboard: %s", SDL_GetError());
        return false;
    }
    Log::Infof("Put %zu characters on the clipboard", text.size());
    return true;
}

const std::string& Clipboard::LastText() {
    return Last();
}

void Clipboard::ResetForTests() {
    Last().clear();
}

}  // namespace gt
