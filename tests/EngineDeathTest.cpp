// The engine's invariants fail loudly in Debug builds, with a message that says how to
// fix the call. (Release builds compile the checks out, so these run in Debug only.)
#include "EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Wired.h"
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

TEST_F(EngineDeathTest, AReferenceTheSceneMustWireAssertsWhenMissing) {
    int* missing = nullptr;
    EXPECT_DEATH(Wired(missing, "Probe::slot"), "a reference the scene must wire is missing");
}

// Release builds go on with the null, and say so once per place.
TEST(WiredTest, AMissingReferenceIsNamedOncePerPlace) {
#ifndef NDEBUG
    GTEST_SKIP() << "Debug builds assert instead";
#endif
    LogCapture log;
    int* missing = nullptr;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Wired(missing, "Probe::slot"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Probe::slot is missing at"), std::string::npos)
        << log.Lines()[0];
    int here = 1;
    EXPECT_EQ(Wired(&here, "Probe::slot"), &here);
}

}  // namespace
}  // namespace gt::test
