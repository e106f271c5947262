#pragma once
// The level's one state: whether it is being played, is paused, won or lost, and what
// stands in front of the board. Every change goes through a named transition here, and
// the rule for when the board takes the player's touches is answered here alone; the
// full-screen touch blocker (the level controller's `NoSelect`) only follows it.
#include <bitset>
#include <iosfwd>

#include "platform/scene/SceneObject.h"

namespace gt {

enum class LevelPhase { PLAYING = 0, PAUSE = 1, WIN = 2, LOST = 3 };

// What can stand in front of the board and keep the player's touches off it.
enum class BoardCover {
    Starting,         // the board is being built; play has not begun
    InfoPanel,        // the first-level panel or the boss-level information
    WatchVideo,       // the watch-video offer
    StarInstruction,  // the star jewel's instruction
    Reshuffle,        // from the no-move check until the new jewels stand
    ColourBlast,      // a multicolour jewel's blast, counted: blasts overlap
    LoadError,        // the level file could not be read
    kCount,
};

class LevelState {
public:
    LevelState() { covers_.set(static_cast<size_t>(BoardCover::Starting)); }

    LevelPhase Phase() const { return phase_; }
    bool operator==(LevelPhase phase) const { return phase_ == phase; }

    // PLAYING to PAUSE (the pause panel or the star's instruction); false otherwise.
    bool Pause();
    // PAUSE to PLAYING; false otherwise.
    bool Resume();
    // The start sequence lets the player in. A pause that came first stands, and so
    // does a result: only the cover of the start goes.
    void StartPlay() { Uncover(BoardCover::Starting); }
    // The level's one result: the first of them claims it, a later one changes nothing
    // and answers false (a star landing, or a boss hit arriving, after the clock ran out).
    bool Win();
    bool Lose();
    bool HasResult() const { return phase_ == LevelPhase::WIN || phase_ == LevelPhase::LOST; }

    void Cover(BoardCover cover);
    void Uncover(BoardCover cover);
    bool IsCovered(BoardCover cover) const;

    // The player may touch the board: it is played and nothing stands in front of it.
    bool BoardTakesInput() const {
        return phase_ == LevelPhase::PLAYING && covers_.none() && blasts_ == 0;
    }
    // Play may still change the board (powers, strikes, refills, new jewels): once the
    // level has its result the board stays as the end sequence leaves it.
    bool BoardMayChange() const { return !HasResult(); }

    // The blocker shown whenever the board takes no input.
    void SetBlocker(Ref<SceneObject> blocker);

private:
    bool Claim(LevelPhase result);
    void Sync();

    LevelPhase phase_ = LevelPhase::PLAYING;
    std::bitset<static_cast<size_t>(BoardCover::kCount)> covers_;
    int blasts_ = 0;
    Ref<SceneObject> blocker_;
};

// For test failures and logs.
std::ostream& operator<<(std::ostream& out, LevelPhase phase);
std::ostream& operator<<(std::ostream& out, const LevelState& state);

}  // namespace gt
