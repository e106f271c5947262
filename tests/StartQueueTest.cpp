// Behaviours waiting to start are only looked at again when something was switched on,
// so every way of switching one on must still start it in the next frame.
#include <functional>
#include <string>

#include "EngineFixture.h"

namespace gt::test {
namespace {

class StartQueueTest : public EngineTest {};

TEST_F(StartQueueTest, AWaitingBehaviourStartsTheFrameAfterAnyWayOfSwitchingItOn) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&self, SceneObject&parent, SceneObject&other, Probe&p)> off,
            on;
    };
    const Case cases[] = {
        {"its object activated", [](auto& self, auto&, auto&, auto&) { self.SetActive(false); },
         [](auto& self, auto&, auto&, auto&) { self.SetActive(true); }},
        {"its parent activated", [](auto&, auto& parent, auto&, auto&) { parent.SetActive(false); },
         [](auto&, auto& parent, auto&, auto&) { parent.SetActive(true); }},
        {"moved under an active parent",
         [](auto&, auto& parent, auto&, auto&) { parent.SetActive(false); },
         [](auto& self, auto&, auto& other, auto&) { self.SetParent(&other); }},
        {"enabled", [](auto&, auto&, auto&, auto& p) { p.SetEnabled(false); },
         [](auto&, auto&, auto&, auto& p) { p.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject* parent = scene.CreateObject("Parent");
        SceneObject* other = scene.CreateObject("Other");
        SceneObject* self = scene.CreateObject("Self", parent);
        auto* probe = self->AddComponent<Probe>();
        probe->journal = &journal;
        c.off(*self, *parent, *other, *probe);
        Step(10);  // long idle: the queue is not looked at again
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:start"), 0);
        c.on(*self, *parent, *other, *probe);
        Step();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:start"), 1);
        scene.Destroy(parent);
        scene.Destroy(other);
        Step();
    }
}

}  // namespace
}  // namespace gt::test
