#pragma once
// A headless engine for one test: fixed seed, null renderer and mixer, in-memory store.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"

namespace gt::test {

inline EngineConfig HeadlessConfig() {
    EngineConfig c;
    c.headless = true;
    c.seed = 12345;
    c.quiet = true;
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine so that it outlives the OnDestroy hooks at teardown.
    std::vector<std::string> journal;
    Engine engine{HeadlessConfig()};
    Scene& scene = engine.GetScene();
    Input& input = engine.GetInput();

    void Step(int frames = 1) { engine.RunFrames(frames); }
};

// Records what happens to it, for tests of the lifecycle and the frame order.
class Probe : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    std::string tag = "probe";
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onStart;

    void Note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override {
        Note("start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

}  // namespace gt::test
