/*
 * Runs template builders on fresh root objects and keeps the named templates in a static map.
 * Instantiate needs both a builder and a current scene, and brackets the build so that nested
 * copies wake together with the outermost tree.
 */
#include "platform/scene/Template.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
std::unordered_map<std::string, Template>& Library() {
    static std::unordered_map<std::string, Template> lib;
    return lib;
}
}  // namespace

SceneObject* Template::Instantiate(SceneObject* parent) const {
    Scene* scene = Scene::Current();
    if (!build_ || !scene) {
        Log::Errorf("Cannot instantiate template '%s': %s", name_.c_str(),
                    scene ? "it is empty" : "no scene is running");
        return nullptr;
    }
    scene->BeginConstruction();
    SceneObject* root = scene->CreateObject(name_, parent);
    build_(*root);
    scene->EndConstruction();
    return root;
}

void TemplateLibrary::Register(Template t) {
    // Copied out first because the template is moved from below. A later template with the same
    // name replaces the earlier one.
    std::string name = t.Name();
    Library()[name] = std::move(t);
}

Template TemplateLibrary::Find(std::string_view name) {
    auto it = Library().find(std::string(name));
    if (it == Library().end()) {
        Log::Errorf("Unknown template '%.*s'", static_cast<int>(name.size()), name.data());
        return {};
    }
    // Returned as a copy, so a template that game code has kept goes on working after Clear.
    return it->second;
}

bool TemplateLibrary::Has(std::string_view name) {
    return Library().count(std::string(name)) > 0;
}

void TemplateLibrary::Clear() {
    Library().clear();
}

}  // namespace gt
