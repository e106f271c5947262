/*
 * Moves a level between playing, paused and its result, and records what covers the board. Each
 * change ends in Sync, which sets the blocker to match BoardTakesInput, so new code that alters
 * phase_, covers_ or blasts_ must call it as well.
 */
#include "board/LevelState.h"

#include <ostream>

#include "platform/core/Log.h"

namespace gt {

bool LevelState::Pause() {
    if (phase_ != LevelPhase::PLAYING) return false;
    phase_ = LevelPhase::PAUSE;
    Sync();
    return true;
}

bool LevelState::Resume() {
    if (phase_ != LevelPhase::PAUSE) return false;
    phase_ = LevelPhase::PLAYING;
    Sync();
    return true;
}

bool LevelState::Win() {
    return Claim(LevelPhase::WIN);
}
bool LevelState::Lose() {
    return Claim(LevelPhase::LOST);
}

// Works from PAUSE as well as PLAYING. The first result stays, since no transition here leaves WIN
// or LOST.
bool LevelState::Claim(LevelPhase result) {
    if (HasResult()) {
        Log::Info("The level already has its result");
        return false;
    }
    phase_ = result;
    Sync();
    return true;
}

void LevelState::Cover(BoardCover cover) {
    if (cover == BoardCover::ColourBlast) {
        ++blasts_;
    } else {
        covers_.set(static_cast<size_t>(cover));
    }
    Sync();
}

void LevelState::Uncover(BoardCover cover) {
    if (cover == BoardCover::ColourBlast) {
        // An Uncover without a matching Cover leaves the count at 0; a negative count would keep
        // the board blocked, as BoardTakesInput asks for exactly 0.
        if (blasts_ > 0) --blasts_;
    } else {
        covers_.reset(static_cast<size_t>(cover));
    }
    Sync();
}

bool LevelState::IsCovered(BoardCover cover) const {
    if (cover == BoardCover::ColourBlast) return blasts_ > 0;
    return covers_.test(static_cast<size_t>(cover));
}

void LevelState::SetBlocker(Ref<SceneObject> blocker) {
    blocker_ = blocker;
    Sync();
}

std::ostream& operator<<(std::ostream& out, LevelPhase phase) {
    switch (phase) {
        case LevelPhase::PLAYING:
            return out << "PLAYING";
        case LevelPhase::PAUSE:
            return out << "PAUSE";
        case LevelPhase::WIN:
            return out << "WIN";
        case LevelPhase::LOST:
            return out << "LOST";
    }
    return out << "?";
}

std::ostream& operator<<(std::ostream& out, const LevelState& state) {
    return out << state.Phase();
}

void LevelState::Sync() {
    SetActive(blocker_, !BoardTakesInput());
}

}  // namespace gt
