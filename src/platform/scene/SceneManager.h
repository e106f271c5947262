#pragma once
// Scenes by name. A builder fills the (emptied) scene with its objects; a load asked
// for during a frame happens at the start of the next one, keeping persistent objects.
#include <functional>
#include <string>
#include <vector>

namespace gt {

class Scene;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // Unknown names are refused with a log line and change nothing.
    static bool LoadScene(const std::string& name);
    static const std::string& ActiveSceneName();
    static bool HasPendingLoad();

    // Engine side: replace the scene if a load is pending.
    static void ApplyPendingLoad(Scene& scene);
    static void LoadNow(Scene& scene, const std::string& name);
    static void ResetState();
};

}  // namespace gt
