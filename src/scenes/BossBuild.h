#pragma once
// The bosses of the play scene: a crab, a pufferfish and an octopus, each a skeletal
// character with its "idle", "hit", "attack" and "dizzy" animations, standing in the
// window of the header in front of its own stage, and the cracked screen of their attack.
#include "platform/core/Math.h"

namespace gt {

class EffectSpawner;
class SceneObject;

namespace boss_build {

// How far above the middle of the screen a boss stands, in world units.
constexpr float kStandAboveCentre = 4.418f;

// Builds the bosses, hidden, and hands them to `effects` (BossPlayers, the point their
// hits fly to). `viewCentre` is the world point at the middle of the screen; `topUi` is
// the header's parent, whose "TopPanel" image opens a window onto the boss while the
// health bar (`effects.sliderObject`, which must be set) is shown.
void BuildBosses(EffectSpawner& effects, Vec2 viewCentre, SceneObject* topUi);

}  // namespace boss_build
}  // namespace gt
