#pragma once
// Values the game is configured with rather than built with (product name, store
// and web addresses, ad unit identifiers, the ads switch): assets/settings.ini,
// `key = value` lines, `#` comments. Nothing secret belongs in the code.
#include <map>
#include <string>

namespace gt {

class Settings {
public:
    // Reads the settings file found through Resources (or `path` when given).
    // Malformed lines are logged with their line number and skipped.
    static bool Load(const std::string& path = "");
    static bool LoadFromText(const std::string& text, const std::string& sourceName);
    static std::string Get(const std::string& key, const std::string& fallback = "");
    static int GetInt(const std::string& key, int fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static void Set(const std::string& key, const std::string& value);  // tests, flags
    static void Clear();

private:
    static std::map<std::string, std::string>& Values();
};

}  // namespace gt
