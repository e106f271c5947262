#include "app/WakeCadence.h"

#include "platform/anim/AnimationClip.h"

namespace gt {
namespace {
bool AmbientPoses(int64_t frame) {
    return PosesOnFrame(AnimationClip::Builder::kAmbientRate, frame);
}
}  // namespace

int WakeCadence::StepsPerWake(int64_t lastFrame, bool timeStopped) const {
    // A still paused screen wakes once a second; the steps still all run, so real-time
    // waits keep their pace. In play a still board stays at a wake a step (or two, while
    // ambient motion poses), so whatever starts moving on its own starts on time.
    if (timeStopped && stillFrames_ >= kStillFrames) return kStillBatch;
    // A pair is a step that poses no ambient motion and the one after it that does, so the
    // drawn step is the one that shows the new pose.
    if (paired_ && !AmbientPoses(lastFrame + 1) && AmbientPoses(lastFrame + 2)) return 2;
    return 1;
}

Engine::View WakeCadence::Undrawn(int stepsThisWake) const {
    return stepsThisWake == 2 && paired_ ? Engine::View::Look : Engine::View::Skip;
}

void WakeCadence::Stepped(Engine::View view, int64_t frame, bool changed) {
    if (view == Engine::View::Skip) return;
    if (view == Engine::View::Look && changed) return Woken();
    stillFrames_ = changed ? 0 : stillFrames_ + 1;
    if (view != Engine::View::Draw || paired_ || AmbientPoses(frame)) return;
    quietBetween_ = changed ? 0 : quietBetween_ + 1;
    paired_ = quietBetween_ >= kQuietBetween;
}

void WakeCadence::Woken() {
    stillFrames_ = 0;
    quietBetween_ = 0;
    paired_ = false;
}

}  // namespace gt
