#pragma once
// The component of a board cell: the raw code from the level file and its record.
#include "board/Cell.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class CellObj : public Behaviour {
public:
    int CellCode = 0;
    Cell cell;

    // The cell's picture: entry CellType - 1 of the grid builder's sprite list. A type the
    // list does not cover keeps the last picture rather than failing.
    void SetSprite(int type);
    // The obstacle overlay (the first child) shows entry CellEffect of the sprite list.
    void setChilEffectSprite(int effect);
    void SetSpriteEvent() { SetSprite(cell.CellType - 1); }

    // One layer hit: the type drops by one down to 1, the picture changes in the
    // "CellChangeSprite" clip, and a cell that comes clear counts down CellNotEmpty.
    void CelltypeProcess();
    void runAnim();
    // Breaks the lock or ice: overlay off, its crash and sound, and the freed jewel
    // looks for a line at once.
    void RemoveEffect();

    void OnAnimationEvent(const std::string& name) override;
};

}  // namespace gt
