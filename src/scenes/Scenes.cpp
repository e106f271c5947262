/*
 * Ties each scene name to the function that builds it, so that a scene can be looked up by its
 * string; registering only stores the pairing and builds nothing here.
 */
#include "scenes/Scenes.h"

#include "platform/scene/SceneManager.h"
#include "scenes/HomeScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/MapScene.h"
#include "scenes/PlayScene.h"
#include "scenes/SampleScene.h"

namespace gt {
void RegisterScenes() {
    SceneManager::Register("Sample", BuildSampleScene);
    SceneManager::Register("LoadingScene", BuildLoadingScene);
    SceneManager::Register("HomeScene", BuildHomeScene);
    SceneManager::Register("MapScene", BuildMapScene);
    SceneManager::Register("PlayScene", BuildPlayScene);
}
}  // namespace gt
