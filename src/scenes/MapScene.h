#pragma once
#include "platform/scene/Scene.h"
namespace gt {
// The level map: 720 buttons in 144 rows over a journey of four worlds, the scroll view
// the camera follows, the star marker, the level pop-up, the rating prompt and the
// loading panel that covers the map while its buttons are made.
void BuildMapScene(Scene& scene);
}  // namespace gt
