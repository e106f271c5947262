#pragma once
// One boss of the play scene, on the boss's skeletal character: the names of its
// animations, when its attack cracks the screen, and the top background it brings.
// Everything here is set by the scene; the effects controller shows one boss a level.
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class BossIdentity : public Behaviour {
public:
    int BossNumber = 0;
    std::string bossIdle;
    std::string bossHit;
    std::string bossAttack;
    std::string bossDizzy;  // the defeated boss's loop
    float BreakTime = 0;    // seconds from the start of the attack to the screen cracking
    // The cracked screen (an image with a CrackedGlass); its parent is switched with it.
    Ref<SceneObject> CrackedGlass;
    bool AnimatedBG = true;
    Ref<SceneObject> TopBackground;           // shown when AnimatedBG
    Ref<SceneObject> staticBackgroundObject;  // otherwise, showing backgrondSprite
    SpriteRef backgrondSprite;

    // The boss and its background; the static one takes this boss's picture.
    void ShowPlayer();
    void HidePlayer();
    void ShowCrackScreen();
    void HideCrackScreen();
    // Draws or hides the boss without changing what it plays (the top of the screen is
    // hidden under the level's panels).
    void SetRenderersEnabled(bool on);
};

}  // namespace gt
