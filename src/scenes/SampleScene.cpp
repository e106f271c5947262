#include "scenes/SampleScene.h"

#include "platform/scene/Scene.h"

namespace gt {
void BuildSampleScene(Scene& scene) { scene.CreateObject("Sample"); }
}  // namespace gt
