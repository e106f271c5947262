#pragma once
// The bosses of the play scene: a crab, a pufferfish and an octopus, each a skeletal
// character with its "idle", "hit", "attack" and "dizzy" animations, standing in the
// window of the header in front of its own stage, and the cracked screen of their attack.
#include "platform/core/Math.h"

namespace gt {

class EffectSpawner;
class SceneObject;

namespace boss_build {

// How far above the middle of the screen a boss stands, in world units, on the reference
// screen: 135 px below the top of the header.
constexpr float kStandAboveCentre = 4.418f;
constexpr float kStandFromTop = 135;  // reference px below the top of the header

// Where the header's window is in the world: the point a boss stands on, and the scale of
// everything in it (1 where the header has its reference size, at 60 px a world unit).
struct Place {
    Vec2 stand;
    float scale = 1;
};

// Builds the bosses, hidden, and hands them to `effects` (BossPlayers, the point their
// hits fly to). `topUi` is the header's parent, whose "TopPanel" image opens a window
// onto the boss while the health bar (`effects.sliderObject`, which must be set) is shown.
void BuildBosses(EffectSpawner& effects, Place header, SceneObject* topUi);

}  // namespace boss_build
}  // namespace gt
