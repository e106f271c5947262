#include "scenes/Scenes.h"

#include "platform/scene/SceneManager.h"
#include "scenes/SampleScene.h"

namespace gt {
void RegisterScenes() { SceneManager::Register("Sample", BuildSampleScene); }
}  // namespace gt
