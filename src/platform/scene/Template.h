#pragma once
// A template is a named factory for an object tree. Scene builders register them;
// game code keeps them in fields and makes independent copies with Instantiate.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gt {

class SceneObject;

class Template {
public:
    using Build = std::function<void(SceneObject& root)>;
    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& Name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }

    // A new copy under `parent` (a root when null). The copy's behaviours wake once
    // the whole tree is built. Null, with a log line, for an empty template.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

private:
    std::string name_;
    Build build_;
};

// The templates of the scene being played; cleared when a scene is replaced.
class TemplateLibrary {
public:
    static void Register(Template t);
    // The named template, or an empty one with an error log line.
    static Template Find(std::string_view name);
    static bool Has(std::string_view name);
    static void Clear();
};

}  // namespace gt
