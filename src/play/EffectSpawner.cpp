#include "play/EffectSpawner.h"

#include "platform/scene/SceneObject.h"

namespace gt {

void EffectSpawner::Awake() { effect = this; }

void EffectSpawner::OnDestroy() {
    if (effect == this) effect = nullptr;
}

SceneObject* EffectSpawner::JewelCash(Vec2 pos) {
    if (EffectPrefabs.empty()) return nullptr;
    SceneObject* obj = EffectPrefabs[0].Instantiate(JewelCrashParent.Get());
    if (obj) obj->SetLocalPosition({pos.x, pos.y, -0.2f});
    return obj;
}

}  // namespace gt
