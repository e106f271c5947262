#pragma once
// What the game asks of the device: its name and identifier, opening a web address,
// quitting, whether the network is reachable. Only the addresses that the settings name
// are opened (the policy, more games, and this app's store page); on the desktop they open
// in the browser, a store link as the store's web page. An ad's address comes from the ad
// network instead and has a path of its own, OpenAdURL, which opens plain web addresses
// only. Headless runs only record what they would open.
#include <string>
#include <vector>

namespace gt {

class Application {
public:
    static std::string ProductName();  // setting "product_name", default "Gleamtide"
    static std::string Identifier();   // setting "app_identifier"
    static void OpenURL(const std::string& url);
    static constexpr const char* kStoreScheme = "market://details?id=";
    // "market://details?id=" and the identifier, and its page on the store's web site.
    static std::string StoreLink();
    static std::string StoreWebPage();
    static bool IsSettingsAddress(const std::string& url);
    // The page behind a tapped ad. The address is the network's, not ours: only an http or
    // https address with a host, in printable ASCII without spaces, quotes or backslashes,
    // is opened (as the browser's one argument, never through a shell); anything else is
    // refused with an error line.
    static void OpenAdURL(const std::string& url);
    static bool IsAdWebAddress(const std::string& url);
    // What a desktop opens for `url`.
    static std::string DesktopAddress(const std::string& url);
    static void Quit();
    static bool IsNetworkReachable();

    // Headless runs open nothing and leave the clipboard alone; every call lands here instead.
    static void SetSandboxed(bool sandboxed);
    static bool IsSandboxed();
    // The player's own folder of this game (where the progress is kept); empty when there
    // is none. Files the game hands the player (a shared picture) are saved under it.
    static void SetUserDataFolder(const std::string& folder);
    static const std::string& UserDataFolder();
    static const std::vector<std::string>& OpenedUrls();
    static void SetNetworkReachable(bool reachable);  // tests and --offline
    static void ResetForTests();
};

}  // namespace gt
