/*
 * Answers the board rules' queries from the live scene, reporting kNoJewel for a position where
 * the spawner holds no jewel.
 */
#include "board/SceneBoard.h"

#include "board/GribManager.h"
#include "board/JewelSpawner.h"

namespace gt {

bool SceneBoard::IsCell(int x, int y) const {
    return GribManager::CellAt(x, y) != nullptr;
}

int SceneBoard::EffectAt(int x, int y) const {
    return GribManager::EffectAt(x, y);
}

int SceneBoard::TypeAt(int x, int y) const {
    const JewelObj* j = JewelSpawner::JewelAt(x, y);
    return j ? j->jewel.JewelType : kNoJewel;
}

}  // namespace gt
