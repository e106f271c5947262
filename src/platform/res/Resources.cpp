/*
 * Finds files by trying a list of root folders in order and reads them whole into strings.
 * LoadText joins the two steps and logs what failed; FindFile and ReadFile report failure only
 * through an empty optional, leaving the message to the caller.
 */
#include "platform/res/Resources.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace gt {
namespace {
std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    // An installed game keeps its assets beside the executable.
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        // SDL hands over ownership of this string, so it is freed once copied.
        SDL_free(base);
        if (std::filesystem::is_directory(beside)) roots.push_back(beside);
    }
    roots.emplace_back(GT_BUILD_ASSETS_DIR);
    roots.emplace_back(GT_SOURCE_ASSETS_DIR);
    return roots;
}
std::vector<std::string>& RootList() {
    // Built on first use, then shared by lookups and SetRoots, which replaces the whole list.
    static std::vector<std::string> roots = DefaultRoots();
    return roots;
}
}  // namespace

void Resources::SetRoots(std::vector<std::string> roots) {
    RootList() = std::move(roots);
}
const std::vector<std::string>& Resources::Roots() {
    return RootList();
}

std::optional<std::string> Resources::FindFile(std::string_view relativePath) {
    for (const auto& root : RootList()) {
        std::filesystem::path p = std::filesystem::path(root) / relativePath;
        std::error_code ec;
        // With the error code, a failed check does not throw; the root counts as not having the
        // file.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, so Windows line ends reach the caller.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::string rel = std::string(name) + ".txt";
    if (auto path = FindFile(rel)) {
        // Only the first match is tried: if it cannot be read, later roots are not searched.
        if (auto text = ReadFile(*path)) return text;
        Log::Errorf("Text resource '%s' could not be read from %s", rel.c_str(), path->c_str());
        return std::nullopt;
    }
    Log::Errorf("Missing text resource '%s'", rel.c_str());
    return std::nullopt;
}

}  // namespace gt
