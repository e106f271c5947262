#pragma once
// The lose panel: when it first opens it shows the score and the best; a classic game
// shows its total over all stages and keeps the classic best.
#include "platform/render/ui/UIText.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class LoseUI : public Behaviour {
public:
    Ref<UIText> Score;
    Ref<UIText> Best;
    int playerScore = 0;

    void OnEnable() override;

    // Classic total: every cleared stage counts its full target.
    static int ClassicTotal(int stage, int stageScore);
    int getBestScore(int score);

private:
    bool shown_ = false;
};

}  // namespace gt
