#pragma once
// The native-ad panel of a world (mesh) screen: the ad's pictures go onto sprite renderers
// instead of UI widgets. Nothing loads on its own: RequestNativeAd asks for the ad, the
// next frame after it arrives puts the image, the icon and the ad-choices mark in place
// and registers them with the ad, and HideNativeAd takes the panel away.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class NativeAd;
class NativeAdLoader;

class NativeAdController : public Behaviour {
public:
    std::shared_ptr<NativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;
    bool componentLoaded = false;
    std::vector<Ref<SceneObject>> LargeImages;
    Ref<SpriteRenderer> LargeImage;
    Ref<SpriteRenderer> IconImage;
    Ref<SpriteRenderer> AdTagImage;
    Ref<SpriteRenderer> CallToActionButton;
    Ref<SceneObject> nativeAdPanel;  // the panel's own object

    NativeAdController();
    ~NativeAdController() override;

    // The large image is the renderer of the second child.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HideNativeAd();
    void HandleNativeAdFailedToLoad(const std::string& message);

private:
    void FillImage();
    void FillIcon();
    void FillAdTag();
    std::unique_ptr<NativeAdLoader> loader_;
};

}  // namespace gt
