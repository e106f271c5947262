#pragma once
// The level controller: the level's state, its countdown, pausing, the watch-video
// offer, the classic stage count, the win and lose sequences, the ways out of a level,
// and the helpers other controllers call at the end of a level.
#include "board/LevelState.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Button;
class Canvas;
class NativeAdManager;
class WatchAdBooster;

class Timer : public Behaviour {
public:
    // The level's states; the board controller's GameState keeps the one in force.
    using GameState = LevelPhase;
    using enum LevelPhase;

    static inline Timer* timer = nullptr;
    static constexpr int ClassicBaseScore = 5000;

    int GameTime = 270;  // seconds left
    Ref<UIText> timerText;
    Ref<UIText> watchAdTimeText;
    Ref<UIImage> Timebar;
    Ref<SceneObject> NoSelect;
    Ref<SceneObject> FadePanel;
    Ref<SceneObject> PauseUI;
    Ref<SceneObject> WinUI;
    Ref<SceneObject> LoseUI;
    Ref<SceneObject> Nomove;  // the no-more-moves sign
    Ref<SceneObject> WinAnimationUI;
    Ref<SceneObject> LoseAnimationUI;
    Ref<SceneObject> StarsUIWin;
    Ref<SceneObject> StarsUILose;
    Ref<SceneObject> watchAdUI;
    Ref<WatchAdBooster> watchAdBooster;
    Ref<SceneObject> TopUIParent;
    Ref<NativeAdManager> nativeManager;  // the native ad under the pause and result panels
    int ScoreStack = 0;
    bool startplus = false;
    RoutineHandle TimerRoutine;
    RoutineHandle LoseAnimateviewRoutine;
    RoutineHandle AnimateView;
    // The pause panel's music switch, whose icon follows the setting.
    Ref<UIImage> musicIcon;
    // The drawing layers of the clock, the time bar and the boss's health bar.
    Ref<Canvas> clockLayer;
    Ref<Canvas> timebarLayer;
    Ref<Canvas> healthbarLayer;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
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

    // The watch-video offer; n is a reward booster number (0 time, 1 multicolour, 2 row).
    void ShowWatchVideoPopup(int n);
    void HideWatchVid();
    void ShowRewardAd(int n);
    // A video was watched to the end.
    void BoosterReward(int n);
    void AddTime(int t);

    // Plays the level again (classic: from stage 1).
    void Restart();
    // On to the next level on the map.
    void Next();
    // Back to the map (classic: the home screen).
    void Home();
    // The pause panel's music switch: flips the stored setting and applies it at once.
    void Music(Button* button);

    // The level ends. The first result of a level stands: a goal reached after the loss
    // (a star landing or a boss hit still in flight) or a second win changes nothing.
    void Win();
    void Lost();
    bool HasResult() const;
    Routine IEWin();
    Routine WinCharacterAnimation();
    Routine DisableAll();
    Routine ILose();

    // Classic stages: the target is the stage number times ClassicBaseScore.
    int ClassicTarget() const;
    void ScoreBarProcess(int score);
    Routine IEScoreBarProcess();
    void ClassicLvUp();
    Routine UpLevel();

    // "m:ss", minutes without a leading zero.
    static std::string ClockText(int seconds);

private:
    void ShowMusicState();
    // The boss (or character) drawn at the top goes with the top of the screen.
    void ShowTopCharacter(bool on);
    // The booster's instruction goes while the pause panel or a result is shown, and
    // comes back with a resume if its booster still waits for a jewel.
    void ShowBoosterInstruction(bool on);
    // What the level's result takes down: the booster's instruction, a boss attack under
    // way (no glass breaks over the result), the watch-video offer and the pause panel.
    void ClearForResult();
    void EndBossAttack();
    int rewardListener_ = 0;
};

}  // namespace gt
