#pragma once
// A behaviour of the map's level pop-up with two hooks that do nothing: one when its scene
// starts and ShowNativeAd. The pop-up's native ad is made and removed by the map screen's
// panel manager; these stay for scenes that bind them.
#include "platform/scene/Behaviour.h"

namespace gt {

class LevelPopupEvent : public Behaviour {
public:
    void Start() override {}
    void ShowNativeAd() {}
};

}  // namespace gt
