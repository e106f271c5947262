#pragma once
// The effects controller: the crash-effect slots of the board (the effects of play
// and the characters come with later work).
#include <vector>

#include "board/BoardTypes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace gt {

class EffectSpawner : public Behaviour {
public:
    static inline EffectSpawner* effect = nullptr;

    Ref<SceneObject> JewelCrashParent;
    std::vector<Template> EffectPrefabs;  // index 0: the crash effect of one position
    BoardArray<Ref<SceneObject>> JewelCrashArray{};
    int bossNumber = 0;
    bool isInfoShowing = false;

    void Awake() override;
    void OnDestroy() override;

    // A new crash-effect object at local (x, y, -0.2) of the crash-effect layer.
    SceneObject* JewelCash(Vec2 pos);
};

}  // namespace gt
