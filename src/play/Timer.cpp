#include "play/Timer.h"

#include "board/GameController.h"
#include "board/JewelSpawner.h"
#include "meta/ButtonActionController.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ui/Canvas.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"

namespace gt {
namespace {
void SetActive(const Ref<SceneObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
void PlayClick() {
    if (SoundController::Sound) SoundController::Sound->Click();
}
GameController* Game() { return GameController::action; }
}  // namespace

void Timer::Awake() { timer = this; }

void Timer::OnDestroy() {
    if (timer == this) timer = nullptr;
}

void Timer::Start() {
    if (Timebar) Timebar->fillAmount = 1;
}

std::string Timer::ClockText(int seconds) {
    const int m = seconds / 60;
    return Log::Format("%d:%02d", m, seconds - 60 * m);
}

void Timer::TimeTick(bool) { TimerRoutine = StartRoutine(Countdown()); }

Routine Timer::Countdown() {
    for (;;) {
        GameController* game = Game();
        if (GameTime <= 0) {
            if (timerText) timerText->Owner().SetActive(false);
            Log::Info("GameOver! Coroutine");
            // Time that ran out just as the game was paused still loses the level, once
            // play resumes; otherwise the level would have no time limit left.
            while (Game() && Game()->GameState == PAUSE) co_await NextFrame();
            TimeUp();
            GameTime = 0;
            co_return;
        }
        const EffectSpawner* effects = EffectSpawner::effect;
        const AdController* ads = AdController::controller;
        const bool held = (effects && effects->isInfoShowing) || (ads && ads->isRewardAd) ||
                          (watchAdUI && watchAdUI->ActiveSelf());
        if (!held && game && game->GameState == PLAYING) --GameTime;
        const std::string text = ClockText(GameTime);
        if (timerText) timerText->text = text;
        if (watchAdTimeText) watchAdTimeText->text = text;
        if (timerText && !timerText->Owner().ActiveSelf()) timerText->Owner().SetActive(true);
        co_await WaitSeconds(1);
    }
}

void Timer::TimeUp() {
    GameController* game = Game();
    if (!game || game->GameState != PLAYING) return;
    game->GameState = LOST;
    GameTime = 0;
    Lost();
}

void Timer::Lost() {
    GameController* game = Game();
    if (game) game->GameState = LOST;
    SetActive(NoSelect, true);
    if (game) SetActive(game->boosterInstruction, false);
    if (EffectSpawner::effect && PLayerInfo::Info) EffectSpawner::effect->SetScore(PLayerInfo::Info->Score);
    Log::Info("LOSE");
}

void Timer::Pause() {
    PlayClick();
    GameController* game = Game();
    if (!game || game->GameState != PLAYING) return;
    game->GameState = PAUSE;
    SetActive(FadePanel, true);
    hideTopPart();
    SetActive(NoSelect, true);
    SetActive(PauseUI, true);
}

void Timer::InPause() { Time::SetTimeScale(0); }

void Timer::Resume() {
    PlayClick();
    GameController* game = Game();
    if (!game || game->GameState != PAUSE) return;
    game->GameState = PLAYING;
    Time::SetTimeScale(1);
    ShowTopPart();
    SetActive(FadePanel, false);
    SetActive(NoSelect, false);
    SetActive(PauseUI, false);
}

// FIXME: the character or boss at the top is hidden and shown with it once they exist.
void Timer::hideTopPart() { SetActive(TopUIParent, false); }
void Timer::ShowTopPart() { SetActive(TopUIParent, true); }

void Timer::CanvasUp() {
    if (clockLayer) clockLayer->sortOrder = 5;
    if (timebarLayer) timebarLayer->sortOrder = 5;
}

void Timer::BossLevelCanvasUp() {
    if (clockLayer) clockLayer->sortOrder = 5;
}

void Timer::ResetCanvas() {
    for (Canvas* layer : {clockLayer.Get(), timebarLayer.Get()}) {
        if (!layer) continue;
        layer->sortOrder = 1;
        layer->Owner().SetActive(false);
        layer->Owner().SetActive(true);
    }
}

void Timer::DisableJewel(bool b) {
    JewelSpawner* s = JewelSpawner::spawn;
    GameController* game = Game();
    if (!s) return;
    const JewelObj* star = game ? game->JewelStar.Get() : nullptr;
    for (int x = 0; x < kBoardColumns; ++x) {
        for (int y = 0; y < kBoardRows; ++y) {
            JewelObj* j = s->JewelGribScript[x][y].Get();
            if (j && (!b || j != star)) j->JewelDisable();
        }
    }
}

void Timer::Restart() {
    ButtonActionController* nav = ButtonActionController::Click;
    if (!nav) return;
    if (PLayerInfo::MODE == 1) {
        if (PLayerInfo::Info) PLayerInfo::Info->Score = 0;
        nav->ArcadeScene(PLayerInfo::MapPlayer);
    } else {
        nav->ClassicScene(1);
    }
}

int Timer::ClassicTarget() const {
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
    return stage * ClassicBaseScore;
}

void Timer::ScoreBarProcess(int score) {
    ScoreStack += score;
    if (startplus) return;
    startplus = true;
    StartRoutine(IEScoreBarProcess());
}

Routine Timer::IEScoreBarProcess() {
    const int target = ClassicTarget();
    while (ScoreStack > 0 && Game() && Game()->GameState == PLAYING && PLayerInfo::Info) {
        ScoreStack -= 10;
        if (PLayerInfo::Info->Score + 10 < target) {
            PLayerInfo::Info->Score += 10;
            co_await NextFrame();
        } else {
            PLayerInfo::Info->Score = target;
            break;
        }
    }
    startplus = false;
}

void Timer::ClassicLvUp() {
    if (GameController* game = Game()) game->GameState = WIN;
    SetActive(NoSelect, true);
    StartRoutine(UpLevel());
}

Routine Timer::UpLevel() {
    DisableJewel(true);
    co_await WaitSeconds(1);
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
    if (ButtonActionController::Click) ButtonActionController::Click->ClassicScene(stage + 1);
}

}  // namespace gt
