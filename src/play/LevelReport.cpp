/*
 * Prints a single RESULT line for a level to standard output and then asks the engine to quit.
 * Attach puts it on an object that survives scene loads, Update polls the game until it has a
 * result, and OnDestroy reports "open" if none came. The printed_ flag is shared by both paths and
 * keeps the line from appearing twice.
 */
#include "play/LevelReport.h"

#include <cstdio>

#include "board/GameController.h"
#include "meta/PLayerInfo.h"
#include "platform/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "play/AutoPlayer.h"
#include "play/Timer.h"
#include "play/WinUI.h"

namespace gt {

LevelReport* LevelReport::Attach(AutoPlayer* bot) {
    SceneObject* obj = CreateObject("LevelReport");
    DontDestroyOnLoad(obj);
    auto* report = obj->AddComponent<LevelReport>();
    report->bot_ = bot;
    return report;
}

void LevelReport::Update() {
    const GameController* game = GameController::action;
    const Timer* timer = Timer::timer;
    if (printed_ || !game || !timer) return;
    // Each time the no-more-moves sign goes up, the board is reshuffled.
    const bool sign = timer->Nomove && timer->Nomove->ActiveSelf();
    // Counts only the change from hidden to shown: a sign seen as off, on, on, off, on over five
    // frames adds 2, not 3.
    if (sign && !signShown_) ++reshuffles_;
    signShown_ = sign;
    if (!game->GameState.HasResult()) return;
    Print(game->GameState == LevelPhase::WIN ? "won" : "lost");
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

void LevelReport::OnDestroy() {
    if (!printed_) Print("open");
}

void LevelReport::Print(const char* outcome) {
    printed_ = true;
    const GameController* game = GameController::action;
    const int seconds = Timer::timer ? Timer::timer->GameTime : 0;
    const int score = PLayerInfo::Info ? PLayerInfo::Info->Score : 0;
    // The first letter decides, so another outcome word beginning with w would count as a win.
    // Stars and seconds are reported as 0 for anything else.
    const bool won = outcome[0] == 'w';
    const int stars =
        won ? WinUI::StarsFor(WinUI::getGameScore(score, static_cast<float>(seconds))) : 0;
    const int boss = game && game->isBossLevel ? game->healthOnText : 0;
    std::printf(
        "RESULT outcome=%s seconds_left=%d score=%d stars=%d reshuffles=%d moves=%d "
        "boss_health=%d\n",
        outcome, won ? seconds : 0, score, stars, reshuffles_, bot_ ? bot_->movesMade : 0, boss);
    // Pushes the line out at once, so a program reading the output through a pipe gets it before
    // the quit completes.
    std::fflush(stdout);
}

}  // namespace gt
