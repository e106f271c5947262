#pragma once
#include "platform/scene/Scene.h"
namespace gt {
// The home screen: title and wheel, arcade and classic, the switches, more games, the
// privacy policy and the quit pop-up.
void BuildHomeScene(Scene& scene);
}  // namespace gt
