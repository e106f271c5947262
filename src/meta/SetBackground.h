#pragma once
// The play scene's background: when the scene starts, its sprite becomes the picture of
// the level's background index (PLayerInfo::BACKGROUND, 0 in classic games).
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class SetBackground : public Behaviour {
public:
    std::vector<SpriteRef> Background;  // by background index, 0..3

    // The four generated play backgrounds.
    static std::vector<SpriteRef> DefaultBackgrounds();
    // Starts decoding background `index` of those, the largest picture of a level's first
    // frame, while the scene is still being built (the level is known before). A different
    // one started before (a guess made before the progress was read) is let go.
    static void Prefetch(int index);

    void Start() override;
};

}  // namespace gt
