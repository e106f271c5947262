#pragma once
// The watch-video panel: it offers one booster (or more time) for watching a rewarded
// video and switches between its offer, granted and no-video views. Reward booster
// numbers: 0 extra time, 1 multicolour, 2 row destroyer, 4 nothing.
#include "platform/render/Sprite.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class WatchAdBooster : public Behaviour {
public:
    int whichBoosterType = 4;
    Ref<UIImage> boosterLogo;
    Ref<SceneObject> RewardDetails;     // the offer view with the watch control
    Ref<SceneObject> PlayDetails;       // the granted view with the play control
    Ref<SceneObject> NoVideoAvailable;  // the no-video message
    Ref<UIText> MainText;
    Ref<UIText> TimeText;
    Ref<UIText> DescriptionText;
    SpriteRef timeBooster;
    SpriteRef rawBooster;
    SpriteRef multicolorBooster;

    // Each opening starts from the offer view, whatever the last one ended on, and a
    // video that cannot be shown turns the panel to its no-video view.
    void OnEnable() override;
    void OnDisable() override;

    // The play scene's offer.
    void SetBoosterRewardType(int type);
    // The map's offer.
    void ShowBoosterTypeMapScreen(int type);
    // The watch control.
    void StartPlayingAd();
    // The granted view for reward number `type`.
    void HideGiftImage(int type);
    void OnVideoFailedToShow();
    // The map panel's close control: the panel goes, its view waits above the screen for
    // the next slide-in, and the map takes touches again. The next opening starts on the
    // offer view, whatever the last one ended on.
    void CloseMenu();
    static constexpr float kHiddenViewY = 800;

private:
    void SetLogo(int type);
    int videoFailedListener_ = 0;
};

}  // namespace gt
