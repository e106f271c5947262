/*
 * Fills a UI panel with the parts of a native ad that it requests as soon as it wakes. The
 * loader's report stores the ad and sets a flag; the next Update clears the flag, reveals the card
 * and works through the parts one after another. A part is filled, shown and registered with the
 * ad when both its content and its widget exist, and hidden otherwise. AdController has to exist
 * before this panel wakes, because the unit id comes from it.
 */
#include "monetization/NativeAdUICanvas.h"

#include "monetization/AdController.h"
#include "platform/anim/Tween.h"
#include "platform/core/Log.h"
#include "platform/device/NativeAd.h"
#include "platform/device/NativeAdLoader.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
// Accepts null, so the else branches in Update can hide a widget that was never set.
void Show(SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
template <class T>
SceneObject* ObjectOf(const Ref<T>& widget) {
    T* w = widget.Get();
    return w ? &w->Owner() : nullptr;
}
}  // namespace

NativeAdUICanvas::NativeAdUICanvas() = default;
NativeAdUICanvas::~NativeAdUICanvas() = default;

void NativeAdUICanvas::Awake() {
    RequestNativeAd();
}

void NativeAdUICanvas::OnDestroy() {
    // Destroy is called explicitly because dropping a shared_ptr frees the ad only when nobody
    // else holds it.
    if (nativeAd) nativeAd->Destroy();
    nativeAd.reset();
    loader_.reset();  // its ad, if still on its way, is dropped with it
}

void NativeAdUICanvas::RequestNativeAd() {
    const AdController* ads = AdController::controller;
    if (!ads) return;
    loader_ = std::make_unique<NativeAdLoader>(ads->nativeAndroidAd);
    loader_->OnNativeAdLoaded.AddListener(
        this, [this](std::shared_ptr<NativeAd> ad) { HandleUnifiedNativeAdLoaded(std::move(ad)); });
    loader_->Load(AdRequest{});
}

void NativeAdUICanvas::HandleUnifiedNativeAdLoaded(std::shared_ptr<NativeAd> ad) {
    Log::Info("admob - Unified Native ad loaded.");
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

void NativeAdUICanvas::HandleNativeAdFailedToLoad(const std::string& message) {
    Log::Info("admob - Native ad failed to load: " + message);
}

void NativeAdUICanvas::Update() {
    if (!unifiedNativeAdLoaded) return;
    Log::Info("admob - unified native ad loaded");
    // Cleared before the work, so the widgets are filled once for each ad that arrives and not in
    // every frame.
    unifiedNativeAdLoaded = false;
    NativeAd* ad = nativeAd.get();
    if (!ad) return;
    ShowCard();

    SceneObject* image = ObjectOf(largeImage);
    // Only the first image is used, however many the ad brings: with three, the other two are
    // ignored.
    if (const auto& images = ad->Images(); !images.empty() && image) {
        largeImage->sprite = images.front();
        Show(image, true);
        ad->RegisterImageObjects({image});
    } else {
        Show(image, false);
    }

    SceneObject* icon = ObjectOf(iconImage);
    if (SpriteRef sprite = ad->Icon(); sprite && icon) {
        iconImage->sprite = sprite;
        Show(icon, true);
        // A failed registration is only logged; the icon stays visible, and the other parts are
        // treated the same way.
        if (!ad->RegisterIconObject(icon)) Log::Info("register failed icon game object ");
    } else {
        Show(icon, false);
    }

    SceneObject* headline = ObjectOf(headlineText);
    if (!ad->Headline().empty() && headline) {
        headlineText->text = ad->Headline();
        Show(headline, true);
        if (!ad->RegisterHeadlineObject(headline))
            Log::Info("register failed headline game object ");
    } else {
        Show(headline, false);
    }

    SceneObject* body = ObjectOf(bodyText);
    if (!ad->Body().empty() && body) {
        bodyText->text = ad->Body();
        Show(body, true);
        if (!ad->RegisterBodyObject(body)) Log::Info("register failed body text game object ");
    } else {
        Show(body, false);
    }

    SceneObject* choices = ObjectOf(adChoiceLogo);
    if (SpriteRef sprite = ad->AdChoicesLogo(); sprite && choices) {
        adChoiceLogo->sprite = sprite;
        Show(choices, true);
        if (!ad->RegisterAdChoicesObject(choices))
            Log::Info("register failed ad choice game object ");
    } else {
        Show(choices, false);
    }

    SceneObject* button = ObjectOf(callToAction);
    if (!ad->CallToAction().empty() && button) {
        // A button with no text widget below it is still shown and registered, just without the
        // ad's wording.
        if (auto* label = button->GetComponentInChildren<UIText>(true))
            label->text = ad->CallToAction();
        Show(button, true);
        if (!ad->RegisterCallToActionObject(button))
            Log::Info("register failed call to action game object ");
    } else {
        Show(button, false);
    }
}

void NativeAdUICanvas::ShowCard() {
    SceneObject* c = card.Get();
    // A card that is already active is left as it is, so a later ad refills it without replaying
    // the animation.
    if (!c || c->ActiveSelf()) return;
    c->SetActive(true);
    // The card settles in as it appears; panels are also shown over a paused game.
    c->SetLocalScale({0.92f, 0.92f, 1});
    // OutBack overshoots its target, so the card grows from 0.92 to slightly above 1 and then
    // settles at 1.
    Tween::Scale(c, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack).SetIgnoreTimeScale();
}

}  // namespace gt
