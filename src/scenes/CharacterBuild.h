#pragma once
// The ordinary characters of the play scene: a fish, a turtle, a seahorse and a
// jellyfish, each a skeletal character with the idle, match, win and lose animations its
// NormalPlayerProperties names, standing in the header's round window in front of a
// little sea of their own.
#include "platform/core/Math.h"

namespace gt {

class EffectSpawner;
class SceneObject;

namespace character_build {

// How far above the middle of the screen the round window's centre is, in world units
// (the socket of the header at 84 px from the top of the 800 px screen, 60 px a unit).
constexpr float kWindowAboveCentre = (400.f - 84.f) / 60.f;

// Builds the characters, hidden, with their stand and backdrop, and hands them to
// `effects` (NormalPlayers, NormalPlayersParent, position1, staticNormal1). `viewCentre`
// is the world point at the middle of the screen; `topUi` is the header's parent, whose
// "TopPanel" image gets its round window opened. Call it before the bosses are built, so
// that a boss level's header swaps from this one.
void BuildCharacters(EffectSpawner& effects, Vec2 viewCentre, SceneObject* topUi);

}  // namespace character_build
}  // namespace gt
