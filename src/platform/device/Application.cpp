#include "platform/device/Application.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/res/Settings.h"

namespace gt {
namespace {
struct AppState {
    bool sandboxed = true;
    bool reachable = true;
    std::vector<std::string> opened;
};
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

std::string Application::ProductName() { return Settings::Get("product_name", "Gleamtide"); }
std::string Application::Identifier() { return Settings::Get("app_identifier", "com.gleamtide.game"); }

void Application::OpenURL(const std::string& url) {
    S().opened.push_back(url);
    if (S().sandboxed) {
        Log::Infof("Open URL (not opened in a headless run): %s", url.c_str());
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Errorf("Could not open %s: %s", url.c_str(), SDL_GetError());
    } else {
        Log::Infof("Opened %s", url.c_str());
    }
}

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

// A desktop build has no cheap, honest reachability probe; it assumes the network is
// there unless told otherwise (--offline), as a phone reports its connection state.
bool Application::IsNetworkReachable() { return S().reachable; }

void Application::SetSandboxed(bool sandboxed) { S().sandboxed = sandboxed; }
const std::vector<std::string>& Application::OpenedUrls() { return S().opened; }
void Application::SetNetworkReachable(bool reachable) { S().reachable = reachable; }
void Application::ResetForTests() { S() = AppState{}; }

}  // namespace gt
