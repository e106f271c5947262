// The effects of play and the sound player: where each effect lands, how long it lives,
// what it sounds like, and the sound switch.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "board/CellObj.h"
#include "board/GribManager.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Mixer.h"
#include "platform/store/Prefs.h"
#include "play/EffectSpawner.h"
#include "scenes/EffectTemplates.h"

namespace gt::test {
namespace {

// Fires effects through a bare spawner, advances the engine with Step and checks the scene objects
// that result. The fixture gives the spawner a layer for short-lived effects, a separate parent
// for crash bursts and a sound player. A test counts the layer's children, fires, and picks up the
// one child that was added. Sounds are read from the mixer's play history, so it has to be cleared
// before a count means anything. Objects expected to vanish are held in a Ref, which turns false
// once they are destroyed. The sound tests at the end need no spawner and drive the sound player
// directly.
class EffectsTest : public EngineTest {
protected:
    EffectSpawner* fx = nullptr;
    SceneObject* layer = nullptr;
    SceneObject* crashes = nullptr;

    void SetUp() override {
        // MODE is static and outlives a test, so it is set here and put back in TearDown; the red
        // glass test leaves it at 0.
        PLayerInfo::MODE = PLayerInfo::ARCADE;
        layer = scene.CreateObject("Effects");
        crashes = scene.CreateObject("JewelCrashParent");
        fx = scene.CreateObject("EffectSpawner")->AddComponent<EffectSpawner>();
        fx->parent = layer;
        fx->JewelCrashParent = crashes;
        fx->EffectPrefabs = MakeEffectTemplates();
        SoundController::Create();
        Step();
        // Whatever was played while the scene was being set up must not count towards a test's own
        // sounds.
        Mixer::Current()->ClearHistory();
    }
    void TearDown() override { PLayerInfo::MODE = PLayerInfo::ARCADE; }

    // The one new child of the effects layer since `before` children.
    SceneObject* NewEffect(int before) const {
        // A wrong count is reported without stopping the test, and null comes back if nothing was
        // added, so callers assert on the result before using it.
        EXPECT_EQ(layer->ChildCount(), before + 1);
        return layer->ChildCount() > before ? layer->Children().back() : nullptr;
    }
    // Counts plays of the clip since the history was last cleared.
    static int Played(const std::string& clip) { return Mixer::Current()->CountPlayed(clip); }
};

void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

struct TimedCase {
    const char* name;
    std::function<void(EffectSpawner&)> fire;
    Vec3 at;         // world position
    float rotation;  // degrees
    int frames;      // lifetime at 60 steps a second
    // An empty name is a check too: the effect must then play nothing at all.
    const char* sound;
};

// The expected depths differ from the depth passed in: arrows fired at z 0 stand at -2.2, the bolt
// at -0.22 and the star at -3. The bolt's 45 degrees is its heading from (0, 0) to (3, 3). With no
// GribManager in this scene, ice and lock land on the board position itself.
TEST_F(EffectsTest, TimedEffectsLandUnderTheLayerAndLeaveAfterTheirLifetime) {
    const TimedCase cases[] = {
        {"boom",
         [](EffectSpawner& e) {
             e.boom({2, 3, 0});
         },
         {2, 3, 0},
         0,
         30,
         "Boom"},
        {"row arrow",
         [](EffectSpawner& e) {
             e.FireArrow({4, 5, 0}, false);
         },
         {4, 5, -2.2f},
         0,
         24,
         ""},
        {"column arrow",
         [](EffectSpawner& e) {
             e.FireArrow({4, 5, 0}, true);
         },
         {4, 5, -2.2f},
         90,
         24,
         ""},
        {"ice",
         [](EffectSpawner& e) {
             e.IceCrash({1, 2});
         },
         {1, 2, 0},
         0,
         30,
         ""},
        {"lock",
         [](EffectSpawner& e) {
             e.LockCrash({6, 8});
         },
         {6, 8, 0},
         0,
         30,
         ""},
        {"bolt",
         [](EffectSpawner& e) {
             e.MGE({0, 0, 0}, {3, 3, 0});
         },
         {0, 0, -0.22f},
         45,
         24,
         "Gun"},
        {"star win",
         [](EffectSpawner& e) {
             e.StarWinEffect({2, 4, 0});
         },
         {2, 4, -3},
         0,
         60,
         ""},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer::Current()->ClearHistory();
        const int before = layer->ChildCount();
        c.fire(*fx);
        // Held as a Ref because the object is destroyed inside this loop and is still tested
        // afterwards.
        Ref<SceneObject> obj = NewEffect(before);
        ASSERT_TRUE(obj);
        ExpectNear(obj->Position(), c.at);
        EXPECT_NEAR(obj->LocalRotation(), c.rotation, 1e-3f);
        if (*c.sound) {
            EXPECT_EQ(Played(c.sound), 1);
        } else {
            EXPECT_TRUE(Mixer::Current()->History().empty());
        }
        // Pins the lifetime to the exact frame: a 24-frame effect is still there after 23 steps
        // and gone after the 24th.
        Step(c.frames - 1);
        EXPECT_TRUE(obj) << "gone a frame early";
        Step();
        EXPECT_FALSE(obj) << "outlived its lifetime";
    }
}

TEST_F(EffectsTest, BreakingEffectsStandOnTheCellObjectNotOnTheBoardPosition) {
    // A board layer moved off the origin: the effect must follow the cell object.
    SceneObject* grid = scene.CreateObject("GribManager");
    auto* manager = grid->AddComponent<GribManager>();
    SceneObject* cells = scene.CreateObject("GribParent");
    cells->SetLocalPosition({10, 20, 0});
    SceneObject* cell = scene.CreateObject("Cell", cells);
    cell->SetLocalPosition({1, 2, 0});
    // Board position {1, 2} selects GribCellObj[1][2]. That cell stands at (10 + 1, 20 + 2) = (11,
    // 22) in the world, so an effect placed by board position would miss it by the parent's
    // offset.
    manager->GribCellObj[1][2] = cell->AddComponent<CellObj>();
    for (bool ice : {true, false}) {
        const int before = layer->ChildCount();
        ice ? fx->IceCrash({1, 2}) : fx->LockCrash({1, 2});
        SceneObject* obj = NewEffect(before);
        ASSERT_TRUE(obj);
        ExpectNear(obj->Position(), {11, 22, 0});
    }
}

TEST_F(EffectsTest, BoltFliesToItsTargetAndThunderStartsAtTheEnergyBar) {
    Ref<SceneObject> bolt = fx->MGE({0, 0, 0}, {3, 3, 0});
    // 12 of 24 frames is half the flight, so the bolt is halfway to (3, 3).
    Step(12);
    ASSERT_TRUE(bolt);
    EXPECT_NEAR(bolt->Position().x, 1.5f, 0.15f);
    EXPECT_NEAR(bolt->Position().y, 1.5f, 0.15f);
    EXPECT_NEAR(bolt->Position().z, -0.22f, 1e-4f);
    // Frame 23 is the last one the bolt lives: 3 * 23 / 24 = 2.875, which is why the tolerance is
    // 0.15.
    Step(11);
    ASSERT_TRUE(bolt);
    EXPECT_NEAR(bolt->Position().x, 3, 0.15f) << "at its target as its 0.4 s run out";
    EXPECT_NEAR(bolt->Position().y, 3, 0.15f);
    Step();
    EXPECT_FALSE(bolt);

    SceneObject* bar = scene.CreateObject("EnergyBar");
    bar->SetLocalPosition({3, 11, 0});
    fx->EnergyBarAnchor = bar;
    Mixer::Current()->ClearHistory();
    // The last argument shifts the depth: -0.4 on top of the bolt's usual -0.22 gives -0.62.
    // Flying straight down from y 11 to y 1 turns it to -90 degrees.
    Ref<SceneObject> thunder = fx->MGE({3, 11, 0}, {3, 1, 0}, -0.4f);
    ExpectNear(thunder->Position(), {3, 11, -0.62f});
    EXPECT_NEAR(thunder->LocalRotation(), -90, 1e-3f);
    // Counted after the direct bolt above, which is still alive in the layer, so only the new
    // strike is picked up.
    const int before = layer->ChildCount();
    fx->Thunder({3, 1, 0});
    SceneObject* strike = NewEffect(before);
    ASSERT_TRUE(strike);
    ExpectNear(strike->Position(), {3, 11, -0.62f});
    Step(20);
    ASSERT_TRUE(thunder);
    EXPECT_NEAR(thunder->Position().z, -0.62f, 1e-4f) << "the depth is held while it flies";
    // One from the direct MGE call and one from Thunder.
    EXPECT_EQ(Played("Gun"), 2);
}

TEST_F(EffectsTest, MarksStayOnTheirJewelAndGoWithIt) {
    SceneObject* jewel = scene.CreateObject("Jewel");
    SceneObject* render = scene.CreateObject("Render", jewel);
    fx->Enchant(jewel);
    fx->Clock(jewel);
    fx->ThunderRow(jewel, 2);
    fx->ThunderRow(jewel, 3);
    // The render child and the enchant mark: only the enchant hangs on the jewel itself, while the
    // clock and both thunder marks go under its render child.
    ASSERT_EQ(jewel->ChildCount(), 2);
    Ref<SceneObject> enchant = jewel->Children().back();
    ASSERT_EQ(render->ChildCount(), 3);
    Ref<SceneObject> clock = render->Child(0);
    Ref<SceneObject> row = render->Child(1);
    Ref<SceneObject> column = render->Child(2);
    EXPECT_EQ(enchant->Name(), "Enchant");
    EXPECT_EQ(clock->Name(), "Clock");
    // The template's own placement is kept: the clock sits in the picture's corner.
    EXPECT_GT(clock->LocalPosition().x, 0);
    EXPECT_LT(clock->LocalPosition().y, 0);
    EXPECT_EQ(row->LocalRotation(), 0);
    EXPECT_EQ(column->LocalRotation(), 90);
    EXPECT_TRUE(layer->Children().empty());

    // Five seconds, far beyond the lifetime of any timed effect above, to show that marks do not
    // expire by themselves.
    Step(300);
    EXPECT_TRUE(enchant && clock && row && column);
    Destroy(jewel);
    Step();
    EXPECT_FALSE(enchant || clock || row || column);
}

TEST_F(EffectsTest, CrashEffectIsKeptAndReplaysItsBurstEachTimeItIsSwitchedOn) {
    Ref<SceneObject> crash = fx->JewelCash({2, 3});
    ASSERT_TRUE(crash);
    EXPECT_EQ(crash->Parent(), crashes);
    ExpectNear(crash->LocalPosition(), {2, 3, -0.2f});
    EXPECT_FALSE(crash->ActiveSelf()) << "a fresh board shows no bursts";
    auto* burst = crash->FindChild("Burst")->GetComponent<Animation>();
    ASSERT_NE(burst, nullptr);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The object is still active when the second round begins, so it must go off first for
        // switching it on to be a change that restarts the burst.
        crash->SetActive(false);
        crash->SetActive(true);
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_EQ(burst->ClipTime(), 0);
        Step(60);
        EXPECT_FALSE(burst->IsPlaying());
        EXPECT_TRUE(crash);
    }
}

TEST_F(EffectsTest, StarWinGrowsAndFliesToTheLayerOrigin) {
    const int before = layer->ChildCount();
    fx->StarWinEffect({2, 4, 0});
    SceneObject* star = NewEffect(before);
    ASSERT_TRUE(star);
    const float scale = star->LocalScale().x;
    // Half of its 60 frames: (2, 4) has come halfway to the origin, the scale is midway between
    // its start and 3, and the alpha is down to 0.5.
    Step(30);
    EXPECT_NEAR(star->LocalPosition().x, 1, 0.05f);
    EXPECT_NEAR(star->LocalPosition().y, 2, 0.05f);
    EXPECT_NEAR(star->LocalScale().x, (scale + 3) / 2, 0.05f);
    EXPECT_NEAR(star->Child(0)->GetComponent<Graphic>()->color.a, 0.5f, 0.05f);
    // Nothing of the burst stays bright to the end: the glow behind the star fades too.
    Step(29);
    for (const Graphic* g : {star->Child(0)->GetComponent<Graphic>(),
                             star->Child(0)->Child(0)->GetComponent<Graphic>()}) {
        EXPECT_LT(g->color.a, 0.05f);
    }
}

TEST_F(EffectsTest, RedGlassFlashesOnceInArcadeOnly) {
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        PLayerInfo::MODE = static_cast<uint8_t>(mode);
        // A new flash for each mode, so the second round cannot pass or fail on what the first
        // left behind.
        Animation* flash = MakeRedGlass(nullptr, {3, 4, -4}, {7, 9});
        fx->redglass = flash;
        fx->glass();
        EXPECT_EQ(flash->Enabled(), mode == 1);
        Step(12);
        EXPECT_EQ(flash->Owner().GetComponent<Graphic>()->color.a > 0.05f, mode == 1);
        // 32 steps in all, by which time the flash has ended and switched itself off, ready for
        // another glass call.
        Step(20);
        EXPECT_FALSE(flash->Enabled()) << "the end of the flash switches the animator off";
        EXPECT_NEAR(flash->Owner().GetComponent<Graphic>()->color.a, 0, 1e-3f);
        fx->glass();
        EXPECT_EQ(flash->Enabled(), mode == 1) << "and the next match flashes again";
    }
}

class EffectsSoundTest : public EngineTest {
protected:
    // Needs at least one play in the history, since back() on an empty one is undefined.
    static const PlayRecord& Last() { return Mixer::Current()->History().back(); }
};

TEST_F(EffectsSoundTest, StoredSoundSwitchMutesTheEffects) {
    // The stored value is a mute flag: 1 silences, while 0 or no key at all leaves the sound on.
    struct Case {
        bool stored;
        int value;
        bool muted;
    } const cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        if (c.stored)
            Prefs::SetInt("SOUND", c.value);
        else
            Prefs::DeleteKey("SOUND");
        SoundController* sound = SoundController::Create();
        sound->Boom();
        // A muted play is still recorded, so silence shows in the record's muted flag and not as a
        // missing entry.
        ASSERT_FALSE(Mixer::Current()->History().empty());
        EXPECT_EQ(Last().clip, "Boom");
        EXPECT_EQ(Last().muted, c.muted);
        sound->SoundON();
        sound->Click();
        EXPECT_EQ(Last().clip, "Click");
        EXPECT_TRUE(Last().Audible());
        sound->SoundOFF();
        sound->Click();
        EXPECT_FALSE(Last().Audible());
        // The player must be gone before the next case, or the next Create would meet a living one
        // and its copy would remove itself.
        Destroy(&sound->Owner());
        Step();
        EXPECT_EQ(SoundController::Sound, nullptr);
    }
}

TEST_F(EffectsSoundTest, OnePlayerIsKeptAcrossScenesAndASecondCopyRemovesItself) {
    SoundController* first = SoundController::Create();
    first->Owner().SetLocalPosition({5, 6, 0});
    first->resetPosition();
    EXPECT_EQ(first->Owner().LocalPosition(), Vec3(0, 0, 0)) << "back where it woke";
    EXPECT_TRUE(first->Owner().IsPersistent());
    EXPECT_EQ(first->Owner().Name(), "Sound");
    // Create hands back the surplus copy, which lives until the next step; the Ref lets its
    // removal be seen.
    Ref<SceneObject> second = &SoundController::Create()->Owner();
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(SoundController::Sound, first);
    EXPECT_EQ(FindObject("Sound"), &first->Owner());
    first->Gun();
    EXPECT_EQ(Mixer::Current()->CountPlayed("Gun"), 1);
}

}  // namespace
}  // namespace gt::test
