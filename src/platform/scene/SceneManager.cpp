/*
 * Keeps scene builders by name in one static State and swaps scenes in two steps. LoadScene only
 * records a known name; ApplyPendingLoad later takes it, and LoadNow empties the scene and runs
 * the builder. A second LoadScene before the swap replaces the first.
 */
#include "platform/scene/SceneManager.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
struct State {
    std::map<std::string, SceneManager::Builder> builders;
    std::string active;
    std::string pending;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::Has(const std::string& name) {
    return S().builders.count(name) > 0;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (const auto& [name, b] : S().builders) out.push_back(name);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log::Errorf("Unknown scene '%s'", name.c_str());
        return false;
    }
    S().pending = name;
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return S().active;
}
bool SceneManager::HasPendingLoad() {
    return !S().pending.empty();
}

void SceneManager::ApplyPendingLoad(Scene& scene) {
    if (S().pending.empty()) return;
    std::string name = std::move(S().pending);
    // Cleared before the builder runs, so a LoadScene called from inside the builder stays pending
    // instead of being wiped.
    S().pending.clear();
    LoadNow(scene, name);
}

void SceneManager::LoadNow(Scene& scene, const std::string& name) {
    auto it = S().builders.find(name);
    // Checked before anything is unloaded, so an unknown name leaves the running scene as it is.
    if (it == S().builders.end()) {
        Log::Errorf("Unknown scene '%s'", name.c_str());
        return;
    }
    scene.UnloadNonPersistent();
    // Must come before the builder, whose newly registered templates would otherwise be wiped.
    TemplateLibrary::Clear();
    // A scene is laid out for the screen it starts on; a window resized under it is
    // letterboxed until the next scene.
    Screen::AdoptWindowShape();
    S().active = name;
    scene.BeginConstruction();
    it->second(scene);
    scene.EndConstruction();
}

void SceneManager::ResetState() {
    S().active.clear();
    S().pending.clear();
}

}  // namespace gt
