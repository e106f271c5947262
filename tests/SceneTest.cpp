// The object model: lifecycle hooks, activation, destruction, Refs and templates.
#include "EngineFixture.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace gt::test {
namespace {

using Journal = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInLifecycleOrderAndStartPrecedesFirstUpdate) {
    Journal& j = journal;
    SceneObject* obj = scene.CreateObject("A");
    auto* p = obj->AddComponent<Probe>();
    p->journal = &j;  // set after Awake/OnEnable, which ran at AddComponent
    // Notes an entry by hand to mark where the journal begins; nothing from Awake or the first
    // enable stands before it.
    p->Note("created");
    Step();
    Step();
    obj->SetActive(false);
    obj->SetActive(true);
    // Destroy only marks the object: it still gets its update in the coming frame, and disable and
    // destroy follow at that frame's end. The off and on before it brought no second start.
    scene.Destroy(obj);
    Step();
    EXPECT_EQ(
        j, (Journal{"probe:created", "probe:start", "probe:update", "probe:update", "probe:disable",
                    "probe:enable", "probe:update", "probe:disable", "probe:destroy"}));
}

TEST_F(EngineTest, TemplateWakesOnlyOnceTheWholeTreeIsBuilt) {
    Journal& j = journal;
    // The builder runs inside Instantiate, and hooks are held back until it returns. Were they run
    // at AddComponent, Awake would find no journal and no child.
    Template t("Panel", [&](SceneObject& root) {
        auto* p = root.AddComponent<Probe>();
        p->journal = &j;  // a field set by the template, visible in Awake
        root.AddComponent<Probe>()->journal = &j;
        SceneObject* child = CreateObject("Child", &root);
        child->AddComponent<Probe>()->journal = &j;
        j.push_back("built");
    });
    SceneObject* copy = t.Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Panel");
    // Three behaviours give three pairs: each one's enable follows its own awake directly, instead
    // of all awakes coming first.
    EXPECT_EQ(j, (Journal{"built", "probe:awake", "probe:enable", "probe:awake", "probe:enable",
                          "probe:awake", "probe:enable"}));
    EXPECT_NE(copy->FindChild("Child"), nullptr);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivationAndStartsThen) {
    Journal& j = journal;
    SceneObject* parent = scene.CreateObject("Parent");
    parent->SetActive(false);
    // The child's own switch is on; only the parent keeps it asleep. AddComponent therefore runs
    // no hook, and the journal can be set before Awake.
    SceneObject* child = scene.CreateObject("Child", parent);
    auto* p = child->AddComponent<Probe>();
    p->journal = &j;
    Step(3);
    EXPECT_TRUE(j.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    Step();
    EXPECT_EQ(j, (Journal{"probe:awake", "probe:enable", "probe:start", "probe:update"}));
}

// Start comes in the order behaviours joined the scene, whenever each was switched on. A
// Start hook that switches on others starts those still to come in the same frame, those
// already passed the next; one switched off and on again starts once.
TEST_F(EngineTest, StartsFollowTheOrderBehavioursJoinedWhateverOrderTheyAreSwitchedOnIn) {
    Journal& j = journal;
    std::vector<SceneObject*> objs;
    std::vector<Probe*> probes;
    for (const char* tag : {"a", "b", "c", "d", "e"}) {
        SceneObject* obj = scene.CreateObject(tag);
        obj->SetActive(false);
        Probe* p = obj->AddComponent<Probe>();
        p->journal = &j;
        p->tag = tag;
        objs.push_back(obj);
        probes.push_back(p);
    }
    // All five have joined the scene, in the order a to e, but none has woken. That joining order
    // is what the starts must follow.
    Step();
    j.clear();
    // c's Start switches on a (joined before c, so passed) and e (still to come).
    probes[2]->onStart = [&](Probe&) {
        objs[0]->SetActive(true);
        objs[4]->SetActive(true);
    };
    // Switched on in the order d, c, b, the reverse of how they joined, so a queue ordered by
    // activation would fail here.
    objs[3]->SetActive(true);
    objs[2]->SetActive(true);
    objs[1]->SetActive(true);
    objs[1]->SetActive(false);
    objs[1]->SetActive(true);
    j.clear();  // the wakes and enables
    // Called directly instead of through Step, so that the journal holds one start pass without
    // the updates between.
    scene.StartPending();
    EXPECT_EQ(j, (Journal{"b:start", "c:start", "a:awake", "a:enable", "e:awake", "e:enable",
                          "d:start", "e:start"}));
    j.clear();
    scene.StartPending();
    EXPECT_EQ(j, (Journal{"a:start"}));
    j.clear();
    scene.StartPending();
    EXPECT_TRUE(j.empty()) << "each starts once";
}

TEST_F(EngineTest, BehaviourCreatedDuringUpdateJoinsNextFrame) {
    Journal& j = journal;
    SceneObject* a = scene.CreateObject("A");
    auto* p = a->AddComponent<Probe>();
    p->journal = &j;
    p->tag = "a";
    bool spawned = false;
    // The flag limits this to one spawn. B's awake and enable run inside AddComponent, before its
    // journal is set, and so leave no entry.
    p->onUpdate = [&](Probe&) {
        if (spawned) return;
        spawned = true;
        auto* q = scene.CreateObject("B")->AddComponent<Probe>();
        q->journal = &j;
        q->tag = "b";
    };
    Step(2);
    // B is created in the middle of the first update pass yet gets neither start nor update in it.
    // In the second frame its start comes ahead of all updates, so it stands before a's.
    EXPECT_EQ(j, (Journal{"a:start", "a:update", "b:start", "a:update", "b:update"}));
}

TEST_F(EngineTest, UpdatesKeepTheirOrderWhileBehavioursWithoutAnUpdateAreLeftOut) {
    struct Quiet : Behaviour {};  // no Update of its own
    Journal& j = journal;
    std::vector<Probe*> probes;
    for (const char* tag : {"a", "b", "c"}) {
        SceneObject* o = scene.CreateObject(tag);
        // Behaviours without an Update sit both on the same object and between the probes, so
        // leaving them out must not shift the order of the rest.
        o->AddComponent<Quiet>();
        auto* p = o->AddComponent<Probe>();
        p->journal = &j;
        p->tag = tag;
        probes.push_back(p);
        scene.CreateObject("Still")->AddComponent<Quiet>();
    }
    Step(2);
    probes[1]->SetEnabled(false);
    Step();
    probes[1]->SetEnabled(true);
    scene.Destroy(&probes[0]->Owner());  // at the end of the next frame
    Step(2);
    // After two full frames b is off for one. Its enable is noted as soon as it is switched on,
    // before the next pass; a still updates in that pass and leaves at its end, so the last frame
    // has only b and c.
    EXPECT_EQ(j, (Journal{"a:start",  "b:start",   "c:start",   "a:update", "b:update",
                          "c:update", "a:update",  "b:update",  "c:update", "b:disable",
                          "a:update", "c:update",  "b:enable",  "a:update", "b:update",
                          "c:update", "a:disable", "a:destroy", "b:update", "c:update"}));
}

// Quiet frames visit only the behaviours awake in the last one; a switch made by an
// Update still counts in the same pass for those after it, and from the next pass on
// for those before it.
TEST_F(EngineTest, UpdatesSeeSwitchesMadeDuringThePassAsBefore) {
    Journal& j = journal;
    std::map<std::string, Probe*> p;
    // The joining order puts e before a and d last, so a's Update can switch a behaviour on either
    // side of itself. The map is only for lookup by tag; its sorted order plays no part in the
    // updates.
    for (const char* tag : {"e", "a", "b", "c", "d"}) {
        auto* probe = scene.CreateObject(tag)->AddComponent<Probe>();
        probe->journal = &j;
        probe->tag = tag;
        p[tag] = probe;
    }
    Step();  // all start
    p["e"]->Owner().SetActive(false);
    p["d"]->Owner().SetActive(false);
    struct Quiet : Behaviour {};
    scene.CreateObject("Joins")->AddComponent<Quiet>();  // the awake are listed again
    Step(3);                                             // quiet: a, b and c
    int frame = 0;
    p["a"]->onUpdate = [&](Probe&) {
        // Acts in the second of the three frames, so that a quiet pass comes first and the switch
        // hits an already settled list.
        if (++frame != 2) return;
        p["d"]->Owner().SetActive(true);
        p["c"]->SetEnabled(false);
        p["e"]->Owner().SetActive(true);
    };
    j.clear();
    Step(3);
    // In the second pass d, which lies after a, updates at once and c is skipped. The pass has
    // already gone by e's place, so e is enabled there but first updates in the third.
    EXPECT_EQ(j, (Journal{"a:update", "b:update", "c:update",                           // quiet
                          "a:update", "d:enable", "c:disable", "e:enable", "b:update",  // switched
                          "d:update", "e:update", "a:update", "b:update", "d:update"}));
}

TEST_F(EngineTest, RefReadsEmptyOnlyAfterEndOfFrameRemoval) {
    SceneObject* obj = scene.CreateObject("Doomed");
    auto* p = obj->AddComponent<Probe>();
    Ref<SceneObject> ref = obj;
    Ref<Probe> pref = p;
    SceneObject* child = scene.CreateObject("Child", obj);
    Ref<SceneObject> childRef = child;
    bool sawDuringFrame = false;
    auto* watcher = scene.CreateObject("Watcher")->AddComponent<Probe>();
    // The watcher looks during the update phase, the span in which a doomed object still exists
    // and its Ref still holds. Code that needs to know earlier must ask IsBeingDestroyed.
    watcher->onUpdate = [&](Probe&) {
        if (ref && ref->IsBeingDestroyed()) sawDuringFrame = true;
    };
    Step();
    scene.Destroy(obj);
    EXPECT_TRUE(ref);  // still there until the frame's removal phase
    Step();
    EXPECT_TRUE(sawDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(childRef);  // the subtree goes with it
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyCountsGameTimeAndFreezesAtTimeScaleZero) {
    SceneObject* obj = scene.CreateObject("Later");
    Ref<SceneObject> ref = obj;
    scene.Destroy(obj, 0.5f);  // 30 frames
    // 29 frames leave one to go. The 100 frames at scale zero count for nothing, so the single
    // frame afterwards is the thirtieth.
    Step(29);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    Step(100);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(EngineTest, FindSeesOnlyActiveObjectsAndPaths) {
    SceneObject* a = scene.CreateObject("Board");
    SceneObject* b = scene.CreateObject("Cell", a);
    scene.CreateObject("Jewel", b);
    // FindObject matches a bare name at any depth, while FindChild follows a slash path from its
    // object and gives null if a step is missing.
    EXPECT_EQ(FindObject("Cell"), b);
    EXPECT_NE(a->FindChild("Cell/Jewel"), nullptr);
    EXPECT_EQ(a->FindChild("Cell/Nope"), nullptr);
    a->SetActive(false);
    // Cell's own switch is still on; an inactive parent is enough to hide it from the search.
    EXPECT_EQ(FindObject("Cell"), nullptr);
}

TEST_F(EngineTest, WorldTransformComposesParents) {
    SceneObject* parent = scene.CreateObject("P");
    parent->SetLocalPosition({10, 5, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotation(90);
    SceneObject* child = scene.CreateObject("C", parent);
    child->SetLocalPosition({1, 0, -1});
    // Scale comes first, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 5) to (10, 7). Depth is not scaled here and stays -1.
    const Vec3 w = child->Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 7, 1e-4);
    EXPECT_NEAR(w.z, -1, 1e-4);
    // Setting a world position undoes the parent's steps in reverse: (12, 5) less (10, 5) is (2,
    // 0), turned back it is (0, -2), and halved it is (0, -1).
    child->SetPosition({12, 5, 0});
    EXPECT_NEAR(child->LocalPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->LocalPosition().y, -1, 1e-4);
    // Re-parenting while keeping the world position.
    child->SetParent(nullptr, true);
    // Without a parent, local and world positions agree, so the local x becomes the world's 12;
    // had the local value been kept, it would still be 0.
    EXPECT_NEAR(child->LocalPosition().x, 12, 1e-4);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsAndReplacesTheRest) {
    Journal& j = journal;
    // Registering only stores the builder under its name; it fills the scene when a load is
    // carried out.
    SceneManager::Register("One", [&](Scene& s) {
        auto* keeper = s.CreateObject("Music");
        keeper->AddComponent<Probe>()->journal = &j;
        // The mark is what carries Music over the second load; OneOnly, made by the same builder
        // without it, goes.
        s.MarkPersistent(keeper);
        s.CreateObject("OneOnly");
    });
    SceneManager::Register("Two", [](Scene& s) { s.CreateObject("TwoOnly"); });
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_NE(FindObject("OneOnly"), nullptr);  // loads wait for the next frame
    Step();
    EXPECT_EQ(FindObject("OneOnly"), nullptr);
    EXPECT_NE(FindObject("TwoOnly"), nullptr);
    EXPECT_NE(FindObject("Music"), nullptr);
    // Finding Music is not enough, since a rebuilt copy would also be found. No destroy entry
    // shows that it is the same object living on.
    EXPECT_EQ(std::count(j.begin(), j.end(), "probe:destroy"), 0);

    LogCapture log;
    // An unknown name is refused at once, through the return value and the log, without waiting
    // for the next frame.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(log.Contains("Unknown scene 'Nowhere'"));
}

TEST_F(EngineTest, UnknownTemplateIsLoggedAndInstantiatesNothing) {
    LogCapture log;
    Template t = TemplateLibrary::Find("Missing");
    EXPECT_FALSE(t);
    // The empty template can still be called: it returns null instead of running a builder it does
    // not have, so callers must check the result.
    EXPECT_EQ(t.Instantiate(), nullptr);
    EXPECT_TRUE(log.Contains("Unknown template 'Missing'"));
}

TEST_F(EngineTest, DestroyedComponentLeavesItsObject) {
    SceneObject* obj = scene.CreateObject("Holder");
    auto* p = obj->AddComponent<Probe>();
    Ref<Probe> ref = p;
    // Destroying a component also waits for the frame's removal phase, hence the Step. Afterwards
    // its Ref is empty and the object no longer lists it, but the object itself stays in the
    // scene.
    scene.Destroy(p);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
    EXPECT_NE(scene.Find("Holder"), nullptr);
}

}  // namespace
}  // namespace gt::test
