#pragma once
// The map screen controller, on the map camera. The map itself stands still: the player
// drags a scroll view's content and the camera follows its offset (offset -10365 puts the
// camera at height 0; each unit of offset is `distance` world units, larger offsets go
// down the map). It also routes presses to the level buttons, opens and closes the level
// pop-up and asks for a rating every second won level.
#include <string>
#include <vector>

#include "meta/Player.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Map;
class NativeAdManager;
class ScrollView;
class WatchAdBooster;

class CameraMovement : public Behaviour {
public:
    static constexpr float kOffsetAtZero = -10365;
    static constexpr float kDefaultLastPos = 3.5f;
    static constexpr float kReplacedLastPos = 0.8839402f;
    static constexpr float kDefaultLastPosX = -2;
    // Pop-up children the controller fills.
    enum PopUpChild { kStar1 = 1, kStar2 = 2, kStar3 = 3, kBest = 5, kLevel = 7 };

    static inline CameraMovement* mcamera = nullptr;
    // The level index the star marker glides to when the map opens; -1 or 720: no glide.
    static inline int StarPointMoveIndex = -1;
    static inline bool movement = false;  // the map scrolled while a button was held
    static inline bool setstate = false;  // a level button is held

    Ref<RectTransform> container;  // the scroll content; its vertical position is the offset
    Ref<ScrollView> scroll;        // presses that reach the map pass through it
    Ref<SceneObject> PopUp;
    Ref<SceneObject> StarPoint;
    std::vector<SpriteRef> star;  // 0 filled, 1 empty
    Ref<UIImage> fade;            // its raycast switch freezes the map
    float distance = 0.01046083f;
    // How far the camera's centre may go; a taller screen's camera stops sooner, so no
    // more of the tide beyond the map's ends shows than on the reference screen.
    float cameraTop = 0.9f, cameraBottom = -211.0f;
    bool isPopup = false;
    Ref<SceneObject> soundObject;
    Ref<SceneObject> MusicObject;
    PlayerRef map;                         // the record of the open pop-up
    Ref<NativeAdManager> nativeAdManager;  // the native ad under the pop-up
    std::string RateUrl;
    Ref<SceneObject> RateUsMenu;
    int rateEvery = 2;
    int CompletedLevel = 0;
    // The reward pop-up of even levels: the panel, its sliding view (the panel's first
    // child) and its behaviour.
    Ref<SceneObject> watchAdPanel;
    Ref<RectTransform> watchAdView;
    Ref<WatchAdBooster> watchAdBooster;

    // The offset that puts the camera at height y, and back.
    float OffsetFor(float cameraY) const { return kOffsetAtZero - cameraY / distance; }
    float CameraYFor(float offset) const { return -(offset + (-kOffsetAtZero)) * distance; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void setLastpos();
    void SetPoint();
    void CameraPosUpdate();
    void PopUpShow(PlayerRef record);
    void PopupDone();
    void FreezeMap();
    void UnfreezeMap();
    void HideLevelPopup();
    void ArcadeScene();
    void OnClaimClick();

    // The reward pop-up.
    void ResetBoosterValue();
    void ShowRewardPopup();
    void BoosterReward(int number);
    void VideoFailed();
    void InterstitialClosed();
    void InterstitialFailedToShow();
    bool itsTimeForRating() const;
    void ShowRateUsMenu(PlayerRef record);
    void BRatee();
    void HideRateUsMenu();
    void PlayBGmusic();
    // The press of a finger that came down on the map itself (not on a panel).
    void RouteTouches();

private:
    void SetBlocking(bool on);
    void RemoveNativeAd();
    Ref<Map> pressed_;
    int rewardListener_ = 0;
    int failedListener_ = 0;
};

}  // namespace gt
