#include "board/CellObj.h"

#include "board/GribManager.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void CellObj::SetSprite(int type) {
    GribManager* grid = GribManager::cell;
    if (grid && type >= 0 && type < static_cast<int>(grid->CellSprite.size())) {
        if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = grid->CellSprite[static_cast<size_t>(type)];
    }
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
