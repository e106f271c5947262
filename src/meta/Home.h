#pragma once
// The home screen: the title drops in, the mode buttons slide in, the wheel behind the
// title starts turning once the title has landed, and the back key asks before quitting.
#include <string>

#include "platform/render/ui/UIText.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Home : public Behaviour {
public:
    static constexpr float kWheelDegreesPerSecond = -45;  // clockwise as seen

    Ref<SceneObject> PopupAlert;  // the quit pop-up
    std::string PolicyUrl;
    Ref<UIText> Titletext;
    Ref<UIText> MessageText;
    std::string DialogTitle = "Match 3";
    std::string DialogMsg = "Are you sure, you want to quit?";
    Ref<SceneObject> TitleGroup;   // slides in from the side to x = 0
    Ref<SceneObject> WheelObject;  // turns once TitleEnd switched its picture on
    Ref<SceneObject> TitleImage;   // drops to 50 px below the top of the screen
    bool startWheel = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void TitleEnd();
    void ShowPopup();
    // Quits with the store committed.
    void ExitOK();
    void ClosePopup();
    void OpenPolicy();
};

}  // namespace gt
