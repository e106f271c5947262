#include "play/WinUI.h"

#include <cmath>
#include <string>

#include "meta/DataLoader.h"
#include "meta/PLayerInfo.h"
#include "meta/PlayerUtils.h"
#include "platform/core/Log.h"
#include "platform/core/Wired.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"
#include "play/Timer.h"

namespace gt {

void WinUI::OnEnable() {
    if (shown_) return;
    shown_ = true;
    const Timer* timer = Wired(Timer::timer, "Timer::timer");
    const PLayerInfo* info = Wired(PLayerInfo::Info, "PLayerInfo::Info");
    const int gameTime = timer ? timer->GameTime : 0;
    const int level = info ? info->Score : 0;
    if (TimeBonus) TimeBonus->text = std::to_string(std::abs(gameTime));
    playerScore = getGameScore(level, static_cast<float>(gameTime));
    if (Score) Score->text = std::to_string(playerScore);
    if (Best) Best->text = std::to_string(getBestScore(playerScore));
    star = getGameStar(playerScore);
    StartRoutine(StarAnimation(star));
    SaveData();
}

void WinUI::StoreWin(int levelScore, int gameTime) {
    const int score = getGameScore(levelScore, static_cast<float>(gameTime));
    getBestScore(score);
    getGameStar(score);
    SaveData();
}

int WinUI::getGameScore(int playerscore, float gametime) {
    return static_cast<int>(std::fabs(gametime)) * kTimeBonusPerSecond + playerscore;
}

int WinUI::getBestScore(int score) {
    Player* record = PLayerInfo::MapPlayer.get();
    if (!record) return score;
    if (record->HightScore < score) record->HightScore = score;
    return record->HightScore;
}

int WinUI::StarsFor(int score) {
    if (score < kTwoStars) return 1;
    if (score < kThreeStars) return 2;
    return 3;
}

int WinUI::getGameStar(int score) {
    const int earned = StarsFor(score);
    if (Player* record = PLayerInfo::MapPlayer.get(); record && record->Stars < earned)
        record->Stars = earned;
    return earned;
}

Routine WinUI::StarAnimation(int stars) {
    for (int i = 0; i < stars && i < static_cast<int>(Stargold.size()); ++i) {
        SetActive(Stargold[i], true);
        co_await WaitSeconds(kStarInterval);
    }
}

void WinUI::SaveData() {
    const PlayerRef& record = PLayerInfo::MapPlayer;
    // A classic stage is never a record of the level list.
    if (!PLayerInfo::IsArcade() || !record) return;
    const int level = record->Level;
    if (level < 1 || level > PlayerUtils::kRecords) {
        Log::Warnf("Level %d is not on the map; its result is not stored", level);
        return;
    }
    // The list is written whole: it must hold every record before one of them is put in.
    if (static_cast<int>(DataLoader::MyData.size()) != PlayerUtils::kRecords)
        DataLoader::LoadList();
    // A won level is open, also one that was played before the map had unlocked it.
    record->Locked = false;
    DataLoader::MyData[level - 1] = record;
    if (level < PlayerUtils::kRecords) DataLoader::MyData[level]->Locked = false;
    // Both keys reach the disk in the list's one commit.
    Prefs::SetInt("LevelComplete", level);
    PlayerUtils().Save(DataLoader::MyData);
}

}  // namespace gt
