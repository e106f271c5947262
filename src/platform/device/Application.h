#pragma once
// What the game asks of the device: its name and identifier, opening a web address,
// quitting, whether the network is reachable. On the desktop a URL opens in the
// browser; in headless runs it is only recorded, so tests can read what was opened.
#include <string>
#include <vector>

namespace gt {

class Application {
public:
    static std::string ProductName();  // setting "product_name", default "Gleamtide"
    static std::string Identifier();   // setting "app_identifier"
    static void OpenURL(const std::string& url);
    static void Quit();
    static bool IsNetworkReachable();

    // Headless runs open nothing; every call lands here instead.
    static void SetSandboxed(bool sandboxed);
    static const std::vector<std::string>& OpenedUrls();
    static void SetNetworkReachable(bool reachable);  // tests and --offline
    static void ResetForTests();
};

}  // namespace gt
