#pragma once
// Files the game reads by name. Folders are searched in order: the build tree's
// generated assets first, then the source assets (level files, font, settings).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gt {

class Resources {
public:
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    // Full path of "Sprites/gem0.png" under the first root that has it.
    static std::optional<std::string> FindFile(std::string_view relativePath);
    // A text resource: "Maps/12" reads Maps/12.txt. Empty, with an error line, if missing.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> ReadFile(const std::string& path);
};

}  // namespace gt
