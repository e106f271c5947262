#pragma once
// Plays the current level like a patient player: once the board has settled it picks
// the move with the longest line a one-step look-ahead finds (the first in board order
// on a tie), swipes it with the pointer like a finger and waits a human moment before
// the next. It closes the information panels by tapping their buttons. Everything it
// does goes through the pointer and every draw comes from its own random stream, so a
// recording of a run with the bot replays without it. The soak tests, the frame
// benchmark and the level balancer play with it.
#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class AutoPlayer : public Behaviour {
public:
    // Careful: plays the longest line it can see after a short look (the default).
    // Casual: plays any move that lines something up, after a longer look, as a player
    // who does not search the board would, but goes for the star once it is there. The
    // level balancer reports both.
    enum class Skill { Careful, Casual };

    // A player that stays across scene loads (restarts, the next level).
    static AutoPlayer* Attach(Skill skill = Skill::Careful);
    static bool ParseSkill(const std::string& name, Skill* skill);

    int movesMade = 0;

    // The bot's own random stream, seeded from the run's seed when it is attached.
    static RandomStream& Rng();
    // A finger's tap on a UI widget: press and release at its centre in the next frames.
    static void Tap(const SceneObject& widget);

    void Update() override;

    // The board has come to rest: no jewel falls, none is being destroyed, no pass is
    // pending and nothing covers the board.
    static bool BoardSettled();
    // The best swap on the board now, or false when there is none.
    static bool PickMove(Vec2* from, Vec2* to);
    // Any swap that lines something up, chosen at random from the bot's own stream; while
    // the star is on the board, one that brings it down when there is one.
    static bool PickAnyMove(Vec2* from, Vec2* to);

private:
    void Swipe(Vec2 from, Vec2 to);
    Skill skill_ = Skill::Careful;
    int64_t readyAt_ = -1;    // frame at which the settled board will be played
    int64_t busyUntil_ = -1;  // a scripted gesture is still under way
};

}  // namespace gt
