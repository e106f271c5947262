/*
 * Gives the image on its own object a random crack picture whenever the component is enabled.
 */
#include "play/CrackedGlass.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void CrackedGlass::OnEnable() {
    auto* image = GetComponent<UIImage>();
    if (!image || CrackedGlasses.empty()) {
        Log::Warnf("CrackedGlass on '%s': no image or no crack pictures; the crack is not shown",
                   Owner().Name().c_str());
        return;
    }
    // The return above leaves at least one picture here, so the range handed to Random is not
    // empty.
    const int n = static_cast<int>(CrackedGlasses.size());
    image->sprite = CrackedGlasses[static_cast<size_t>(Random::Range(0, n))];
}

}  // namespace gt
