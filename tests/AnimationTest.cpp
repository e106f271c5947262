// Clips, tweens and the skeletal character: exact frame timing, events, time scale,
// ownership by the target, and track queueing.
#include <cmath>

#include "EngineFixture.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace gt::test {
namespace {

using Journal = std::vector<std::string>;

// Writes each animation event it hears as "name@frame".
class EventLog : public Behaviour {
public:
    // Not owned, and used without a check: it must be set before the first event arrives, which
    // Events() sees to.
    Journal* journal = nullptr;
    void OnAnimationEvent(const std::string& name) override {
        journal->push_back(name + "@" + std::to_string(Time::FrameCount()));
    }
};

// x runs 0 → 12 over 0.2 s, so after n frames of 1/60 s it reads n.
std::shared_ptr<const AnimationClip> Ramp(WrapMode wrap = WrapMode::Once) {
    // The 0.2 s are 12 frames, so the end value of 12 makes x and the frame number the same.
    return AnimationClip::Builder("Ramp", 0.2f)
        .Wrap(wrap)
        .PositionX("", {{0, 0}, {0.2f, 12}})
        .Build();
}

// All tests share one object, and the helpers add a new component to it on every call. A test that
// loops over cases therefore destroys the old player first, or two would drive the same position.
class AnimationTest : public EngineTest {
protected:
    SceneObject* obj = scene.CreateObject("Thing");

    Animation* AnimationWith(std::shared_ptr<const AnimationClip> clip) {
        auto* a = obj->AddComponent<Animation>();
        a->AddClip(std::move(clip));
        return a;
    }
    EventLog* Events() {
        auto* log = obj->AddComponent<EventLog>();
        log->journal = &journal;
        return log;
    }
};

// Fifteen frames into a 12-frame clip tell the modes apart: Loop is 3 into its second pass,
// PingPong has come back 3 from the end to 9, and ClampForever holds 12. Once also holds 12 but no
// longer counts as playing, while ClampForever does.
TEST_F(AnimationTest, ClipSamplesAtExactFrameTimesForEachWrapMode) {
    struct Case {
        WrapMode wrap;
        int frames;
        float x;
        bool playing;
    };
    const Case cases[] = {
        {WrapMode::Once, 0, 0, true},      {WrapMode::Once, 6, 6, true},
        {WrapMode::Once, 11, 11, true},    {WrapMode::Once, 12, 12, false},
        {WrapMode::Once, 20, 12, false},   {WrapMode::Loop, 15, 3, true},
        {WrapMode::Loop, 24, 0, true},     {WrapMode::PingPong, 15, 9, true},
        {WrapMode::PingPong, 27, 3, true}, {WrapMode::ClampForever, 15, 12, true},
    };
    for (const Case& c : cases) {
        // A place the ramp never visits, so the case with 0 frames shows that Play itself poses
        // the object.
        obj->SetLocalPosition({-5, 0, 0});
        Animation* a = AnimationWith(Ramp(c.wrap));
        ASSERT_TRUE(a->Play("Ramp"));
        Step(c.frames);
        EXPECT_NEAR(obj->LocalPosition().x, c.x, 1e-3f) << int(c.wrap) << " after " << c.frames;
        EXPECT_EQ(a->IsPlaying(), c.playing) << int(c.wrap) << " after " << c.frames;
        Destroy(a);
        // The destroyed player lives to the end of the frame; this step lets it go before the next
        // case adds its own.
        Step();
    }
}

TEST_F(AnimationTest, CurvesDriveDescendantsGraphicsAndActiveFlag) {
    SceneObject* core = scene.CreateObject("Core", scene.CreateObject("Glow", obj));
    auto* sprite = core->AddComponent<SpriteRenderer>();
    SceneObject* badge = scene.CreateObject("Badge", obj);
    Animation* a =
        AnimationWith(AnimationClip::Builder("Show", 0.4f)
                          .Scale("", {{0, 0}, {0.4f, 2}})
                          .Rotation("Glow", {{0, 0}, {0.4f, 90}})
                          .Alpha("Glow/Core", {{0, 1}, {0.4f, 0}})
                          .Tint("Glow/Core", {{0, Color::White()}, {0.4f, Color::Black()}})
                          .Active("Badge", {{0, 0}, {0.3f, 1}})
                          .Build());
    a->Play("Show");
    EXPECT_FALSE(badge->ActiveSelf());  // the first frame is on screen at once
    EXPECT_EQ(obj->LocalScale().x, 0);
    Step(12);  // 0.2 s: half way, but the step curve has not reached its key yet
    EXPECT_NEAR(obj->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(obj->LocalScale().y, 1, 1e-4f);
    EXPECT_EQ(obj->LocalScale().z, 1);  // uniform scale leaves depth alone
    EXPECT_NEAR(obj->FindChild("Glow")->LocalRotation(), 45, 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4f);
    // Tint and alpha drive the same color from separate curves. Half way from white to black gives
    // 0.5 in green, and neither curve may overwrite the other's part.
    EXPECT_NEAR(sprite->color.g, 0.5f, 1e-4f);
    EXPECT_FALSE(badge->ActiveSelf());
    // Frame 18 is 0.3 s, exactly the key that switches the badge on.
    Step(6);
    EXPECT_TRUE(badge->ActiveSelf());
}

TEST_F(AnimationTest, PlayUnknownOrInactiveIsLoggedAndChangesNothing) {
    Animation* a = AnimationWith(Ramp());
    // The ramp starts at 0, so a single pose from either refused Play would move the object off 7.
    obj->SetLocalPosition({7, 0, 0});
    LogCapture log;
    EXPECT_FALSE(a->Play("Nope"));
    EXPECT_TRUE(log.Contains("no clip named 'Nope'"));
    obj->SetActive(false);
    EXPECT_FALSE(a->Play("Ramp"));
    Step(3);
    EXPECT_EQ(obj->LocalPosition().x, 7);
    EXPECT_FALSE(a->IsPlaying());
}

// Disabling is a pause: frames 3 and 3 + 2 = 5 are seen with the five between them not counted.
// Deactivating the object ends the clip for good, and activating it again leaves x at 5 until
// somebody calls Play.
TEST_F(AnimationTest, DisabledComponentHoldsAndDeactivationStops) {
    Animation* a = AnimationWith(Ramp());
    a->Play();
    Step(3);
    a->SetEnabled(false);
    Step(5);
    EXPECT_NEAR(obj->LocalPosition().x, 3, 1e-3f);
    EXPECT_TRUE(a->IsPlaying("Ramp"));
    a->SetEnabled(true);
    Step(2);
    EXPECT_NEAR(obj->LocalPosition().x, 5, 1e-3f);
    obj->SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    obj->SetActive(true);
    Step(2);
    EXPECT_NEAR(obj->LocalPosition().x, 5, 1e-3f);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsWhenEnabled) {
    SceneObject* panel = scene.CreateObject("Panel");
    // Inactive first, so that the flag and the clip are both in place when the component is
    // enabled.
    panel->SetActive(false);
    auto* a = panel->AddComponent<Animation>();
    a->playAutomatically = true;
    a->AddClip(Ramp());
    panel->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("Ramp"));
    Step(4);
    EXPECT_NEAR(panel->LocalPosition().x, 4, 1e-3f);
}

// At normal speed the events lie on steps 0, 6 and 12. Seven steps a frame put start and mid in
// the first frame and the end in the second, which runs on to step 14 and so opens pass two; its
// mid at step 18 is not reached.
TEST_F(AnimationTest, EventsFireOncePerPassInOrderAcrossWraps) {
    struct Case {
        WrapMode wrap;
        float timeScale;
        int frames;
        Journal expected;
    };
    const Case cases[] = {
        {WrapMode::Once, 1, 20, {"start@1", "mid@6", "end@12"}},
        {WrapMode::Loop, 1, 18, {"start@1", "mid@6", "end@12", "start@12", "mid@18"}},
        // Seven steps a frame: the second frame crosses the end and starts pass two.
        {WrapMode::Loop, 7, 2, {"start@1", "mid@1", "end@2", "start@2"}},
        // Backwards passes meet the events in reverse; the turning points fire once.
        {WrapMode::PingPong, 1, 30, {"start@1", "mid@6", "end@12", "mid@18", "start@24", "mid@30"}},
    };
    Events();
    for (const Case& c : cases) {
        journal.clear();
        // The events are handed over out of order, so the expected lists also show that the clip
        // sorts them by time.
        Animation* a = AnimationWith(AnimationClip::Builder("Beat", 0.2f)
                                         .Wrap(c.wrap)
                                         .Event(0.2f, "end")
                                         .Event(0, "start")
                                         .Event(0.1f, "mid")
                                         .Build());
        // Counted from here, the start event falls on frame 1: it fires with the first step, not
        // inside Play.
        const int64_t base = Time::FrameCount();
        a->Play("Beat");
        Time::SetTimeScale(c.timeScale);
        Step(c.frames);
        // Put back before the step that clears the old player, and so that later cases and tests
        // run at normal speed.
        Time::SetTimeScale(1);
        Journal relative;
        // The journal holds absolute frame numbers; with base 100, "mid@106" becomes "mid@6".
        for (const std::string& e : journal) {
            const size_t at = e.find('@');
            relative.push_back(e.substr(0, at + 1) +
                               std::to_string(std::stoll(e.substr(at + 1)) - base));
        }
        EXPECT_EQ(relative, c.expected) << int(c.wrap) << " at scale " << c.timeScale;
        Destroy(a);
        Step();
    }
}

TEST_F(AnimationTest, EventHandlerMayRestartTheClip) {
    Animation* a = AnimationWith(
        AnimationClip::Builder("Beat", 0.1f).Event(0.05f, "a").Event(0.05f, "b").Build());
    struct Restarter : Behaviour {
        Animation* anim = nullptr;
        int heard = 0;
        void OnAnimationEvent(const std::string& name) override {
            // Restarts on the first "a" alone; doing so each time would keep the clip from ever
            // reaching "b".
            if (name == "a" && ++heard == 1) anim->Play("Beat");
        }
    };
    auto* r = obj->AddComponent<Restarter>();
    r->anim = a;
    Events();
    a->Play("Beat");
    Step(3);
    // "b" of the first pass is dropped: the restart owns what follows.
    EXPECT_EQ(journal, (Journal{"a@3"}));
    // The restart happened on frame 3 and the events lie 3 frames in, so both come on frame 6.
    Step(3);
    EXPECT_EQ(journal, (Journal{"a@3", "a@6", "b@6"}));
}

// Pairs a clip and a tween on game time with the same two on unscaled time. While the scale is 0
// the first pair must stand still and the second must move one unit a frame.
TEST_F(AnimationTest, TimeScaleZeroFreezesGameTimeButNotUnscaled) {
    SceneObject* scaled = scene.CreateObject("Scaled");
    SceneObject* unscaled = scene.CreateObject("Unscaled");
    SceneObject* clipUnscaled = scene.CreateObject("ClipUnscaled");
    Animation* frozen = AnimationWith(Ramp());
    auto* running = clipUnscaled->AddComponent<Animation>();
    running->AddClip(Ramp());
    running->useUnscaledTime = true;
    Time::SetTimeScale(0);
    frozen->Play();
    running->Play();
    Tween::MoveLocalX(scaled, 6, 0.1f);
    Tween::MoveLocalX(unscaled, 6, 0.1f).SetIgnoreTimeScale();
    int delayed = 0;
    // No duration, so it calls back once, when its delay of 3 frames is over. The delay has to
    // freeze along with game time.
    Tween::Value(scaled, 0, 1, 0, [&](float) { ++delayed; }).SetDelay(0.05f);
    Step(3);
    EXPECT_EQ(obj->LocalPosition().x, 0);
    EXPECT_EQ(scaled->LocalPosition().x, 0);
    EXPECT_EQ(delayed, 0);
    EXPECT_NEAR(clipUnscaled->LocalPosition().x, 3, 1e-3f);
    EXPECT_NEAR(unscaled->LocalPosition().x, 3, 1e-3f);
    Time::SetTimeScale(1);
    // Three live frames bring the held ones to 3, as if the frozen frames had not been.
    Step(3);
    EXPECT_NEAR(obj->LocalPosition().x, 3, 1e-3f);
    EXPECT_NEAR(scaled->LocalPosition().x, 3, 1e-3f);
    EXPECT_EQ(delayed, 1);
}

// --- tweens ------------------------------------------------------------------------------

TEST_F(AnimationTest, TweenCompletesOnceAfterItsFinalValue) {
    int calls = 0;
    Vec3 seen;
    int64_t doneFrame = 0;
    const int64_t start = Time::FrameCount();
    // OutBack overshoots its goal on the way, so finding the exact goal in the callback shows that
    // the final value is written first.
    Tween::Move(obj, {3, 1, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
        ++calls;
        seen = obj->LocalPosition();
        doneFrame = Time::FrameCount();
        Tween::Move(obj, {0, 0, 0}, 0.1f);  // a chained tween joins in the next frame
    });
    EXPECT_TRUE(Tween::IsTweening(obj));
    Step(29);
    EXPECT_EQ(calls, 0);
    // Frame 30 completes the move, and the chained one needs 6 frames more. Both are over by frame
    // 39, while calls stays at 1.
    Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(doneFrame - start, 30);  // 0.5 s is exactly 30 frames, like a routine's wait
    EXPECT_EQ(seen, (Vec3{3, 1, 0}));
    EXPECT_FALSE(Tween::IsTweening(obj));
    EXPECT_EQ(obj->LocalPosition(), (Vec3{0, 0, 0}));
}

// Covers both kinds of owner: a whole object and a single behaviour. In neither case may a
// completion fire, and the system must be left with no tween at the end.
TEST_F(AnimationTest, TweensOfADestroyedTargetVanishSilently) {
    SceneObject* other = scene.CreateObject("Other");
    struct Owner : Behaviour {};
    auto* owner = other->AddComponent<Owner>();
    int targetCalls = 0, ownerCalls = 0;
    Tween::Scale(obj, {2, 2, 1}, 0.2f).OnComplete([&] { ++targetCalls; });
    Tween::Value(obj, 0, 1, 0.2f, [&](float) { ++targetCalls; });
    Tween::Value(owner, 0, 1, 0.2f, [&](float) { ++ownerCalls; }).OnComplete([&] { ++ownerCalls; });
    Step(5);
    // Cleared after the tweens have been running, so that what is counted from here comes after
    // the destruction.
    targetCalls = ownerCalls = 0;
    Destroy(obj);    // stops at once: the object is already on its way out
    Destroy(owner);  // the behaviour alone lives to the end of this frame, like its routines
    Step(20);
    EXPECT_EQ(targetCalls, 0);
    // One last value in the frame the behaviour still had; its completion was not due until frame
    // 12.
    EXPECT_EQ(ownerCalls, 1);
    EXPECT_EQ(AnimationSystem::Current()->TweenCount(), 0);
}

// Runs once leaving things where they are and once finishing them. With completion the move lands
// on 6 and the callbacks come in the order the tweens were made; without it x stays put and
// nothing is called.
TEST_F(AnimationTest, CancelAllStopsTheObjectsTweensOnly) {
    SceneObject* other = scene.CreateObject("Other");
    Journal& j = journal;
    for (bool complete : {false, true}) {
        j.clear();
        // The move starts from wherever the object is, and the second round must begin at 0 again.
        obj->SetLocalPosition({0, 0, 0});
        Tween::MoveLocalX(obj, 6, 0.1f).OnComplete([&] { j.push_back("move"); });
        Tween::Value(obj, 0, 1, 0.1f, [](float) {}).OnComplete([&] { j.push_back("value"); });
        // A tween on another object, as a check that the cancel reaches no further than its
        // target.
        auto keep = Tween::Rotate(other, 90, 0.1f);
        Step(2);
        Tween::CancelAll(obj, complete);
        EXPECT_FALSE(Tween::IsTweening(obj));
        EXPECT_TRUE(keep.IsActive());
        const float x = obj->LocalPosition().x;
        // Eight frames outlast the 6 of the other object's tween, so it ends by itself, and
        // anything wrongly left alive would have moved x.
        Step(8);
        EXPECT_EQ(obj->LocalPosition().x, complete ? 6.f : x);
        EXPECT_EQ(j, complete ? (Journal{"move", "value"}) : Journal{});
        EXPECT_FALSE(keep.IsActive());
    }
}

// The count is in single passes, so PingPong with 2 goes there and back to 0, and with 3 it ends
// at the far side on 12. A count of -1 goes on without completing.
TEST_F(AnimationTest, LoopsRestartOrPingPong) {
    struct Case {
        int count;
        LoopType type;
        std::vector<float> values;  // one per frame; 6 frames a cycle
        bool completes;
    };
    const Case cases[] = {
        {2, LoopType::PingPong, {2, 4, 6, 8, 10, 12, 10, 8, 6, 4, 2, 0, 0}, true},
        {3, LoopType::PingPong, {2, 4, 6, 8, 10, 12, 10, 8, 6, 4, 2, 0, 2, 4, 6, 8, 10, 12}, true},
        {2, LoopType::Restart, {2, 4, 6, 8, 10, 12, 2, 4, 6, 8, 10, 12, 12}, true},
        {-1, LoopType::PingPong, {2, 4, 6, 8, 10, 12, 10, 8, 6, 4, 2, 0, 2, 4}, false},
    };
    for (const Case& c : cases) {
        std::vector<float> seen;
        bool done = false;
        auto h = Tween::Value(obj, 0, 12, 0.1f, [&](float v) { seen.push_back(v); })
                     .SetLoop(c.count, c.type)
                     .OnComplete([&] { done = true; });
        Step(static_cast<int>(c.values.size()));
        // Two of the rows run one frame past the end, where a finished tween no longer calls back,
        // hence the allowance of one. An endless loop has to deliver every frame.
        ASSERT_GE(seen.size(), c.count < 0 ? c.values.size() : c.values.size() - 1);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.values[i], 1e-3f) << "count " << c.count << " frame " << i + 1;
        }
        EXPECT_EQ(done, c.completes) << c.count;
        // The endless loop would otherwise go on writing to seen and done after they have gone out
        // of scope.
        h.Cancel();
    }
}

TEST_F(AnimationTest, OneAxisMoveLeavesTheOtherAxesFreeAndSameKindTweensCoexist) {
    obj->SetLocalPosition({1, 0, 0});
    auto* driver = obj->AddComponent<Probe>();
    // Adds 1 to x in each update. Starting from 1, six frames give 7 only if the move on y leaves
    // x alone.
    driver->onUpdate = [](Probe& p) {
        Vec3 pos = p.Owner().LocalPosition();
        p.Owner().SetLocalPosition({pos.x + 1, pos.y, pos.z});  // game code owns x
    };
    int done = 0;
    Tween::MoveLocalY(obj, 6, 0.1f).OnComplete([&] { ++done; });
    // Waits 9 frames. Until then it must not write its -6, or the first tween could not be seen to
    // finish at 6.
    Tween::MoveLocalY(obj, 6, 0.2f).SetDelay(0.15f).SetFrom(-6).OnComplete([&] { ++done; });
    Step(6);
    EXPECT_EQ(obj->LocalPosition().x, 7);
    EXPECT_NEAR(obj->LocalPosition().y, 6, 1e-4f);
    EXPECT_EQ(done, 1);
    Step(3);  // the delayed one begins at its given value
    EXPECT_NEAR(obj->LocalPosition().y, -6, 1e-4f);
    // Six of its 12 frames, half way from -6 to 6.
    Step(6);
    EXPECT_NEAR(obj->LocalPosition().y, 0, 1e-4f);
    Step(6);
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(obj->LocalPosition().y, 6, 1e-4f);
}

TEST_F(AnimationTest, EasesStartAndEndExactly) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InOutCubic,
                   Ease::InOutSine, Ease::InExpo, Ease::OutExpo, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack, Ease::OutBounce, Ease::InBounce, Ease::OutElastic}) {
        // Compared exactly, without tolerance: a tween must begin on its start value and land on
        // its goal.
        EXPECT_EQ(EaseValue(e, 0), 0) << int(e);
        EXPECT_EQ(EaseValue(e, 1), 1) << int(e);
        const float a = EaseValue(e, 0.25f), b = EaseValue(e, 0.5f);
        // The inner values are not pinned down, just kept free of NaN and infinity.
        EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << int(e);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1);  // overshoots, then settles
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(EaseValue(Ease::Punch, 1), 0);  // a jolt returns to where it began
}

// Looping decoration is posed at 20 Hz, on every third frame only (all of it on the same
// frames, whenever it started), and then at exactly its curve's value for that frame;
// what is not decoration still moves every frame. Each player kind is checked alike.
TEST_F(AnimationTest, AmbientMotionPosesOnItsFramesOnlyAndFollowsItsCurve) {
    // x runs 0 → 60 over 1 s and over again: after n frames it reads n mod 60.
    auto ramp = [](bool ambient) {
        // The two clips have the same curve and differ in being ambient, so the plain one serves
        // as a control for each frame.
        auto b = AnimationClip::Builder(ambient ? "Drift" : "Play", 1.0f).Loop();
        if (ambient) b.Ambient();
        return b.PositionX("", {{0, 0}, {1.0f, 60}}).Build();
    };
    enum class Player { Clip, Skeleton, Tween };
    for (Player player : {Player::Clip, Player::Skeleton, Player::Tween}) {
        constexpr int kStride = AnimationClip::Builder::kAmbientStride;
        // Running every phase shows that the pose frames hang on the global frame count and not on
        // when the player started.
        for (int phase = 0; phase < kStride; ++phase) {  // started on a pose's frame or between
            SCOPED_TRACE(::testing::Message() << int(player) << " started on phase " << phase);
            while (Time::FrameCount() % kStride != phase) Step();
            const int64_t t0 = Time::FrameCount();
            SceneObject* drift = scene.CreateObject("Drift");
            SceneObject* play = scene.CreateObject("Play");
            switch (player) {
                case Player::Clip:
                    for (SceneObject* o : {drift, play}) {
                        auto* a = o->AddComponent<Animation>();
                        a->AddClip(ramp(o == drift));
                        ASSERT_TRUE(a->Play());
                    }
                    break;
                case Player::Skeleton: {
                    // Two tracks of one character: its idle under a reaction.
                    auto data = std::make_shared<SkeletonData>("Pair");
                    // Each track drives a bone of its own, so the ambient idle and the full-rate
                    // reaction can be told apart within one skeleton.
                    data->AddBone({.name = "Drift"}).AddBone({.name = "Play"});
                    data->AddAnimation(AnimationClip::Builder("idle", 1.0f)
                                           .Loop()
                                           .Ambient()
                                           .PositionX("Drift", {{0, 0}, {1.0f, 60}})
                                           .Build());
                    data->AddAnimation(AnimationClip::Builder("react", 1.0f)
                                           .Loop()
                                           .PositionX("Play", {{0, 0}, {1.0f, 60}})
                                           .Build());
                    auto* skel = scene.CreateObject("Pair")->AddComponent<SkeletonAnimation>();
                    skel->SetSkeleton(data);
                    skel->SetAnimation(0, "idle", true);
                    skel->SetAnimation(1, "react", true);
                    drift = skel->Bone("Drift");
                    play = skel->Bone("Play");
                    break;
                }
                case Player::Tween:
                    for (SceneObject* o : {drift, play}) {
                        // Two passes of 60 frames, so unlike the looping clips this one comes to
                        // an end, at frame 120.
                        auto t = Tween::MoveLocalX(o, 60, 1.0f).SetFrom(0).SetLoop(2);
                        if (o == drift) t.SetSampleRate(AnimationClip::Builder::kAmbientRate);
                    }
                    break;
            }
            EXPECT_EQ(drift->LocalPosition().x, 0) << "the first pose shows at once";
            float last = drift->LocalPosition().x;
            uint64_t stamp = drift->ChangeStamp();
            // Ten frames beyond the tween's end, to see that it rests there while the clips go on.
            for (int n = 1; n <= 130; ++n) {
                Step();
                const int64_t frame = Time::FrameCount();
                const float x = drift->LocalPosition().x;
                // The curve's value at frame n: 75 gives 15 for every player. At 120 a clip is
                // back at 0, while the finished tween holds 60 from then on.
                const float truth = n < 120 || player != Player::Tween ? float(n % 60) : 60.f;
                EXPECT_NEAR(play->LocalPosition().x, truth, 2e-3f) << "frame " << n;
                if (frame % kStride == 0) {
                    EXPECT_NEAR(x, truth, 2e-3f) << "a pose's frame shows the curve at " << n;
                } else if (player == Player::Tween && n == 120) {
                    // Frame 120 is a multiple of 3 after the start, so it is a pose's frame for
                    // phase 0 alone; phases 1 and 2 come through here.
                    EXPECT_EQ(x, 60) << "a sampled tween still ends on its frame";
                } else {
                    EXPECT_EQ(x, last) << "a frame between changes nothing, at " << n;
                    // Not even rewritten: the scene keeps the object's drawing.
                    if (player != Player::Skeleton) EXPECT_EQ(drift->ChangeStamp(), stamp);
                }
                last = x;
                // Both are taken again after each frame, so the next one is compared with its
                // direct predecessor, not with the last pose.
                stamp = drift->ChangeStamp();
            }
            EXPECT_EQ(Time::FrameCount() - t0, 130);
            // Bones have a parent, and destroying it takes both of them along. The other players'
            // objects stand alone, so the second one is destroyed separately.
            Destroy(drift->Parent() ? drift->Parent() : drift);
            if (play->Parent() == nullptr) Destroy(play);
            Step();
        }
    }
}

// --- the skeletal character ----------------------------------------------------------------

class SkeletonTest : public AnimationTest {
protected:
    // SetUp puts the skeleton on the shared object, and it belongs to that object.
    SkeletonAnimation* skeleton = nullptr;
    Journal starts;

    void SetUp() override {
        skeleton = obj->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeleton(
            SkeletonData::SimpleCharacter(Color::RGB(90, 160, 230), Color::RGB(250, 200, 60)));
        // Two listeners for one signal, so that the starts journal shows both being called, and in
        // the order they were added.
        for (const char* who : {"a", "b"}) {
            skeleton->OnStart([this, who](const TrackEntry& e) {
                starts.push_back(std::string(who) + ":" + e.Name() + "@" +
                                 std::to_string(Time::FrameCount()));
            });
        }
    }
};

TEST_F(SkeletonTest, RigHasTheBonesAndEveryAnimationGameCodeNames) {
    for (const char* bone : {"Rig", "Body", "Head", "EyeL", "EyeR", "ArmL", "ArmR", "Shadow"}) {
        EXPECT_NE(skeleton->Bone(bone), nullptr) << bone;
    }
    EXPECT_EQ(skeleton->Bone("Head"), obj->FindChild("Rig/Body/Head"));
    EXPECT_NE(skeleton->Bone("Head")->GetComponent<SpriteRenderer>(), nullptr);
    for (const char* name : {"idle", "matchMovement", "hit", "attack", "dizzy", "die"}) {
        EXPECT_TRUE(skeleton->HasAnimation(name)) << name;
    }
    // Every curve of every animation lands on a bone: nothing is logged as missing.
    LogCapture log;
    // Playing a clip is what ties its curves to bones, so going through them all would log any
    // path that leads nowhere.
    for (const auto& clip : skeleton->Skeleton()->Animations()) {
        skeleton->SetAnimation(0, clip->Name(), false);
    }
    // The message is built just when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// The schedule in frames: attack runs from 0 to 36, idle loops from 36 and its first loop ends at
// 36 + 72 = 108. Then hit takes 27, to 135, and the delay of 15 puts dizzy at 150.
TEST_F(SkeletonTest, QueuedEntriesStartWhenThePreviousEnds) {
    const int64_t t0 = Time::FrameCount();
    auto f = [&](int64_t frames) { return std::to_string(t0 + frames); };
    skeleton->SetAnimation(0, "attack", false);  // 0.6 s = 36 frames
    skeleton->AddAnimation(0, "idle", true);     // loops of 1.2 s = 72 frames
    // Setting an animation starts it within the call, so both listeners have heard it before any
    // step.
    EXPECT_EQ(starts, (Journal{"a:attack@" + f(0), "b:attack@" + f(0)}));
    Step(35);
    EXPECT_EQ(skeleton->CurrentName(0), "attack");
    Step(1);
    EXPECT_EQ(skeleton->CurrentName(0), "idle");
    Step(14);
    // Queued behind a looping entry: it waits for the end of the loop in progress.
    skeleton->AddAnimation(0, "hit", false);          // 0.45 s = 27 frames
    skeleton->AddAnimation(0, "dizzy", true, 0.25f);  // 15 frames after hit ends
    // From frame 50 to 107, the last one of idle's loop.
    Step(57);
    EXPECT_EQ(skeleton->CurrentName(0), "idle");
    Step(1);
    EXPECT_EQ(skeleton->CurrentName(0), "hit");
    Step(27 + 15);
    EXPECT_EQ(skeleton->CurrentName(0), "dizzy");
    EXPECT_EQ(starts, (Journal{"a:attack@" + f(0), "b:attack@" + f(0), "a:idle@" + f(36),
                               "b:idle@" + f(36), "a:hit@" + f(108), "b:hit@" + f(108),
                               "a:dizzy@" + f(150), "b:dizzy@" + f(150)}));
}

TEST_F(SkeletonTest, EventsCompletesAndHeldLastPose) {
    Events();
    Journal completes;
    skeleton->OnComplete([&](const TrackEntry& e) {
        completes.push_back(e.Name() + "@" + std::to_string(Time::FrameCount()));
    });
    const int64_t t0 = Time::FrameCount();
    auto entry = skeleton->SetAnimation(0, "attack", false);
    // Four frames past the end, so that a second completion or a repeated event would be caught.
    Step(40);
    EXPECT_EQ(journal, (Journal{"Strike@" + std::to_string(t0 + 18)}));
    EXPECT_EQ(completes, (Journal{"attack@" + std::to_string(t0 + 36)}));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(skeleton->Current(0), entry);  // still current, holding the last pose
    // The attack ends with the rig back at 0, and that is the pose being held.
    EXPECT_NEAR(skeleton->Bone("Rig")->LocalPosition().x, 0, 1e-4f);
}

TEST_F(SkeletonTest, SetAnimationShowsItsFirstFrameAndResetsOthersToSetupPose) {
    skeleton->SetAnimation(0, "die", false);
    // Long enough to leave the rig lying at -90, a pose the next animation must not inherit.
    Step(60);
    EXPECT_NEAR(skeleton->Bone("Rig")->LocalRotation(), -90, 1e-3f);
    skeleton->SetAnimation(0, "attack", false);
    // "attack" does not touch the eyes: they are back in the setup pose at once.
    EXPECT_NEAR(skeleton->Bone("EyeL")->LocalScale().y, 1, 1e-4f);
    EXPECT_NEAR(skeleton->Bone("Rig")->LocalRotation(), 0, 1e-4f);
    LogCapture log;
    // An unknown name gives null and a log line, and the track keeps what it was playing.
    EXPECT_EQ(skeleton->SetAnimation(0, "moonwalk", true), nullptr);
    EXPECT_TRUE(log.Contains("moonwalk"));
    EXPECT_EQ(skeleton->CurrentName(0), "attack");
    skeleton->ClearTrack(0);
    // An empty track answers with null and an empty name, so callers can ask without checking
    // first.
    EXPECT_EQ(skeleton->Current(0), nullptr);
    EXPECT_EQ(skeleton->CurrentName(0), "");
}

}  // namespace
}  // namespace gt::test
