#pragma once
#include "platform/scene/Scene.h"
namespace gt {
// The first screen of a run: the title over the night sea and a bar that fills in 120 frames.
void BuildLoadingScene(Scene& scene);
}  // namespace gt
