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

// The round window's centre: the socket of the header at 84 px from its top (on the
// reference screen 400 - 84 px above the middle of the 800 px screen, 60 px a unit).
constexpr float kWindowFromTop = 84;
constexpr float kWindowAboveCentre = (400.f - kWindowFromTop) / 60.f;

// Builds the characters, hidden, with their stand and backdrop, and hands them to
// `effects` (NormalPlayers, NormalPlayersParent, position1, staticNormal1). `window` is
// the world point of the round window's centre and `scale` the size of what stands in it
// (1 where the header has its reference size, at 60 px a world unit); `topUi` is the
// header's parent, whose "TopPanel" image gets its round window opened. Call it before
// the bosses are built, so that a boss level's header swaps from this one.
void BuildCharacters(EffectSpawner& effects, Vec2 window, float scale, SceneObject* topUi);

}  // namespace character_build
}  // namespace gt
