#pragma once
// The board controller: starts the level (reads the board, fills it, starts the clock)
// and carries the board state that the other controllers share through it.
#include <string>

#include "board/JewelObj.h"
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
    static inline float DROP_SPEED = 8.0f;  // board units per second
    static inline float DROP_DELAY = 0.5f;  // seconds of quiet before a cascade pass

    int GameState = 0;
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
    // Closes the first-level panel and lets the player at the board.
    void HideFirstLevelPopup();

    // Match resolution and the star goal arrive with the swap and cascade work; the
    // board's scans already call them.
    void JewelProcess(const JewelList& list, SceneObject* obj);
    void JewelProcess(const JewelList& list1, const JewelList& list2, SceneObject* obj1, SceneObject* obj2);
    void WinChecker();

    // Board name of the level being played: the record's name, or "classic".
    static std::string BoardName();

private:
    void ShowLoadError();
};

}  // namespace gt
