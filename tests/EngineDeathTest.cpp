// The engine's invariants fail loudly in Debug builds, with a message that says how to
// fix the call. (Release builds compile the checks out, so these run in Debug only.)
#include "EngineFixture.h"
#include "platform/scene/SceneObject.h"

namespace gt::test {
namespace {

class EngineDeathTest : public EngineTest {
protected:
    void SetUp() override {
#ifdef NDEBUG
        GTEST_SKIP() << "asserts are compiled out of this build";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(EngineDeathTest, AHandleFollowedAfterItsObjectWentAsserts) {
    Ref<SceneObject> gone = scene.CreateObject("Gone");
    Destroy(gone.Get());
    Step();
    ASSERT_FALSE(gone);
    EXPECT_DEATH(gone->Name(), "Ref was followed after its object was destroyed");
}

TEST_F(EngineDeathTest, ASecondEngineAsserts) {
    EXPECT_DEATH(Engine{HeadlessConfig()}, "only one Engine may run at a time");
}

TEST_F(EngineDeathTest, AParentCycleAsserts) {
    SceneObject* parent = scene.CreateObject("Parent");
    SceneObject* child = scene.CreateObject("Child", parent);
    EXPECT_DEATH(parent->SetParent(child), "SetParent would make a cycle");
}

}  // namespace
}  // namespace gt::test
