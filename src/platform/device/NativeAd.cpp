/*
 * Ties a native ad to the scene objects that show it. Registering an object puts a NativeAdAsset
 * on it, whose Update records the view and which routes taps from a button, a pointer release or a
 * world collider through Tapped to the ad. The ad then tells the current network, fires its signal
 * and, for a click, opens the page. Assets hold the ad weakly, so they do not keep it alive.
 */
#include "platform/device/NativeAd.h"

#include "platform/core/Log.h"
#include "platform/device/AdNetwork.h"
#include "platform/device/Application.h"
#include "platform/input/Collider2D.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIGraphic.h"
#include "platform/render/ui/UiEvents.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
SpriteRef Picture(const std::string& name) {
    return name.empty() ? nullptr : Sprites::Get(name);
}
}  // namespace

NativeAd::NativeAd(int serial, NativeAdContent content)
    : serial_(serial), content_(std::move(content)) {}

const std::vector<SpriteRef>& NativeAd::Images() {
    if (!imagesLoaded_) {
        // Set before the loop, so an ad whose pictures are all missing is not looked up again.
        // Names without a sprite are skipped: three names with one missing give two images, so
        // positions need not match content_.images.
        imagesLoaded_ = true;
        for (const std::string& name : content_.images) {
            if (SpriteRef s = Picture(name)) images_.push_back(std::move(s));
        }
    }
    return images_;
}

SpriteRef NativeAd::Icon() {
    return Picture(content_.icon);
}

SpriteRef NativeAd::AdChoicesLogo() {
    return Picture(content_.adChoicesLogo);
}

const char* NativeAd::PartName(Part part) {
    switch (part) {
        case Part::Image:
            return "image";
        case Part::Icon:
            return "icon";
        case Part::Headline:
            return "headline";
        case Part::Body:
            return "body";
        case Part::AdChoices:
            return "ad choices";
        case Part::CallToAction:
            return "call to action";
    }
    return "part";
}

bool NativeAd::Register(SceneObject* obj, Part part) {
    // Empty unless a shared_ptr owns this ad; without one the object is refused.
    std::shared_ptr<NativeAd> self = weak_from_this().lock();
    if (!obj || destroyed_ || !self) return false;
    const bool tappable =
        obj->GetComponent<RectTransform>() != nullptr || obj->GetComponent<Collider2D>() != nullptr;
    if (!tappable) return false;
    // An object registered again keeps its one asset, which then reports to the newer ad and part.
    auto* asset = obj->GetComponent<NativeAdAsset>();
    if (!asset) asset = obj->AddComponent<NativeAdAsset>();
    asset->Watch(std::move(self), part);
    return true;
}

int NativeAd::RegisterImageObjects(const std::vector<SceneObject*>& objects) {
    int taken = 0;
    for (SceneObject* obj : objects) taken += Register(obj, Part::Image) ? 1 : 0;
    return taken;
}

bool NativeAd::RegisterIconObject(SceneObject* obj) {
    return Register(obj, Part::Icon);
}
bool NativeAd::RegisterHeadlineObject(SceneObject* obj) {
    return Register(obj, Part::Headline);
}
bool NativeAd::RegisterBodyObject(SceneObject* obj) {
    return Register(obj, Part::Body);
}
bool NativeAd::RegisterAdChoicesObject(SceneObject* obj) {
    return Register(obj, Part::AdChoices);
}
bool NativeAd::RegisterCallToActionObject(SceneObject* obj) {
    return Register(obj, Part::CallToAction);
}

void NativeAd::RecordImpression() {
    if (destroyed_ || impressions_ > 0) return;
    // Counted before the network and the listeners hear of it, so a listener that calls back in
    // finds the view already recorded.
    ++impressions_;
    if (AdNetwork* net = AdNetwork::Current()) net->ReportNativeImpression(serial_);
    OnImpression.Invoke();
}

void NativeAd::RecordClick() {
    if (destroyed_) return;
    // Unlike the view, each tap counts. Listeners run before the page opens.
    ++clicks_;
    if (AdNetwork* net = AdNetwork::Current()) net->ReportNativeClick(serial_);
    OnClicked.Invoke();
    Application::OpenAdURL(content_.clickUrl);
}

void NativeAd::OpenAdChoices() {
    if (destroyed_) return;
    Application::OpenAdURL(content_.adChoicesUrl);
}

void NativeAdAsset::Watch(std::shared_ptr<NativeAd> watched, NativeAd::Part as) {
    ad = watched;
    part = as;
    world_ = GetComponent<RectTransform>() == nullptr;
    if (world_) {
        interactable = false;  // a world object is no UI handler; its collider is watched
        return;
    }
    // A control of the panel's own (the call to action's button) keeps its press and
    // feel; its click is the ad's.
    if (auto* button = GetComponent<Button>()) {
        interactable = false;
        // Added once per asset, since a second listener after a repeated Watch would count one tap
        // twice. Tapped reads the ad and part at the time of the click, so it follows the newest
        // registration.
        if (!listening_) button->onClick.AddListener(this, [this] { Tapped(); });
        listening_ = true;
        return;
    }
    // A picture or a text of the ad takes taps, as on a phone every part of the ad does.
    if (auto* graphic = Owner().GetComponent<UIGraphic>()) graphic->raycastTarget = true;
}

void NativeAdAsset::Update() {
    std::shared_ptr<NativeAd> watched = ad.lock();
    if (!watched || watched->Destroyed()) return;
    if (!watched->ImpressionRecorded()) watched->RecordImpression();
    if (world_) TrackWorldPress();
}

void NativeAdAsset::OnPointerUp(const PointerEvent&, bool over) {
    if (over) Tapped();
}

void NativeAdAsset::TrackWorldPress() {
    auto under = [this] {
        const Camera* cam = Camera::Main();
        const auto* collider = GetComponent<Collider2D>();
        if (!cam || !collider) return false;
        const Vec2 p = Input::PointerPosition();
        return Physics2D::OverlapPoint(cam->ScreenToWorldPoint({p.x, p.y, 0}).xy()) == collider;
    };
    if (Input::PointerDown()) {
        // A press must begin on this collider, and not on UI, and also end on it: sliding off
        // before the release is no tap.
        worldPressed_ = !UiEvents::PressStartedOnUi() && under();
    } else if (Input::PointerUp() && worldPressed_) {
        worldPressed_ = false;
        if (under()) Tapped();
    }
}

void NativeAdAsset::Tapped() {
    // The locked pointer keeps the ad alive while its listeners run, even if one of them drops the
    // last other reference.
    std::shared_ptr<NativeAd> watched = ad.lock();
    if (!watched || watched->Destroyed()) return;
    if (part == NativeAd::Part::AdChoices) {
        watched->OpenAdChoices();
    } else {
        watched->RecordClick();
    }
}

}  // namespace gt
