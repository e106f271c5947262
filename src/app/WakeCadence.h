#pragma once
// How often the window loop wakes and what it does with the steps of a wake. The screen
// decides: a wake a step while things move at 60 Hz; a wake an ambient pose while only
// ambient motion moves (it poses on every third step: the two steps in between run in the
// pose's wake, the one before the pose looked at, built and compared with the screen, but
// not drawn); a second's steps a wake on a paused screen that has stood still for half a
// second. Whatever a wake leaves undrawn that would have changed the screen, and every
// event, sends the loop back to a wake a step at once.
#include <cstdint>

#include "platform/Engine.h"

namespace gt {

class WakeCadence {
public:
    // Steps the next wake runs, after the step numbered `lastFrame`; `timeStopped` while
    // the game's time scale is 0.
    int StepsPerWake(int64_t lastFrame, bool timeStopped) const;
    // What step `step` (1 to `stepsThisWake`) of a wake does: the last is drawn.
    Engine::View ViewOf(int step, int stepsThisWake) const;
    // What a step showed: `changed`, whether the screen changed (for a drawn step) or would
    // have (for a looked-at one).
    void Stepped(Engine::View view, int64_t frame, bool changed);
    // An event came: the next step is due on time.
    void Woken();

    // Only ambient motion moves: the loop wakes once a pose.
    bool Ambient() const { return ambient_; }

    // Steps in a row, drawn or looked at, without a change before a paused screen counts as
    // still, and the steps a still paused screen's wake runs.
    static constexpr int kStillFrames = 30;
    // What costs on a paused screen is each wake (the caches are cold, the display is
    // asked for events, the frame is built and hashed), not the steps: a wake a second
    // costs 0.06 % of a core where four cost 0.15 %. Whatever changes on such a screen on
    // its own (an ad arriving) shows within the second.
    static constexpr int kStillBatch = 60;
    // Steps between ambient poses in a row, drawn and unchanged, before the loop wakes
    // once a pose.
    static constexpr int kQuietBetween = 2;

private:
    int stillFrames_ = 0;
    int quietBetween_ = 0;
    bool ambient_ = false;
};

}  // namespace gt
