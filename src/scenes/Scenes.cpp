#include "scenes/Scenes.h"

#include "platform/scene/SceneManager.h"
#include "scenes/PlayScene.h"
#include "scenes/SampleScene.h"

namespace gt {
void RegisterScenes() {
    SceneManager::Register("Sample", BuildSampleScene);
    SceneManager::Register("PlayScene", BuildPlayScene);
}
}  // namespace gt
