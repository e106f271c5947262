#include "app/WakeCadence.h"

#include "platform/anim/AnimationClip.h"

namespace gt {
namespace {
constexpr int kStride = AnimationClip::Builder::kAmbientStride;

bool AmbientPoses(int64_t frame) {
    return PosesOnFrame(AnimationClip::Builder::kAmbientRate, frame);
}
}  // namespace

int WakeCadence::StepsPerWake(int64_t lastFrame, bool timeStopped) const {
    // A still paused screen wakes once a second; the steps still all run, so real-time
    // waits keep their pace. In play a still board stays at a wake a step (or a pose), so
    // whatever starts moving on its own starts on time.
    if (timeStopped && stillFrames_ >= kStillFrames) return kStillBatch;
    if (!ambient_) return 1;
    // The wake comes for the next pose, so the drawn step is the one that shows it.
    int steps = 1;
    while (steps < kStride && !AmbientPoses(lastFrame + steps)) ++steps;
    return steps;
}

Engine::View WakeCadence::ViewOf(int step, int stepsThisWake) const {
    if (step == stepsThisWake) return Engine::View::Draw;
    // Whatever changed in the steps between two poses and lasts is there on the step
    // before the second; what came and went between would not have been drawn anyway.
    // A wake that runs more than a pose's steps (a stall) looks at none of them.
    const bool looked = ambient_ && stepsThisWake <= kStride && step == stepsThisWake - 1;
    return looked ? Engine::View::Look : Engine::View::Skip;
}

void WakeCadence::Stepped(Engine::View view, int64_t frame, bool changed) {
    if (view == Engine::View::Skip) return;
    if (view == Engine::View::Look && changed) return Woken();
    stillFrames_ = changed ? 0 : stillFrames_ + 1;
    if (view != Engine::View::Draw || ambient_ || AmbientPoses(frame)) return;
    quietBetween_ = changed ? 0 : quietBetween_ + 1;
    ambient_ = quietBetween_ >= kQuietBetween;
}

void WakeCadence::Woken() {
    stillFrames_ = 0;
    quietBetween_ = 0;
    ambient_ = false;
}

}  // namespace gt
