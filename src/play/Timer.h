#pragma once
// The level controller: the level's state, its countdown, pausing, the classic stage
// count, and the helpers other controllers call at the end of a level.
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Canvas;

class Timer : public Behaviour {
public:
    enum GameState { PLAYING = 0, PAUSE = 1, WIN = 2, LOST = 3 };

    static inline Timer* timer = nullptr;
    static constexpr int ClassicBaseScore = 5000;

    int GameTime = 270;  // seconds left
    Ref<UIText> timerText;
    Ref<UIText> watchAdTimeText;
    Ref<UIImage> Timebar;
    Ref<SceneObject> NoSelect;
    Ref<SceneObject> FadePanel;
    Ref<SceneObject> PauseUI;
    Ref<SceneObject> Nomove;  // the no-more-moves sign
    Ref<SceneObject> watchAdUI;
    Ref<SceneObject> TopUIParent;
    int ScoreStack = 0;
    bool startplus = false;
    RoutineHandle TimerRoutine;
    // The drawing layers of the clock and the time bar (the health bar's comes with bosses).
    Ref<Canvas> clockLayer;
    Ref<Canvas> timebarLayer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TimeTick(bool b);
    // One step a second: the clock runs while the level is played and no panel holds it.
    Routine Countdown();
    void TimeUp();
    void Pause();
    void InPause();
    void Resume();
    void hideTopPart();
    void ShowTopPart();
    void CanvasUp();
    void BossLevelCanvasUp();
    void ResetCanvas();
    void DisableJewel(bool b);
    // Plays the level again (classic: from stage 1).
    void Restart();
    // FIXME: the lose and win sequences and their panels come with the level results;
    // Lost does their first step.
    void Lost();

    // Classic stages: the target is the stage number times ClassicBaseScore.
    int ClassicTarget() const;
    void ScoreBarProcess(int score);
    Routine IEScoreBarProcess();
    void ClassicLvUp();
    Routine UpLevel();

    // "m:ss", minutes without a leading zero.
    static std::string ClockText(int seconds);
};

}  // namespace gt
