#pragma once
// The loading screen: fills its bar by one 120th each frame and opens the home screen
// once it is full.
#include "platform/render/ui/UIImage.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class LoadWaiting : public Behaviour {
public:
    static constexpr int kSteps = 120;

    Ref<UIImage> loadbar;  // its fill amount is the bar

    void Awake() override;
    void Start() override;
    Routine Fill();
};

}  // namespace gt
