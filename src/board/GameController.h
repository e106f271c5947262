#pragma once
// The board controller: starts the level (reads the board, fills it, starts the clock)
// and carries the board state that the other controllers share through it.
#include <string>

#include <vector>

#include "board/CellObj.h"
#include "board/JewelObj.h"
#include "board/LevelState.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Slider;
class UIText;
class SpawnController;

class GameController : public Behaviour {
public:
    // Jewel powers.
    enum Power { BOOM = 1, ROW_LIGHTING = 2, COLLUMN_LIGHTING = 3, TIME = 4, MAGIC = 8 };
    enum class BoosterType { None = 0, MultiColor = 1, Raw = 2, ExtraTime = 3 };

    static inline GameController* action = nullptr;
    static constexpr float DROP_SPEED = 8.0f;  // board units per second
    static constexpr float DROP_DELAY = 0.5f;  // seconds of quiet before a cascade pass

    // Playing, paused, won or lost, and what stands in front of the board.
    LevelState GameState;
    int CellNotEmpty = 0;
    Ref<SceneObject> Selector;
    Ref<SpawnController> drop;
    Ref<JewelObj> JewelStar;
    bool isStar = false;
    bool isShowStar = false;
    bool isAddPower = false;
    Ref<SceneObject> FirstLevelPopup;
    bool isBossLevel = false;
    bool isWin = false;
    Ref<Slider> healthSlider;
    int healthOnText = 0;
    int bossHealth = 100;
    int reduceHealth = 1;
    Ref<UIText> healthBarText;
    BoosterType currentBooster = BoosterType::None;
    bool isMultiColorAvailable = false;
    bool isRawAvailable = false;
    Ref<SceneObject> MultiColorBoosterButton;
    Ref<SceneObject> RawDestroyBoosterButton;
    Ref<SceneObject> boosterInstruction;
    std::string Sharelink;
    std::string shareText = "Play with me with new free game ";
    std::string gameLink = "Download the game on play store at ";
    std::string subject = "Gleamtide!";
    Ref<JewelObj> JewelScript;
    Ref<SceneObject> Pointer;
    Ref<SceneObject> Selected;
    bool ishold = false;

    // Shown instead of a board when the level file cannot be read.
    Ref<SceneObject> LoadErrorPanel;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine StartSequence();
    void backpress();
    // The share control: the invitation with this level's share texts.
    void onShareTouched();

    // Touch: a press selects a jewel, a drag or a second press onto an orthogonal
    // neighbour asks for a swap, a drag onto a farther jewel selects that one instead.
    void JewelSelecter();
    SceneObject* JewelTouchChecker(Vec2 screenPoint) const;
    void EnableSelector(Vec3 position);
    static bool DistanceChecker(SceneObject* obj1, SceneObject* obj2);
    // The swap rule: accepted when either jewel would form a line at the other's cell or
    // one is a multicolour jewel (never the star with a multicolour jewel).
    void RuleChecker(SceneObject* obj1, SceneObject* obj2);
    void SwapJewelPosition(SceneObject* jewel1, SceneObject* jewel2);
    void SetLevelParams(int bNumber, int bossPower, int timer);
    // One hit on the boss: the damage bar fills by `health`; a full bar wins the level.
    void ReduceHealth(int health);
    // The arrow on a booster button that tells the player it is ready.
    void ShowMultiBoosterArrow();
    void ShowRawBoosterArrow();

    // Boosters. Those waiting in the store from the map are granted when play begins.
    void CheckBoosterReward();
    // The booster buttons: a booster in hand is taken into use (one at a time); without
    // one the watch-video offer opens for it.
    void EnableMultiColor();
    void EnableRawBooster();
    void EnableExtraTimeBooster();
    // Turns `item` into a power jewel on its own cell.
    void MultiColorBoosterReGroup(JewelObj* item, int type, int power, Vec2 pos);
    // Closes the first-level panel and lets the player at the board.
    void HideFirstLevelPopup();
    // A selection ends when its jewel starts being destroyed or falling.
    void LetGoOf(const JewelObj* jewel);
    // Play may still change the board: false once the level has its result.
    bool BoardMayChange() const { return GameState.BoardMayChange(); }

    // Match resolution: the two lists of a swap, or the one list of a landing jewel.
    void JewelProcess(const JewelList& list1, SceneObject* obj1);
    void JewelProcess(const JewelList& list1, const JewelList& list2, SceneObject* obj1,
                      SceneObject* obj2);
    // Three destroy; a straight four gathers into a bomb jewel; five or more (every L, T
    // and cross) gather into a multicolour jewel. The new jewel goes on obj1's cell when
    // given (the moved jewel of a swap), else on obj's.
    void ListProcess(const JewelList& list, SceneObject* obj, SceneObject* obj1, int type);
    void DestroyJewel(const JewelList& list);
    void ReGroup(const JewelList& list, int type, int power, Vec2 pos);
    Routine SpawnJewelPower(int type, int power, Vec2 pos);
    // Arms the cascade: a drop-and-refill pass follows DROP_DELAY after the last destruction.
    void dropjewel();

    // Powers.
    void PBoom(int x, int y);
    void PDestroyRow(int x, int y);
    void PDestroyCollumn(int x, int y);
    Routine DestroyType(int type, Vec3 pos);
    void PDestroyType(int type, Vec3 pos);
    Routine TimeInc();
    void PBonusTime();

    // Obstacles and the thunder strike.
    void CellRemoveEffect(int x, int y);
    std::vector<CellObj*> getListCellEffect();
    std::vector<CellObj*> getListNotEmpty();
    void destroynotempty();
    void DestroyRandom();
    Vec2 posUnderStar();

    // The star goal: the star standing on the lowest cell of its column wins the level.
    void WinChecker();
    // Puts the star jewel on a random cell of the highest row that has cells.
    void ShowStar();
    // Gives one random plain jewel without a power a row or column lightning power.
    void AddBonusPower();

    // Board name of the level being played: the record's name, or "classic".
    static std::string BoardName();

    // The booster's instruction panel (the level controller hides and shows it).
    class BoosterInstruction* Instruction() const;

private:
    void ShowLoadError();
    // The share texts of this application (its name and its store page).
    void SetShareTexts();
    bool shareTextsSet_ = false;
    // The press of a booster in use; false when the press goes no further.
    bool RawBoosterPress();
    bool MultiColorBoosterPress();
    // A target the boosters refuse: a multicolour jewel, a row lightning jewel for the
    // row destroyer, and the star, whose loss would take the level's goal with it.
    static bool RefusedTarget(const JewelObj& jewel, BoosterType booster);
    // A booster control: the booster goes into use when one is available, otherwise the
    // watch-video offer for it (reward number `rewardNumber`) opens.
    void EnableBooster(bool& available, BoosterType type, int rewardNumber);
    // The back key over a panel acts on that panel, as its button would.
    bool BackClosesPanel();
};

}  // namespace gt
