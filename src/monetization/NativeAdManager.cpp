#include "monetization/NativeAdManager.h"

#include "platform/render/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void NativeAdBluePrint::ApplyTo(RectTransform& rect, Vec2 parentSize) const {
    rect.fillParent = false;
    rect.pivot = pivot;
    // Our rectangles hang from one anchor point: the anchors' reference point for the
    // pivot, with the span between the anchors added to the size.
    rect.anchor = {anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    rect.size = {sizeDelta.x + parentSize.x * (anchorMax.x - anchorMin.x),
                 sizeDelta.y + parentSize.y * (anchorMax.y - anchorMin.y)};
    rect.SetAnchoredPosition(anchoredPosition);
}

void NativeAdManager::CreateNativeAd() {
    SceneObject* parent = panelParent.Get();
    if (!parent || !panelTemplate) return;
    SceneObject* panel = panelTemplate.Instantiate(parent);
    if (!panel) return;
    // The copy starts at the parent's place, upright and at its own size.
    panel->SetLocalPosition({0, 0, 0});
    panel->SetLocalRotation(0);
    panel->SetLocalScale({1, 1, 1});
    RectTransform* rect = panel->GetComponent<RectTransform>();
    if (!rect) rect = panel->AddComponent<RectTransform>();
    Vec2 parentSize{0, 0};
    if (const auto* parentRect = parent->GetComponent<RectTransform>()) {
        const Rect r = parentRect->LocalRect();
        parentSize = {r.w, r.h};
    }
    bluePrint.ApplyTo(*rect, parentSize);
    nativeAdObject = panel;
    std::erase_if(made_, [](const Ref<SceneObject>& p) { return !p; });
    made_.push_back(panel);
}

void NativeAdManager::DestroyingNativeAd() {
    // A screen that opened twice without closing between would otherwise leave its first
    // panel on screen for good, with no way to remove it.
    for (const Ref<SceneObject>& p : made_) {
        if (SceneObject* panel = p.Get(); panel && !panel->IsBeingDestroyed()) Destroy(panel);
    }
    made_.clear();
    nativeAdObject = nullptr;
}

}  // namespace gt
