#pragma once
// What the test network draws: a strip at the bottom of the screen for each shown
// banner, saying it is a test ad, and a full-screen test ad whose close control appears
// after a countdown. They live on a canvas of their own above every game screen and
// outlast scene loads, as an ad activity stands apart from the game's.
#include <functional>
#include <map>
#include <vector>

#include "platform/device/AdTypes.h"
#include "platform/scene/SceneObject.h"

namespace gt {

class UIText;

class TestAdScreen {
public:
    static constexpr int kSortOrder = 1000;  // above every game canvas
    // The smart banner's height in reference pixels, as the network picks it.
    static constexpr float kBannerHeight = 32;

    void ShowBanner(int id, std::function<void()> tapped);
    void RemoveBanner(int id);
    std::vector<int> Banners() const;

    void ShowFullScreen(AdFormat format, std::function<void()> close);
    // Seconds until the close control shows; at 0 or below it shows.
    void SetCountdown(double secondsLeft);
    void HideFullScreen();

private:
    SceneObject* Root();
    Ref<SceneObject> root_;
    std::map<int, Ref<SceneObject>> banners_;
    Ref<SceneObject> page_;
    Ref<UIText> countdown_;
    Ref<SceneObject> close_;
};

}  // namespace gt
