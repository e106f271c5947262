#pragma once
// The cracked screen of a boss's attack: each time it is shown its image takes one of
// the crack pictures at random, so no two attacks look alike.
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class CrackedGlass : public Behaviour {
public:
    std::vector<SpriteRef> CrackedGlasses;

    void OnEnable() override;
};

}  // namespace gt
