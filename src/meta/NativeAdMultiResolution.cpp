/*
 * Works out the panel's scale by scene: at percentScale 0.9, (1, 1) becomes (0.85, 0.95) in
 * MapScene and (0.9, 1) elsewhere.
 */
#include "meta/NativeAdMultiResolution.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace gt {

Vec3 NativeAdMultiResolution::Scaled(Vec3 old, float, float) const {
    if (SceneManager::ActiveSceneName() == "MapScene") {
        Log::Info("its a map scene");
        return {old.x * percentScale - kMapShrink, old.y - kMapShrink, 1};
    }
    return {old.x * percentScale, old.y, 1};
}

}  // namespace gt
