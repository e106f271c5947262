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
    std::string userData;
};
AppState& S() {
    static AppState s;
    return s;
}
}  // namespace

std::string Application::ProductName() {
    return Settings::Get("product_name", "Gleamtide");
}
std::string Application::Identifier() {
    return Settings::Get("app_identifier", "com.gleamtide.game");
}

bool Application::IsSettingsAddress(const std::string& url) {
    if (url.empty()) return false;
    return url == Settings::Get("privacy_url") || url == Settings::Get("more_games_url") ||
           url == StoreLink() || url == StoreWebPage();
}

std::string Application::StoreLink() {
    return kStoreScheme + Identifier();
}

std::string Application::StoreWebPage() {
    return Settings::Get("store_web_url", "https://play.google.com") +
           "/store/apps/details?id=" + Identifier();
}

std::string Application::DesktopAddress(const std::string& url) {
    // A desktop has no handler for store links; the store's web page shows the same app.
    return url == StoreLink() ? StoreWebPage() : url;
}

void Application::OpenURL(const std::string& url) {
    if (!IsSettingsAddress(url)) {
        Log::Errorf("Not opening %s: only the addresses in the settings are opened", url.c_str());
        return;
    }
    S().opened.push_back(url);
    if (S().sandboxed) {
        Log::Infof("Open URL (not opened in a headless run): %s", url.c_str());
        return;
    }
    const std::string address = DesktopAddress(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Errorf("Could not open %s: %s", address.c_str(), SDL_GetError());
    } else {
        Log::Infof("Opened %s", address.c_str());
    }
}

void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}

// A desktop build has no cheap, honest reachability probe; it assumes the network is
// there unless told otherwise (--offline), as a phone reports its connection state.
bool Application::IsNetworkReachable() {
    return S().reachable;
}

void Application::SetSandboxed(bool sandboxed) {
    S().sandboxed = sandboxed;
}
bool Application::IsSandboxed() {
    return S().sandboxed;
}
void Application::SetUserDataFolder(const std::string& folder) {
    S().userData = folder;
}
const std::string& Application::UserDataFolder() {
    return S().userData;
}
const std::vector<std::string>& Application::OpenedUrls() {
    return S().opened;
}
void Application::SetNetworkReachable(bool reachable) {
    S().reachable = reachable;
}
void Application::ResetForTests() {
    S() = AppState{};
}

}  // namespace gt
