/*
 * Checks web addresses before they are opened and holds the device facts that headless runs and
 * tests set. OpenURL and OpenAdURL follow the same path: check the address, record it, stop when
 * sandboxed, then hand it to SDL. OpenURL demands an exact match with an address built from the
 * settings, while OpenAdURL accepts a well-formed web address. One function-local state object
 * backs the flags, the opened list and the user data folder, with no lock around it.
 */
#include "platform/device/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/res/Settings.h"

namespace gt {
namespace {
struct AppState {
    // Sandboxed is the starting state, so nothing reaches the browser until SetSandboxed(false) is
    // called.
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
    // Refused first, so a setting that reads as empty cannot make an empty address match.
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
    // Recorded as the game asked for it, before a store link is rewritten and before SDL can fail,
    // so the list holds requests rather than pages that opened.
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

bool Application::IsAdWebAddress(const std::string& url) {
    constexpr size_t kLongest = 2048;
    if (url.size() > kLongest) return false;
    size_t host = 0;
    for (const char* scheme : {"http://", "https://"}) {
        const std::string s(scheme);
        if (url.size() > s.size() &&
            std::equal(s.begin(), s.end(), url.begin(), [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            host = s.size();
        }
    }
    if (host == 0) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // Compared unsigned, so UTF-8 bytes of 0x80 and above also refuse the address.
        if (c <= 0x20 || c >= 0x7f || ch == '"' || ch == '\'' || ch == '\\' || ch == '`' ||
            ch == '<' || ch == '>')
            return false;
    }
    // A host name (letters, digits, dots, hyphens; a port after it) ends where the path,
    // query or fragment begins. No user part: "http://good@evil" is not opened.
    const size_t end = url.find_first_of("/?#", host);
    const std::string authority = url.substr(host, end == std::string::npos ? end : end - host);
    const size_t colon = authority.find(':');
    const std::string name = authority.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    for (char ch : name) {
        // An "@" fails here, or in the digit check when it follows the colon.
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') return false;
    }
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char ch : port) {
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        }
    }
    return true;
}

void Application::OpenAdURL(const std::string& url) {
    if (!IsAdWebAddress(url)) {
        // The address is outside input: what is logged of it cannot start a line of its own.
        std::string shown;
        // At most 200 bytes are logged; line breaks, other control bytes and non-ASCII bytes each
        // become "?".
        for (char ch : url.substr(0, 200)) {
            const auto c = static_cast<unsigned char>(ch);
            shown += c < 0x20 || c >= 0x7f ? '?' : ch;
        }
        Log::Errorf(
            "Not opening the ad's address \"%s\": only http and https web addresses are "
            "opened",
            shown.c_str());
        return;
    }
    S().opened.push_back(url);
    if (S().sandboxed) {
        Log::Infof("Open ad URL (not opened in a headless run): %s", url.c_str());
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
    // Assigning a fresh state also empties the user data folder and turns the sandbox back on.
    S() = AppState{};
}

}  // namespace gt
