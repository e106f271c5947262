#pragma once
// A screen's native-ad panel manager: it makes the panel from its template when the
// screen opens and removes it when the screen closes. The panel loads and shows its own
// ad (NativeAdUICanvas); the manager only places it, by the screen's blueprint.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

namespace gt {

class RectTransform;

// Where a screen puts its panel, in reference pixels of the panel parent: anchors as
// fractions of the parent's rectangle (a minimum and a maximum one; apart, the panel
// stretches between them), the pivot's offset from the anchors' reference point, and the
// size beyond what the anchors span.
struct NativeAdBluePrint {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{440, 150};

    // Lays `rect` out as the blueprint says inside a parent of size `parentSize`.
    void ApplyTo(RectTransform& rect, Vec2 parentSize) const;
};

class NativeAdManager : public Behaviour {
public:
    Ref<SceneObject> panelParent;  // an object of the screen's UI layer
    Template panelTemplate;
    NativeAdBluePrint bluePrint;
    Ref<SceneObject> nativeAdObject;  // the current panel

    // A new panel under the parent, placed by the blueprint. A panel made earlier stays.
    void CreateNativeAd();
    // Removes the panels this manager made, the current one and any earlier one still up.
    void DestroyingNativeAd();
    // The panel shows its ad by itself once it has arrived.
    void NativeAdShow() {}

private:
    std::vector<Ref<SceneObject>> made_;
};

}  // namespace gt
