#pragma once
// One native ad as the SDK hands it to the game: its texts and pictures, which the game
// lays out in a panel of its own design, and the registration of the objects that show
// them. A registered object is the ad's to watch: the SDK counts the ad's view when one
// of them is first shown, and a tap on one is the ad's click, which opens the
// advertiser's page (a tap on the ad-choices mark opens the network's page about the ad
// instead and is no click). A destroyed ad counts nothing more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/AdTypes.h"
#include "platform/render/Sprite.h"
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/Signal.h"

namespace gt {

class SceneObject;

class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    // `serial` numbers the network's native ads, so reports name the ad they are about.
    NativeAd(int serial, NativeAdContent content);
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    int Serial() const { return serial_; }
    const NativeAdContent& Content() const { return content_; }
    const std::string& Headline() const { return content_.headline; }
    const std::string& Body() const { return content_.body; }
    const std::string& CallToAction() const { return content_.callToAction; }
    const std::string& Advertiser() const { return content_.advertiser; }
    // The pictures, loaded on first use; empty (or null) when the ad has none.
    const std::vector<SpriteRef>& Images();
    SpriteRef Icon();
    SpriteRef AdChoicesLogo();

    // Each returns whether the object is now watched for this ad. An object is refused
    // when it is null, when it has nothing a finger could tap (a UI object needs its
    // RectTransform, a world object a 2D collider), or when the ad is destroyed.
    // RegisterImageObjects returns how many of the objects it took.
    int RegisterImageObjects(const std::vector<SceneObject*>& objects);
    bool RegisterIconObject(SceneObject* obj);
    bool RegisterHeadlineObject(SceneObject* obj);
    bool RegisterBodyObject(SceneObject* obj);
    bool RegisterAdChoicesObject(SceneObject* obj);
    bool RegisterCallToActionObject(SceneObject* obj);

    // The watched objects report here: the first showing of any of them is the ad's
    // view (once), and a tap its click.
    void RecordImpression();
    void RecordClick();
    void OpenAdChoices();
    bool ImpressionRecorded() const { return impressions_ > 0; }
    int Impressions() const { return impressions_; }
    int Clicks() const { return clicks_; }
    Signal<> OnImpression;
    Signal<> OnClicked;

    void Destroy() { destroyed_ = true; }
    bool Destroyed() const { return destroyed_; }

    // The role a watched object plays, as the SDK names it in its reports.
    enum class Part { Image, Icon, Headline, Body, AdChoices, CallToAction };
    static const char* PartName(Part part);

private:
    bool Register(SceneObject* obj, Part part);

    int serial_;
    NativeAdContent content_;
    bool imagesLoaded_ = false;
    std::vector<SpriteRef> images_;
    int impressions_ = 0;
    int clicks_ = 0;
    bool destroyed_ = false;
};

// What the SDK puts on a registered object. It takes the taps of a UI object that has no
// control of its own, listens to the button of one that has, and watches a world
// object's collider under the finger.
class NativeAdAsset : public PointerHandler {
public:
    std::weak_ptr<NativeAd> ad;
    NativeAd::Part part = NativeAd::Part::Image;

    void Watch(std::shared_ptr<NativeAd> watched, NativeAd::Part as);
    void Update() override;
    void OnPointerUp(const PointerEvent& e, bool over) override;

private:
    void Tapped();
    void TrackWorldPress();
    bool world_ = false;
    bool worldPressed_ = false;
    bool listening_ = false;
};

}  // namespace gt
