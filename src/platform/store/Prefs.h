#pragma once
// Game-side access to the engine's key-value store: absent keys read 0 or "".
// Every change is committed by the frame loop at the end of the frame.
#include <string>

namespace gt {

class Prefs {
public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes now rather than at the end of the frame (before a risky moment).
    static void Save();
};

}  // namespace gt
