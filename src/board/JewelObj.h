#pragma once
// The component of a jewel on the board: its record and the neighbour scans that find
// the lines it forms, either where it stands or where a swap would put it.
#include <vector>

#include "board/Jewel.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class JewelObj;
using JewelList = std::vector<JewelObj*>;

class JewelObj : public Behaviour {
public:
    static constexpr float DELAY = 0.2f;
    // The glow behind the picture while the hint plays: a child of the picture, hidden
    // otherwise, that the "Suggesttion" clip fades and swells.
    static constexpr const char* kHintGlow = "HintGlow";

    Jewel jewel;
    SpriteRenderer* render = nullptr;  // on the first child
    bool Checked = false;
    bool isMove = false;

    // Runs of same-type neighbours of Pos in one direction, nearest first. A scan stops
    // at the cell this jewel stands on, at a gap, at another type and at an obstacle.
    JewelList GetLeft(Vec2 Pos, int type) const;
    JewelList GetRight(Vec2 Pos, int type) const;
    JewelList GetTop(Vec2 Pos, int type) const;
    JewelList GetBot(Vec2 Pos, int type) const;
    // The row (left to right) or column (top to bottom) through Pos, or empty when the
    // neighbours found are fewer than two. `bonus` joins the middle when not null.
    JewelList GetRow(Vec2 Pos, int type, JewelObj* bonus) const;
    JewelList GetCollumn(Vec2 Pos, int type, JewelObj* bonus) const;

    // This jewel's own match where it stands: the row, itself, the column.
    JewelList getList();
    int getListcount();
    // The landing check: a jewel that came to rest looks for the match it makes.
    void RuleChecker();
    // Picks, among the jewels of a found match, the one whose own lines are longest, so
    // that L, T and cross shapes are taken whole.
    void listProcess(const JewelList& list);
    // The jewel listProcess takes the match of: the largest count, the first in list order.
    static JewelObj* ChooseMatch(const JewelList& list);

    // Destruction: the jewel leaves the board arrays at once, hits its cell and the
    // obstacles around it, fires its power 0.2 s later, plays its crash and is removed.
    // A jewel whose destruction has begun ignores a further Destroy or ReGroup, so no
    // cell is hit twice and no power fires twice for one jewel.
    void Destroy();
    // The gather of a match of four or more: leave the arrays, glide to `pos`, be destroyed.
    void ReGroup(Vec2 pos);
    void RemoveFromList(int x, int y);
    void PowerProcess(int power);
    void JewelCrash();
    bool IsDestroying() const { return destroying_; }
    // Falling, or gliding in a swap or a gather: not yet standing on its cell.
    bool InMotion() const;

    // The cascade: find the landing row, take that slot and start falling.
    void getNewPosition();
    void Bounce();
    void ResetRenderer();

    // The refused-swap nudge towards `Obj`: the picture moves and comes back.
    void SetBackAnimation(SceneObject* Obj);
    // Starts the hint: the picture pulses with its glow shown behind it.
    void JewelSuggesttion();
    // Stops the hint if it plays, hides its glow and puts the picture back at rest (place,
    // turn and size).
    void JewelStopSuggesttion();
    void JewelEnable();
    void JewelDisable();

    void Awake() override;

private:
    JewelList Scan(Vec2 Pos, int type, int dx, int dy) const;
    Routine DestroyRoutine();
    Routine ReGroupRoutine(Vec2 pos);
    bool destroying_ = false;
};

}  // namespace gt
