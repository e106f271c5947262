/*
 * Keeps settings as trimmed text in one shared map and converts them when asked. Load picks the
 * file and LoadFromText parses it line by line into the map, adding to what is there rather than
 * clearing it first. The typed getters go through Get and return the caller's fallback when a
 * value is missing or does not parse.
 */
#include "platform/res/Settings.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/res/Resources.h"

namespace gt {
namespace {
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Blank text has no first character to cut from, so it returns early.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::map<std::string, std::string>& Settings::Values() {
    static std::map<std::string, std::string> values;
    return values;
}

bool Settings::Load(const std::string& path) {
    std::string file = path;
    if (file.empty()) {
        auto found = Resources::FindFile("settings.ini");
        if (!found) {
            Log::Error("Settings file settings.ini not found; built-in defaults apply");
            return false;
        }
        file = *found;
    }
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Errorf("Settings file %s cannot be read; built-in defaults apply", file.c_str());
        return false;
    }
    return LoadFromText(*text, file);
}

bool Settings::LoadFromText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool clean = true;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string t = Trim(line);
        // A # starts a comment only at the head of a line: "x = 1 # note" stores "1 # note".
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        // A line without = and a line such as "= 5" both end up with an empty key and are reported
        // below.
        const std::string key = eq == std::string::npos ? "" : Trim(t.substr(0, eq));
        if (key.empty()) {
            Log::Errorf("Settings %s line %d is not 'key = value': %s", sourceName.c_str(), lineNo,
                        t.c_str());
            // A bad line makes the result false, but parsing goes on and the good lines are kept.
            clean = false;
            continue;
        }
        // Splits at the first =, so "a = b=c" stores "b=c". A repeated key keeps its last value.
        Values()[key] = Trim(t.substr(eq + 1));
    }
    return clean;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() ? fallback : it->second;
}

int Settings::GetInt(const std::string& key, int fallback) {
    const std::string v = Get(key);
    // A key that is missing and one set to nothing look the same here, and neither logs an error.
    if (v.empty()) return fallback;
    try {
        size_t used = 0;
        int n = std::stoi(v, &used);
        // The whole text must be used up: for "12px" stoi reads 12 but uses 2 of 4 characters, so
        // the fallback is returned. Text without a leading number, or one too large for int,
        // throws and ends the same way.
        if (used == v.size()) return n;
    } catch (...) {
    }
    Log::Errorf("Setting %s = '%s' is not a whole number; using %d", key.c_str(), v.c_str(),
                fallback);
    return fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const std::string v = Get(key);
    // The match is case-sensitive: "True" is logged and gives the fallback.
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    if (!v.empty()) Log::Errorf("Setting %s = '%s' is not true or false", key.c_str(), v.c_str());
    return fallback;
}

void Settings::Set(const std::string& key, const std::string& value) {
    // Stored as given, without the trimming that loaded values get, so a trailing space makes
    // GetInt reject a number.
    Values()[key] = value;
}
void Settings::Clear() {
    Values().clear();
}

}  // namespace gt
