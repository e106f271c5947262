#pragma once
// The win panel: when it first opens it turns the level score and the seconds left into
// the final score, rates it with one to three stars, keeps the level's best score and
// stars and stores the progress, which unlocks the next level.
#include <array>

#include "platform/render/ui/UIText.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class WinUI : public Behaviour {
public:
    static constexpr int kTimeBonusPerSecond = 500;
    static constexpr int kTwoStars = 60000;
    static constexpr int kThreeStars = 80000;
    static constexpr float kStarInterval = 1.7f;

    std::array<Ref<SceneObject>, 3> Stargold;  // the earned-star pictures
    Ref<UIText> Score;
    Ref<UIText> TimeBonus;
    Ref<UIText> Best;
    int playerScore = 0;
    int star = 0;

    void OnEnable() override;

    static int getGameScore(int playerscore, float gametime);
    // Raises the played record's best to `score`; returns the best.
    static int getBestScore(int score);
    // The stars `score` earns; the record keeps the most it ever earned.
    static int getGameStar(int score);
    static int StarsFor(int score);
    Routine StarAnimation(int stars);
    // Arcade only: the played record goes into the level list, the next level unlocks
    // and the whole list is stored.
    static void SaveData();
    // The won level's record takes its final score and stars and the progress is stored,
    // as the panel does; the level controller calls it the moment the level is won, so a
    // game closed during the eight seconds before the panel keeps the win. The panel
    // stores again when it opens (a jewel still crashing may have scored meanwhile); the
    // record only ever keeps its best.
    static void StoreWin(int levelScore, int gameTime);

private:
    bool shown_ = false;
};

}  // namespace gt
