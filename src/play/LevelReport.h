#pragma once
// Watches one level played by the autoplay bot and says on one line how it ended, for the
// level balancer:
//   RESULT outcome=won|lost|open seconds_left=S score=P stars=K reshuffles=R moves=M boss_health=H
// The run ends at the level's result; "open" means the frames ran out first.
#include "platform/scene/Behaviour.h"

namespace gt {

class AutoPlayer;

class LevelReport : public Behaviour {
public:
    // A reporter that stays across scene loads, reading the bot's moves.
    static LevelReport* Attach(AutoPlayer* bot);

    void Update() override;
    void OnDestroy() override;

private:
    void Print(const char* outcome);

    AutoPlayer* bot_ = nullptr;  // lives as long as the run, like this reporter
    bool printed_ = false;
    bool signShown_ = false;
    int reshuffles_ = 0;
};

}  // namespace gt
