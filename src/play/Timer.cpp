#include "play/Timer.h"

#include "board/GameController.h"
#include "board/JewelSpawner.h"
#include "cascade/BoosterInstruction.h"
#include "meta/ButtonActionController.h"
#include "meta/CameraMovement.h"
#include "meta/DataLoader.h"
#include "meta/MusicController.h"
#include "meta/PLayerInfo.h"
#include "meta/SoundController.h"
#include "monetization/AdController.h"
#include "monetization/NativeAdManager.h"
#include "monetization/WatchAdBooster.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/Prefs.h"
#include "play/BossIdentity.h"
#include "play/EffectSpawner.h"
#include "play/WinUI.h"

namespace gt {
namespace {
void PlayClick() {
    if (SoundController::Sound) SoundController::Sound->Click();
}
GameController* Game() {
    return GameController::action;
}
// The level's ads go with it; on the way to the map or home an interstitial comes first.
void LeaveAds(bool interstitial) {
    AdController* ads = AdController::controller;
    if (!ads) return;
    ads->HideNativeAdmob();
    ads->HideAdmobBanner();
    if (interstitial) ads->ShowAdmobInterstitial();
}
}  // namespace

void Timer::Awake() {
    timer = this;
}

void Timer::OnDestroy() {
    if (timer == this) timer = nullptr;
}

void Timer::Start() {
    if (Timebar) Timebar->fillAmount = 1;
    if (watchAdUI) watchAdBooster = watchAdUI->GetComponent<WatchAdBooster>();
    ShowMusicState();
}

void Timer::OnEnable() {
    rewardListener_ =
        AdController::onVideoCompleted.AddListener(this, [this](int n) { BoosterReward(n); });
}

void Timer::OnDisable() {
    AdController::onVideoCompleted.RemoveListener(rewardListener_);
    rewardListener_ = 0;
}

std::string Timer::ClockText(int seconds) {
    const int m = seconds / 60;
    return Log::Format("%d:%02d", m, seconds - 60 * m);
}

void Timer::TimeTick(bool) {
    TimerRoutine = StartRoutine(Countdown());
}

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
        const bool held = (effects && effects->isInfoShowing()) || (ads && ads->isRewardAd) ||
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
    GameTime = 0;
    Lost();
}

bool Timer::HasResult() const {
    const GameController* game = Game();
    return game && game->GameState.HasResult();
}

void Timer::Win() {
    GameController* game = Game();
    if (!game || !game->GameState.Win()) return;
    game->isWin = true;
    ClearForResult();
    // The win is stored now, not only when its panel opens eight seconds later.
    WinUI::StoreWin(PLayerInfo::Info ? PLayerInfo::Info->Score : 0, GameTime);
    StartRoutine(IEWin());
    Log::Info("WIN");
}

Routine Timer::IEWin() {
    DisableJewel(true);
    // The star bows out where it landed; the goal check removes its jewel right after.
    GameController* game = Game();
    if (game && game->JewelStar && EffectSpawner::effect) {
        SceneObject& star = game->JewelStar->Owner();
        EffectSpawner::effect->StarWinEffect(star.Position());
        if (star.ChildCount() > 0) star.Child(0)->SetActive(false);
    }
    if (SoundController::Sound) SoundController::Sound->Win();
    co_await WaitSeconds(3);
    AnimateView = StartRoutine(WinCharacterAnimation());
}

Routine Timer::WinCharacterAnimation() {
    SetActive(WinAnimationUI, true);
    SetActive(StarsUIWin, true);
    hideTopPart();
    co_await WaitSeconds(5);
    if (nativeManager) nativeManager->CreateNativeAd();
    SetActive(WinAnimationUI, false);
    if (nativeManager) nativeManager->NativeAdShow();
    SetActive(WinUI, true);
}

void Timer::Lost() {
    GameController* game = Game();
    if (!game || !game->GameState.Lose()) return;
    ClearForResult();
    if (EffectSpawner::effect && PLayerInfo::Info)
        EffectSpawner::effect->SetScore(PLayerInfo::Info->Score);
    StartRoutine(DisableAll());
    if (SoundController::Sound) SoundController::Sound->Lose();
    Log::Info("LOSE");
    LoseAnimateviewRoutine = StartRoutine(ILose());
}

Routine Timer::DisableAll() {
    DisableJewel(false);
    co_await WaitSeconds(0.75f);
}

Routine Timer::ILose() {
    Log::Info("ILOSE");
    hideTopPart();
    SetActive(LoseAnimationUI, true);
    SetActive(StarsUILose, true);
    co_await WaitSeconds(5);
    if (nativeManager) nativeManager->CreateNativeAd();
    SetActive(LoseAnimationUI, false);
    if (nativeManager) nativeManager->NativeAdShow();
    SetActive(LoseUI, true);
}

void Timer::Pause() {
    PlayClick();
    GameController* game = Game();
    if (!game || !game->GameState.Pause()) return;
    if (nativeManager) nativeManager->CreateNativeAd();
    SetActive(FadePanel, true);
    hideTopPart();
    ShowBoosterInstruction(false);
    SetActive(PauseUI, true);
}

void Timer::InPause() {
    Time::SetTimeScale(0);
    if (nativeManager) nativeManager->NativeAdShow();
}

void Timer::Resume() {
    PlayClick();
    GameController* game = Game();
    // The star's instruction pauses too, but only its own button closes it.
    if (!game || game->GameState.IsCovered(BoardCover::StarInstruction) ||
        !game->GameState.Resume())
        return;
    Time::SetTimeScale(1);
    ShowTopPart();
    SetActive(FadePanel, false);
    SetActive(PauseUI, false);
    ShowBoosterInstruction(true);
}

void Timer::ClearForResult() {
    ShowBoosterInstruction(false);
    EndBossAttack();
    // The result may come while the offer is open (a cascade's star landing) or as the
    // pause panel pops in (a boss hit landing): neither stands over the end sequence, and
    // the offer can no longer add seconds to a finished level.
    if (watchAdUI && watchAdUI->ActiveSelf()) HideWatchVid();
    if (PauseUI && PauseUI->ActiveSelf()) {
        if (nativeManager) nativeManager->DestroyingNativeAd();
        SetActive(PauseUI, false);
        SetActive(FadePanel, false);
        Time::SetTimeScale(1);
    }
}

void Timer::EndBossAttack() {
    EffectSpawner* effects = EffectSpawner::effect;
    if (!effects) return;
    effects->StopRoutine(effects->CrackEnum);
    if (BossIdentity* boss = effects->currentBossIdentity.Get()) boss->HideCrackScreen();
}

void Timer::ShowBoosterInstruction(bool on) {
    GameController* game = Game();
    if (!game) return;
    // Shown again only for a booster still waiting for its jewel.
    if (!on || game->currentBooster == GameController::BoosterType::None) {
        SetActive(game->boosterInstruction, false);
    } else if (BoosterInstruction* panel = game->Instruction()) {
        panel->ShowInstrucion();
    }
}

void Timer::hideTopPart() {
    SetActive(TopUIParent, false);
    ShowTopCharacter(false);
}

void Timer::ShowTopPart() {
    if (nativeManager) nativeManager->DestroyingNativeAd();
    SetActive(TopUIParent, true);
    ShowTopCharacter(true);
}

void Timer::ShowTopCharacter(bool on) {
    const GameController* game = Game();
    const EffectSpawner* effects = EffectSpawner::effect;
    if (!game || !effects) return;
    if (game->isBossLevel) {
        if (BossIdentity* boss = effects->currentBossIdentity.Get()) {
            boss->SetRenderersEnabled(on);
            // Its stage too: without the header's window round it, it would stand there
            // as a bare strip of sea.
            for (const Ref<SceneObject>& stage :
                 {boss->TopBackground, boss->staticBackgroundObject})
                if (stage) SpriteRenderer::EnableAllIn(*stage, on);
        }
    } else {
        if (effects->p1Properties) effects->p1Properties->SetRenderersEnabled(on);
        // The character's little sea goes too: without the header round it, it would stand
        // there as a bare square.
        if (effects->staticNormal1) SpriteRenderer::EnableAllIn(*effects->staticNormal1, on);
    }
}

void Timer::CanvasUp() {
    if (clockLayer) clockLayer->sortOrder = 5;
    if (timebarLayer) timebarLayer->sortOrder = 5;
}

void Timer::BossLevelCanvasUp() {
    if (clockLayer) clockLayer->sortOrder = 5;
    if (healthbarLayer) healthbarLayer->sortOrder = 5;
}

void Timer::ResetCanvas() {
    for (Canvas* layer : {clockLayer.Get(), timebarLayer.Get(), healthbarLayer.Get()}) {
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

void Timer::ShowWatchVideoPopup(int n) {
    GameController* game = Game();
    if (!game || game->GameState != PLAYING ||
        game->currentBooster != GameController::BoosterType::None) {
        return;
    }
    game->GameState.Cover(BoardCover::WatchVideo);
    SetActive(watchAdUI, true);
    if (AdController::controller) AdController::controller->isRewardAd = true;
    if (watchAdBooster) watchAdBooster->SetBoosterRewardType(n);
}

void Timer::HideWatchVid() {
    if (GameController* game = Game()) game->GameState.Uncover(BoardCover::WatchVideo);
    SetActive(watchAdUI, false);
    if (AdController::controller) AdController::controller->isRewardAd = false;
    if (watchAdBooster) watchAdBooster->whichBoosterType = 4;
}

void Timer::ShowRewardAd(int n) {
    if (AdController::controller) AdController::controller->ShowRewardInterstitial(n);
}

void Timer::BoosterReward(int n) {
    GameController* game = Game();
    if (HasResult()) return;  // a finished level takes no more seconds or boosters
    if (n == 0) {
        AddTime(5);  // the panel stays open: its clock shows the new time at the next step
        return;
    }
    if (n != 1 && n != 2) return;
    if (game && n == 2) {
        game->isRawAvailable = true;
        game->ShowRawBoosterArrow();
    } else if (game) {
        game->isMultiColorAvailable = true;
        game->ShowMultiBoosterArrow();
    }
    HideWatchVid();
}

void Timer::AddTime(int t) {
    GameTime += t;
    if (GameController* game = Game()) game->currentBooster = GameController::BoosterType::None;
}

void Timer::Music(Button* button) {
    if (ButtonActionController::Click) ButtonActionController::Click->BMusic(button);
    // The stored switch alone would only be heard on the next screen; a player who
    // turns the music off on the pause panel expects silence now.
    if (MusicController::Music) MusicController::Music->ApplyStoredSetting();
    ShowMusicState();
}

void Timer::ShowMusicState() {
    if (musicIcon)
        musicIcon->sprite =
            Sprites::Get(Prefs::GetInt("MUSIC") == 1 ? "icon_music_off" : "icon_music");
}

void Timer::Restart() {
    ButtonActionController* nav = ButtonActionController::Click;
    if (!nav) return;
    if (PLayerInfo::IsArcade()) {
        if (PLayerInfo::Info) PLayerInfo::Info->Score = 0;
        if (EffectSpawner::effect) EffectSpawner::effect->RecordBossForRestart();
        nav->ArcadeScene(PLayerInfo::MapPlayer);
        LeaveAds(false);
    } else {
        nav->ClassicScene(1);
    }
}

void Timer::Next() {
    ButtonActionController* nav = ButtonActionController::Click;
    if (!nav) return;
    LeaveAds(true);
    nav->SelectMap(1);
    // The map glides its star marker on to the next level, whose index is this level's number.
    const int level = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 0;
    CameraMovement::StarPointMoveIndex = level >= 1 && level < DataLoader::kLevels ? level : -1;
}

void Timer::Home() {
    if (ButtonActionController::Click) ButtonActionController::Click->SelectMap(PLayerInfo::MODE);
    LeaveAds(true);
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
    // A stage cleared is the scene's result: a board left without moves while the next
    // stage loads does not lose the game.
    GameController* game = Game();
    if (!game || !game->GameState.Win()) return;
    StartRoutine(UpLevel());
}

Routine Timer::UpLevel() {
    DisableJewel(true);
    co_await WaitSeconds(1);
    const int stage = PLayerInfo::MapPlayer ? PLayerInfo::MapPlayer->Level : 1;
    if (ButtonActionController::Click) ButtonActionController::Click->ClassicScene(stage + 1);
}

}  // namespace gt
