/*
 * Keeps a cell's record and its pictures in step while the cell is hit or freed. A hit lowers the
 * type first and then plays a clip, whose event brings in the picture for the new type; without an
 * Animation the picture changes at once. Breaking an obstacle hides the overlay, clears the record
 * and then wakes the jewel on the cell. The pictures come from the shared grid builder's list.
 */
#include "board/CellObj.h"

#include "board/GameController.h"
#include "board/GribManager.h"
#include "board/JewelSpawner.h"
#include "meta/SoundController.h"
#include "platform/anim/Animation.h"
#include "platform/scene/SceneObject.h"
#include "play/EffectSpawner.h"

namespace gt {

void CellObj::CelltypeProcess() {
    if (cell.CellType <= 1) return;
    --cell.CellType;
    runAnim();
    if (cell.CellType == 1) {
        if (GameController* game = GameController::action) {
            // Counted on the step from 2 to 1 alone, so a cell counts once; the last one asks for
            // the star through isShowStar.
            if (--game->CellNotEmpty == 0) game->isShowStar = true;
        }
    }
}

void CellObj::runAnim() {
    if (auto* anim = GetComponent<Animation>()) {
        anim->SetEnabled(true);
        anim->Play("CellChangeSprite");
    } else {
        SetSpriteEvent();  // a cell without the clip still shows its new type
    }
}

void CellObj::OnAnimationEvent(const std::string& name) {
    if (name == "SetSpriteEvent") SetSpriteEvent();
}

void CellObj::RemoveEffect() {
    if (cell.CellEffect < 1) return;
    if (SceneObject* overlay = Owner().Child(0)) overlay->SetActive(false);
    EffectSpawner* effects = EffectSpawner::effect;
    SoundController* sound = SoundController::Sound;
    if (cell.CellEffect == Cell::kIce) {
        if (effects) effects->IceCrash(cell.CellPosition);
        if (sound) sound->IceCrash();
    } else if (cell.CellEffect == Cell::kLock) {
        if (effects) effects->LockCrash(cell.CellPosition);
        if (sound) sound->LockCrash();
    }
    // Cleared before the jewel looks for a line, so anything that sets off finds no obstacle in
    // this record, and a repeated call returns at the top.
    cell.CellEffect = 0;
    const int x = static_cast<int>(cell.CellPosition.x), y = static_cast<int>(cell.CellPosition.y);
    if (JewelSpawner* s = JewelSpawner::spawn) {
        if (JewelObj* j = s->JewelGribScript[x][y].Get()) j->RuleChecker();
    }
}

void CellObj::SetSprite(int type) {
    GribManager* grid = GribManager::cell;
    if (grid && type >= 0 && type < static_cast<int>(grid->CellSprite.size())) {
        if (auto* r = GetComponent<SpriteRenderer>())
            r->sprite = grid->CellSprite[static_cast<size_t>(type)];
    }
    // The overlay is set again from the record, so one call refreshes both pictures.
    setChilEffectSprite(cell.CellEffect);
}

void CellObj::setChilEffectSprite(int effect) {
    SceneObject* overlay = Owner().Child(0);
    if (!overlay) return;
    if (effect < 1) {
        overlay->SetActive(false);
        return;
    }
    GribManager* grid = GribManager::cell;
    if (grid && effect < static_cast<int>(grid->CellSprite.size())) {
        if (auto* r = overlay->GetComponent<SpriteRenderer>()) {
            r->sprite = grid->CellSprite[static_cast<size_t>(effect)];
        }
    }
    overlay->SetActive(true);
}

}  // namespace gt
