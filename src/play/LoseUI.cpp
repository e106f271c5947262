/*
 * The first enable turns the score into the number to show and passes it through the record check,
 * which may raise and store the classic best, before both labels are written.
 */
#include "play/LoseUI.h"

#include <string>

#include "meta/PLayerInfo.h"
#include "platform/core/Wired.h"
#include "platform/store/Prefs.h"
#include "play/Timer.h"

namespace gt {

void LoseUI::OnEnable() {
    if (shown_) return;
    shown_ = true;
    const PLayerInfo* info = Wired(PLayerInfo::Info, "PLayerInfo::Info");
    const int score = info ? info->Score : 0;
    const bool classic = !PLayerInfo::IsArcade();
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
    playerScore = classic ? ClassicTotal(stage, score) : score;
    if (Score) Score->text = std::to_string(playerScore);
    if (Best) Best->text = std::to_string(getBestScore(playerScore));
}

int LoseUI::ClassicTotal(int stage, int stageScore) {
    // Stage 3 with 1200 points gives 2 * 5000 + 1200 = 11200.
    return (stage - 1) * Timer::ClassicBaseScore + stageScore;
}

int LoseUI::getBestScore(int score) {
    Player* record = PLayerInfo::MapPlayer.get();
    if (!record) return score;
    // An arcade score never raises the record here, and a tie writes nothing.
    if (!PLayerInfo::IsArcade() && record->HightScore < score) {
        record->HightScore = score;
        Prefs::SetInt(PLayerInfo::KEY_CLASSIC_HISCORE, score);
        Prefs::Save();
    }
    return record->HightScore;
}

}  // namespace gt
