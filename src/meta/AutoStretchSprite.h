#pragma once
// Stretches its sprite to fill the main camera's view: when the object wakes and, with
// ExecuteOnUpdate, every frame (the game's fixed step) again. KeepAspectRatio scales both
// axes by the larger of the two fitting factors, so the sprite covers the view without
// being distorted; without it each axis fits on its own.
#include "platform/scene/Behaviour.h"

namespace gt {

class AutoStretchSprite : public Behaviour {
public:
    bool KeepAspectRatio = true;
    bool ExecuteOnUpdate = false;

    void Awake() override;
    void Update() override;
    void Resize(bool keepAspect);
};

}  // namespace gt
