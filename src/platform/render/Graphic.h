#pragma once
// Base of every drawn component (world sprites, world text, UI images and texts):
// the tint that animations fade and the sort order that draw order starts from.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Painter;
struct PaintContext;

// FNV-1a over the values a graphic draws from: equal hashes mean an equal picture.
struct DrawHash {
    uint64_t value = 1469598103934665603ULL;
    DrawHash& Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ULL;
        return *this;
    }
    template <class T>
    requires std::is_trivially_copyable_v<T> DrawHash& Add(const T& v) {
        return Bytes(&v, sizeof v);
    }
    DrawHash& Add(std::string_view s) { return Add(s.size()).Bytes(s.data(), s.size()); }
};

class Graphic : public Behaviour {
public:
    const Graphic* AsGraphic() const override { return this; }
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws later (on top); world graphics only

    // Draws itself. `ctx` maps the object's local space to screen points; a UI
    // graphic also gets its laid-out rectangle there.
    virtual void Paint(Painter& /*painter*/, const PaintContext& /*ctx*/) const {}
    // UI graphics are drawn by the canvas they sit under, world graphics by the camera.
    virtual bool IsUi() const { return false; }
    // Folds in everything Paint draws from beyond the context it is given, so the window
    // can skip frames in which nothing on screen changed. Overrides call the base.
    virtual void HashContent(DrawHash& h) const { h.Add(color).Add(sortingOrder); }
};

}  // namespace gt
