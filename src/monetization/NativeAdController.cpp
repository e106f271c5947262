/*
 * Loads a native ad and puts its large image, icon and ad-choices mark onto sprite renderers. The
 * loader's report only stores the ad and raises unifiedNativeAdLoaded; Update lowers the flag and
 * does the scene work once, through the three Fill methods. A Fill method hides its object when
 * the ad lacks that picture, and otherwise sets the sprite, activates the object and registers it
 * with the ad. Start has to run before the large image can be placed, since it finds the renderer.
 */
#include "monetization/NativeAdController.h"

#include "monetization/AdController.h"
#include "platform/core/Log.h"
#include "platform/device/NativeAd.h"
#include "platform/device/NativeAdLoader.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
SceneObject* ObjectOf(const Ref<SpriteRenderer>& r) {
    SpriteRenderer* p = r.Get();
    return p ? &p->Owner() : nullptr;
}
}  // namespace

NativeAdController::NativeAdController() = default;
NativeAdController::~NativeAdController() = default;

void NativeAdController::Start() {
    // Child indices start at 0, so at least two children are needed; with fewer, LargeImage
    // becomes null and the list below stays empty.
    SceneObject* second = Owner().ChildCount() > 1 ? Owner().Child(1) : nullptr;
    LargeImage = second ? second->GetComponent<SpriteRenderer>() : nullptr;
    LargeImages.clear();
    if (SceneObject* obj = ObjectOf(LargeImage)) LargeImages.push_back(obj);
}

void NativeAdController::OnDestroy() {
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    loader_.reset();
}

void NativeAdController::RequestNativeAd() {
    const AdController* ads = AdController::controller;
    // The unit id comes from the controller, so without one nothing is requested and the current
    // ad is left alone.
    if (!ads) return;
    componentLoaded = false;
    // The old ad goes before the new request starts, so nativeAd is null while the load is
    // pending.
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    Log::Info("native ad unit id " + ads->nativeAndroidAd);
    loader_ = std::make_unique<NativeAdLoader>(ads->nativeAndroidAd);
    loader_->OnNativeAdLoaded.AddListener(
        this, [this](std::shared_ptr<NativeAd> ad) { HandleUnifiedNativeAdLoaded(std::move(ad)); });
    loader_->Load(AdRequest{});
}

void NativeAdController::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    Log::Info("admob - Unified Native ad loaded.");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
    componentLoaded = true;
}

void NativeAdController::HandleNativeAdFailedToLoad(const std::string& message) {
    Log::Info("admob - Native ad failed to load: " + message);
}

void NativeAdController::Update() {
    if (!unifiedNativeAdLoaded) return;
    SceneObject* panel = nativeAdPanel ? nativeAdPanel.Get() : &Owner();
    Log::Info("admob - unified native ad loaded " + panel->Name());
    unifiedNativeAdLoaded = false;
    // The flag can outlast the ad: a new request or HideNativeAd between the arrival and this
    // frame empties nativeAd.
    if (!nativeAd) return;
    FillImage();
    FillIcon();
    FillAdTag();
}

void NativeAdController::FillImage() {
    SceneObject* first = LargeImages.empty() ? nullptr : LargeImages.front().Get();
    const auto& images = nativeAd->Images();
    if (images.empty()) {
        if (first) first->SetActive(false);
        return;
    }
    if (!first) return;
    if (auto* r = first->GetComponent<SpriteRenderer>()) r->sprite = images.front();
    first->SetActive(true);
    // Only the first object receives a picture, but all live objects in the list are registered;
    // empty references are skipped.
    std::vector<SceneObject*> objects;
    for (const Ref<SceneObject>& o : LargeImages) {
        if (o) objects.push_back(o.Get());
    }
    nativeAd->RegisterImageObjects(objects);
}

void NativeAdController::FillIcon() {
    SceneObject* icon = ObjectOf(IconImage);
    SpriteRef sprite = nativeAd->Icon();
    if (!sprite) {
        if (icon) icon->SetActive(false);
        return;
    }
    if (!icon) return;
    IconImage->sprite = sprite;
    icon->SetActive(true);
    Log::Info(nativeAd->RegisterIconObject(icon)
                  ? "native ad - registered a icon game object "
                  : "native ad - Not registered a icon game object ");
}

void NativeAdController::FillAdTag() {
    SceneObject* tag = ObjectOf(AdTagImage);
    SpriteRef sprite = nativeAd->AdChoicesLogo();
    if (!sprite) {
        if (tag) tag->SetActive(false);
        return;
    }
    if (!tag) return;
    AdTagImage->sprite = sprite;
    tag->SetActive(true);
    Log::Info(nativeAd->RegisterAdChoicesObject(tag)
                  ? "native ad - registered a ad tag image game object "
                  : "native ad - not registered a ad tag image game object ");
}

void NativeAdController::HideNativeAd() {
    SceneObject* panel = nativeAdPanel ? nativeAdPanel.Get() : &Owner();
    panel->SetActive(false);
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    // The ad is released at once and the object follows after the delay, when OnDestroy finds
    // nativeAd already empty and has only the loader left to free.
    Destroy(&Owner(), 0.1f);
}

}  // namespace gt
