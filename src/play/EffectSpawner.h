#pragma once
// The effects controller: the crash-effect slots of the board and the short-lived
// effects of play. Each operation copies one of EffectPrefabs, places it, and removes
// it after its lifetime when it is timed; kept effects go with the object they were put
// under. Nothing in play waits on them but the boss's hits. It also keeps the score,
// the combo and the energy bar, and stages who stands at the top of the screen: the boss
// of a boss level, or one of the ordinary characters, who reacts to the player's matches.
#include <vector>

#include "board/BoardTypes.h"
#include "platform/anim/Animation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/StepCountdown.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"
#include "play/BossIdentity.h"
#include "play/NormalPlayerProperties.h"

namespace gt {

class EffectSpawner : public Behaviour {
public:
    static inline EffectSpawner* effect = nullptr;

    // Lifetimes of the timed effects, in seconds of game time.
    static constexpr float BOOM_TIME = 0.5f;
    static constexpr float FILEARROW_TIME = 0.4f;
    static constexpr float ICECRASH_TIME = 0.5f;
    static constexpr float THUNDER_TIME = 0.4f;
    static constexpr float STARWIN_TIME = 1.0f;
    static constexpr float MINISTAR_FLIGHT = 1.0f;
    static constexpr float MINISTAR_TIME = 1.01f;

    // Template indices in EffectPrefabs.
    enum Prefab {
        kCrash = 0,
        kBoom = 1,
        kEnchant = 2,
        kScore = 4,
        kThunderRow = 5,
        kFireArrow = 6,
        kClock = 7,
        kStarWin = 8,
        kIceCrash = 9,
        kLockCrash = 10,
        kBolt = 11,
        kMiniStar = 12,
    };

    Ref<SceneObject> parent;       // the effects layer, expected at the world origin, unscaled
    Ref<SceneObject> StarParents;  // the mini-star layer
    std::vector<Template> EffectPrefabs;  // by Prefab index
    Ref<Animation> redglass;              // the red-glass flash, switched on by glass()
    // Where the mini stars fly: placed when the controller wakes, at the mirror image across
    // the view's vertical middle of viewport point (0.92, 0.84), near the top left corner.
    Ref<SceneObject> starsDestPos;
    BoardArray<Ref<SceneObject>> JewelCrashArray{};
    Ref<SceneObject> JewelCrashParent;
    // A world-space marker where the energy bar is drawn: thunder bolts start there. When
    // unset they start above the middle of the board.
    Ref<SceneObject> EnergyBarAnchor;
    // Score, combo and energy. Points of a jewel: 10 x (ComboCount + 1).
    static constexpr float REFRESH_COMBO_TIME = 2.0f;
    static constexpr float SCORESHOW_TIME = 0.5f;
    Ref<UIText> level;
    Ref<UIText> best;
    Ref<UIText> Score;
    Ref<UIImage> Energy;  // the energy bar, filled 0..1
    int ComboCount = 0;
    int ThunderCount = 0;
    int PowerCount = 0;
    StepCountdown ComboCountdown;  // time left in the running combo
    // Energy earned but not yet shown, in the bar's frame steps: a scored jewel moves the
    // bar by 1/21 over ENERGY_STEPS frames, and 21 jewels fill it.
    static constexpr int ENERGY_STEPS = 10;
    int EnergyStack = 0;
    bool isEnergyInc = false;  // resolved matches in the running combo (the counting comes later)
    Ref<SceneObject> BossLevelPopup;  // the boss-level information panel
    // An information panel is open (the level's state keeps it as a cover of the board).
    bool isInfoShowing() const;

    // The boss-level information: shown at the start of level 2 over a blocked board,
    // closed by its button.
    void ShowBossLevelInfo();

    // Scores one destroyed jewel at world position pos.
    void ScoreInc(Vec3 pos);
    void ContinueCombo() { ComboCountdown = REFRESH_COMBO_TIME; }
    void ComBoInc() { ++ComboCount; }
    // Runs for the whole level: the combo ends 2 s of game time after the last scored jewel.
    Routine ComboTick();
    void BonusEffect();
    void EnergyInc();
    Routine IEEnergyInc();
    void ScoreEff(int score, Vec3 pos);
    void SetScore(int s);
    void SetBest(int b);
    void SetLevel(int lv);
    void HideBossLevelInfo();

    void Awake() override;
    // Places starsDestPos again: the camera may be fitted to the screen after this wakes.
    void Start() override;
    void OnDestroy() override;

    // A new crash-effect object at local (x, y, -0.2) of the crash-effect layer; kept. It
    // plays its burst each time it is switched off and on again (JewelObj::JewelCrash).
    SceneObject* JewelCash(Vec2 pos);

    // Positions are world positions unless said otherwise.
    void boom(Vec3 pos);                           // explosion + Boom sound, BOOM_TIME
    void FireArrow(Vec3 pos, bool c);              // row arrow, turned upright for a column (c)
    void Enchant(SceneObject* obj);                // sparkle kept under obj
    void ThunderRow(SceneObject* obj, int power);  // 2 row, 3 column; under obj's first child
    void Clock(SceneObject* obj);                  // kept under obj's first child
    void IceCrash(Vec2 pos);                       // pos: board position of the cell
    void LockCrash(Vec2 pos);
    // A bolt from pos flying to target in THUNDER_TIME, turned toward it; the Gun sound.
    SceneObject* MGE(Vec3 pos, Vec3 target);
    // As above, at depth -0.22 + z.
    SceneObject* MGE(Vec3 pos, Vec3 target, float z);
    void Thunder(Vec3 pos);        // a bolt from the energy bar to pos
    void StarWinEffect(Vec3 pos);  // grows, flies to the layer origin and fades in 1 s
    void glass();                  // the red flash, arcade mode only
    // A mini star flying from startpos to starsDestPos in MINISTAR_FLIGHT, at depth -3.2.
    void MiniStar(Vec3 startpos);

    // --- the ordinary character (definitions in EffectSpawnerCharacter.cpp) -------------
    // One character an ordinary level, chosen by the rotation stored under "np", which
    // moves on at every start of an ordinary level (classic and restarts included).
    static constexpr float MATCH_MOVEMENT_TIME = 1.0f;  // from a reaction to idle again
    std::vector<Ref<SkeletonAnimation>> NormalPlayers;  // each carries NormalPlayerProperties
    Ref<SceneObject> position1;                         // where the character stands
    Ref<SkeletonAnimation> player1Skeleton;
    Ref<NormalPlayerProperties> p1Properties;
    // The character's reaction to a scored jewel: its match animation, unless it is
    // already playing one.
    void PlayersMovement();
    void Player1Idle();
    void HideAllNormalPlayers();

    // --- boss levels (definitions in EffectSpawnerBoss.cpp) ---------------------------
    // One boss a boss level, chosen by the rotation stored under "bn"; every jewel the
    // board destroys sends it a hit, and it attacks while a hint is on the board.
    static constexpr float BOSSHIT_FLIGHT = 1.2f;     // a hit's flight to the boss
    static constexpr float BOSSHIT_LAND = 1.0f;       // when its damage counts
    static constexpr float CRACK_TIME = 0.8f;         // how long the cracked screen stays
    std::vector<Ref<SkeletonAnimation>> BossPlayers;  // each carries a BossIdentity
    Ref<BossIdentity> currentBossIdentity;
    Ref<SkeletonAnimation> currentBossSkel;
    int bossNumber = 1;
    Ref<SceneObject> sliderObject;         // the health bar, shown in boss levels only
    Ref<SceneObject> staticNormal1;        // the ordinary character's backdrop
    Ref<SceneObject> NormalPlayersParent;  // the parent of the ordinary characters
    RoutineHandle CrackEnum;
    // Where the boss stands and its hits land, in the effects layer's space.
    Vec2 bossHitPoint{0, 4.418f};

    // Runs once the level file has been read: sets up the boss (or the ordinary
    // character), then starts the play music.
    void CharacterSetup();
    void HitBoss(Vec3 startPos);
    void HideHitEffect();
    void BossGetHitAnimation();
    void BossIdleMoveMent();
    void BossAttackAnimation();
    void BossDieAnimation();
    void StartAnimation(const TrackEntry& trackEntry);
    Routine GlassBreak(float breaktime);
    void HideAllBossPlayer();
    // A restart of a boss level notes the boss that the rotation moved on to, under "BN".
    void RecordBossForRestart();

private:
    void ShowEnergy(int steps);
    int energyShown_ = 0;  // the bar's fill, in frame steps of 1/210
    SceneObject* Spawn(int index, SceneObject* under);
    void BossSetup();
    void NormalPlayerSetup();
    void PlaceStarsDestination();
    void PlaceAtCell(SceneObject* obj, Vec2 cell);
    Vec3 EnergyBarPosition() const;
};

}  // namespace gt
