/*
 * Turns pointer positions into values and keeps the fill and handle in step. A press or drag
 * becomes a fraction of the rectangle's width, then a value in the range, and goes through
 * SetValue, so input and code share one path for cleaning, redrawing and notifying.
 */
#include "platform/render/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/scene/SceneObject.h"

namespace gt {

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float v = Clean(value);
    const bool changed = v != value_;
    value_ = v;
    // Runs before the listeners are told, so they find the fill and handle already at the new
    // value.
    Refresh();
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clean(value);
    Refresh();
}

float Slider::NormalizedValue() const {
    // Equal bounds return 0 instead of dividing by zero. A reversed range works: from 10 to 0, the
    // value 2.5 gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0 : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + Clamp01(t) * (maxValue - minValue));
}

void Slider::Awake() {
    SetValueWithoutNotify(value_);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    SetFromPointer(e.position);
}
void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

void Slider::SetFromPointer(Vec2 screen) {
    Transform2D toScreen;
    Rect rect;
    if (!RectTransform::Resolve(Owner(), &toScreen, &rect) || rect.w <= 0) return;
    const Vec2 local = toScreen.ApplyInverse(Vec3(screen)).xy();
    SetNormalizedValue((local.x - rect.x) / rect.w);
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    if (UIImage* f = fill.Get()) f->fillAmount = t;
    if (RectTransform* h = handle.Get()) h->anchor.x = t;
}

}  // namespace gt
