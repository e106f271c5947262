#pragma once
// The native-ad panel of a screen's UI. As soon as it wakes it asks the ads SDK for one ad
// of the ads controller's native unit; when the ad arrives, the next frame fills the
// panel with the parts the ad has, hides the widgets of the parts it lacks, and registers
// each shown widget with the ad so that the SDK counts its views and clicks. Every panel
// loads its own ad; a panel removed before its ad arrives never shows one.
#include <memory>
#include <string>

#include "platform/render/ui/Button.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class NativeAd;
class NativeAdLoader;

class NativeAdUICanvas : public Behaviour {
public:
    Ref<UIImage> largeImage;
    Ref<UIImage> iconImage;
    Ref<UIText> headlineText;
    Ref<UIText> bodyText;
    Ref<Button> callToAction;  // its text child shows the ad's call to action
    // The ad's rating, store, price and advertiser have places in the template; no ad of
    // ours fills them.
    Ref<UIText> starRatingText;
    Ref<UIText> storeText;
    Ref<UIText> priceText;
    Ref<UIText> advertiserText;
    std::shared_ptr<NativeAd> nativeAd;
    bool unifiedNativeAdLoaded = false;  // an ad arrived and is not shown yet
    Ref<UIImage> adChoiceLogo;
    Ref<SceneObject> AdtypeLogo;
    // The card behind the parts: it shows once an ad fills the panel, so a panel whose
    // ad never comes leaves nothing on screen.
    Ref<SceneObject> card;

    NativeAdUICanvas();
    ~NativeAdUICanvas() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad);
    void HandleNativeAdFailedToLoad(const std::string& message);

    // The SDK's loader of this panel's ad (null before the request, or without the ads
    // controller).
    const NativeAdLoader* Loader() const { return loader_.get(); }

private:
    void ShowCard();
    std::unique_ptr<NativeAdLoader> loader_;
};

}  // namespace gt
