// The ordinary levels' character: which one stands at the top, which way it faces, its
// reaction to scored jewels, the mini stars that fly from them, and the top of the screen
// hiding it with the level's panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "cascade/SpawnController.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/ui/UIImage.h"
#include "platform/store/Prefs.h"
#include "play/NormalPlayerProperties.h"

namespace gt::test {
namespace {

bool IsMiniStar(const SceneObject& obj) {
    return obj.Name().find("MiniStar") != std::string::npos;
}

class CharacterTest : public BoardTest {
protected:
    void PlayOrdinary(int level, int frames = 100) {
        WriteLevel(std::to_string(level), LevelTextOf(kFullBoard));
        Play(level, frames);
    }
    static EffectSpawner& Effects() { return *EffectSpawner::effect; }
    static SkeletonAnimation& Character() { return *Effects().player1Skeleton; }
    static NormalPlayerProperties& Properties() { return *Effects().p1Properties; }
    static int Shown() {
        int n = -1, count = 0;
        const auto& all = Effects().NormalPlayers;
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i]->Owner().ActiveSelf()) n = static_cast<int>(i), ++count;
        }
        return count == 1 ? n : -count;  // -count: none or several at once
    }
    static int MiniStars() {
        int n = 0;
        for (SceneObject* s : Effects().StarParents->Children()) n += IsMiniStar(*s);
        return n;
    }
    // Destroys the jewels of cells `first` to `first + n - 1`, counted along the rows from
    // the bottom left, with the refill held off, and steps until they are scored (0.2 s).
    void DestroyJewels(int first, int n) {
        Game().drop->SetEnabled(false);
        for (int i = first; i < first + n; ++i) JewelAt(i % 7, i / 7)->Destroy();
        for (int frame = 0; frame < 13; ++frame) {
            Game().drop->SetEnabled(false);
            Step();
        }
    }
    static std::vector<Ref<SceneObject>> MiniStarObjects() {
        std::vector<Ref<SceneObject>> stars;
        for (SceneObject* s : Effects().StarParents->Children())
            if (IsMiniStar(*s)) stars.emplace_back(s);
        return stars;
    }
};

TEST_F(CharacterTest, EveryOrdinaryLevelStartShowsTheNextCharacterClassicAndRestartsIncluded) {
    ASSERT_FALSE(Prefs::HasKey("np"));
    struct Case {
        const char* how;
        int level;  // 0: classic
        int shown;
        int stored;
    };
    const Case cases[] = {
        {"first", 4, 0, 1},    {"second", 5, 1, 2}, {"third", 7, 2, 3},
        {"fourth", 8, 3, 0},   {"fifth", 10, 0, 1}, {"classic", 0, 1, 2},
        {"restart", -1, 2, 3}, {"boss", 3, -1, 3},  {"after boss", 4, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.level < 0) {
            Timer::timer->Restart();
            Step(100);
        } else if (c.level == 3) {
            WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
            Play(3);
        } else {
            PlayOrdinary(c.level);
        }
        EXPECT_EQ(Prefs::GetInt("np"), c.stored);
        if (c.shown < 0) {
            EXPECT_EQ(Shown(), 0) << "no character in a boss level";
            EXPECT_FALSE(Effects().NormalPlayersParent->ActiveSelf());
            EXPECT_FALSE(Effects().staticNormal1->ActiveSelf());
            continue;
        }
        ASSERT_EQ(Shown(), c.shown);
        EXPECT_EQ(Effects().player1Skeleton.Get(), Effects().NormalPlayers[c.shown].Get());
        EXPECT_TRUE(Effects().NormalPlayersParent->ActiveSelf());
        EXPECT_TRUE(Effects().staticNormal1->ActiveSelf());
        EXPECT_FALSE(Effects().sliderObject->ActiveSelf());
        EXPECT_EQ(Character().Owner().LocalPosition(), Effects().position1->LocalPosition());
        EXPECT_EQ(Character().CurrentName(0), Properties().idle);
        // Every character faces left: only pictures drawn facing right are mirrored.
        const bool right = Properties().direction == FaceDirection::Right;
        EXPECT_EQ(Character().Owner().LocalScale().x < 0, right);
    }
}

// The idle swim and the bubbles of the sea are decoration, posed at the ambient rate;
// the reactions to the player's matches and to the result are play and move every frame.
TEST_F(CharacterTest, OnlyTheIdleAndTheSeaArePosedAtTheAmbientRate) {
    PlayOrdinary(1, 5);
    ASSERT_FALSE(Effects().NormalPlayers.empty());
    for (const Ref<SkeletonAnimation>& skel : Effects().NormalPlayers) {
        const auto* p = skel->Owner().GetComponent<NormalPlayerProperties>();
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->idle);
        const SkeletonData& data = *skel->Skeleton();
        EXPECT_EQ(data.FindAnimation(p->idle)->SampleRate(), AnimationClip::Builder::kAmbientRate);
        for (const std::string& play : {p->matchMovement, p->winMovement, p->loseMovement}) {
            EXPECT_EQ(data.FindAnimation(play)->SampleRate(), 0) << play;
        }
    }
    const auto* sea = Effects().staticNormal1->GetComponent<Animation>();
    EXPECT_EQ(sea->GetClip("Bubbles")->SampleRate(), AnimationClip::Builder::kAmbientRate);
}

TEST_F(CharacterTest, ShowingMirrorsOnlyACharacterWhosePicturesFaceTheOtherWay) {
    struct Case {
        FaceDirection faces;
        int dir;
        bool mirrored;
    } const cases[] = {
        {FaceDirection::Right, -1, true},    {FaceDirection::Left, -1, false},
        {FaceDirection::Forward, -1, false}, {FaceDirection::Left, 1, true},
        {FaceDirection::Right, 1, false},    {FaceDirection::Forward, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.faces) * 10 + c.dir);
        SceneObject* obj = scene.CreateObject("Character");
        obj->SetLocalScale({0.8f, 0.8f, 1});
        obj->SetLocalPosition({1, 2, 0});
        auto* p = obj->AddComponent<NormalPlayerProperties>();
        p->direction = c.faces;
        Step();
        EXPECT_EQ(p->originalPosition, Vec3(1, 2, 0)) << "taken when the scene starts";
        p->HidePlayer();
        p->GetOriginalScale();
        for (int round = 0; round < 2; ++round) {
            p->ShowPlayer(c.dir);
            EXPECT_TRUE(obj->ActiveSelf());
            EXPECT_FLOAT_EQ(obj->LocalScale().x, c.mirrored ? -0.8f : 0.8f)
                << "shown again, it keeps facing the same way";
        }
        obj->SetLocalPosition({5, 5, 0});
        p->ResetPlayer();
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_EQ(obj->LocalPosition(), Vec3(1, 2, 0));
        EXPECT_EQ(obj->LocalScale(), Vec3(0.8f, 0.8f, 1));
        p->ShowPlayer(c.dir);
        EXPECT_FLOAT_EQ(obj->LocalScale().x, c.mirrored ? -0.8f : 0.8f);
    }
}

TEST_F(CharacterTest, EachScoredJewelSendsAMiniStarAndTheReactionPlaysOnceThrough) {
    PlayOrdinary(4);
    ASSERT_EQ(Character().CurrentName(0), Properties().idle);
    // The stars' goal is the mirror image of viewport point (0.92, 0.84) across the view's
    // vertical middle: near the top left corner.
    const Camera& cam = *Camera::Main();
    const Vec3 corner = cam.ViewportToWorldPoint({0.92f, 0.84f, 0});
    const Vec3 mirror = cam.ViewportToWorldPoint({0.08f, 0.84f, 0});
    const Vec3 dest = Effects().starsDestPos->Position();
    EXPECT_NEAR(dest.x, mirror.x, 1e-3f);
    EXPECT_NEAR(dest.y, corner.y, 1e-3f);

    DestroyJewels(0, 5);
    // Scored 0.2 s after the destruction began: 1 frame ago.
    const std::vector<Ref<SceneObject>> first = MiniStarObjects();
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(Character().CurrentName(0), Properties().matchMovement);
    const auto reaction = Character().Current(0);
    // Later jewels while it plays do not start it again.
    DestroyJewels(7, 3);
    EXPECT_EQ(MiniStars(), 8);
    EXPECT_EQ(Character().Current(0), reaction);
    EXPECT_NEAR(reaction->TrackTime(), 14 / 60.f, 0.02f);

    Step(45);  // the first stars have flown 59 frames of their 60
    for (const Ref<SceneObject>& s : first) {
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->Position().x, dest.x, 0.2f);
        EXPECT_NEAR(s->Position().y, dest.y, 0.2f);
        EXPECT_NEAR(s->Position().z, -3.2f, 1e-4f);
    }
    Step(3);
    for (const Ref<SceneObject>& s : first) EXPECT_FALSE(s) << "gone 1.01 s after it set off";
    EXPECT_EQ(MiniStars(), 3);
    Step(20);
    EXPECT_EQ(MiniStars(), 0);
    EXPECT_EQ(Character().CurrentName(0), Properties().idle) << "idle again a second later";
}

TEST_F(CharacterTest, NoMiniStarOrReactionInABossLevelOrInClassic) {
    for (int level : {3, 0}) {
        SCOPED_TRACE(level);
        if (level == 3) {
            WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
            Play(3);
        } else {
            Play(0);
        }
        // Classic has its character, who does not react; a boss level has none.
        ASSERT_EQ(static_cast<bool>(Effects().player1Skeleton), level == 0);
        DestroyJewels(0, 4);
        EXPECT_EQ(MiniStars(), 0);
        if (level == 0) {
            EXPECT_EQ(Character().CurrentName(0), Properties().idle);
        }
    }
}

TEST_F(CharacterTest, CharacterAndItsSeaGoWithTheTopOfTheScreen) {
    PlayOrdinary(4);
    SceneObject& character = Character().Owner();
    SceneObject& sea = *Effects().staticNormal1;
    ASSERT_GT(ShownRenderers(character), 0);
    ASSERT_GT(ShownRenderers(sea), 0);
    Timer::timer->Pause();
    EXPECT_EQ(ShownRenderers(character), 0);
    EXPECT_EQ(ShownRenderers(sea), 0);
    Timer::timer->Resume();
    EXPECT_GT(ShownRenderers(character), 0);
    EXPECT_GT(ShownRenderers(sea), 0);

    // The win hides the top when its animation shows, 3 s after the win.
    Timer::timer->Win();
    Step(179);
    EXPECT_GT(ShownRenderers(character), 0);
    Step(2);
    EXPECT_FALSE(Timer::timer->TopUIParent->ActiveSelf());
    EXPECT_EQ(ShownRenderers(character), 0);
    EXPECT_EQ(ShownRenderers(sea), 0);

    PlayOrdinary(5);
    Timer::timer->Lost();
    Step();
    EXPECT_FALSE(Timer::timer->TopUIParent->ActiveSelf());
    EXPECT_EQ(ShownRenderers(Character().Owner()), 0);
}

TEST_F(CharacterTest, HeaderOpensItsRoundWindowInOrdinaryLevelsAndTheBossWindowInBossLevels) {
    auto header = [] { return FindObject("TopPanel")->GetComponent<UIImage>()->sprite->name; };
    PlayOrdinary(4);
    EXPECT_EQ(header(), "top_panel_round");
    WriteLevel("3", LevelTextOf(kFullBoard, "120\t120\t1"));
    Play(3);
    EXPECT_EQ(header(), "top_panel_window");
}

TEST_F(CharacterTest, ThunderStrikesSetOffFromTheEnergyBarNotFromTheCharactersWindow) {
    PlayOrdinary(4);
    SceneObject* layer = Effects().parent.Get();
    const int before = layer->ChildCount();
    Effects().Thunder({3, 4, 0});
    ASSERT_EQ(layer->ChildCount(), before + 1);
    const Vec3 from = layer->Children().back()->Position();
    // The energy bar is drawn in the bottom strip, 48 px above the screen's lower edge.
    EXPECT_NEAR(Camera::Main()->WorldToScreenPoint(from).y, 48, 1);
    EXPECT_NEAR(Camera::Main()->WorldToScreenPoint(from).x, 240, 1);
}

}  // namespace
}  // namespace gt::test
