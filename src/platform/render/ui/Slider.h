#pragma once
// A horizontal slider from minValue (left) to maxValue (right). Pressing or dragging on
// it sets the value under the pointer; onValueChanged fires when the value changes,
// from input or from SetValue. The fill image shows the value through its fill amount
// (make it Filled, Horizontal) and the handle, if any, is anchored at the value's place.
#include "platform/core/Math.h"
#include "platform/render/ui/PointerHandler.h"
#include "platform/render/ui/Signal.h"
#include "platform/scene/Object.h"

namespace gt {

class UIImage;
class RectTransform;

class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<UIImage> fill;
    Ref<RectTransform> handle;
    Signal<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    bool WantsDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clean(float value) const;
    void SetFromPointer(Vec2 screen);
    void Refresh();
    float value_ = 0;
};

}  // namespace gt
