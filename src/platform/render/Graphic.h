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

// A hash of the values a graphic draws from: equal hashes mean an equal picture. Every
// drawn item is hashed every frame, so it takes eight bytes a step (each word mixed in by a
// multiply and a fold of the high half), not one.
struct DrawHash {
    uint64_t value = 1469598103934665603ULL;
    DrawHash& Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Mix(w);
        }
        if (n > 0) {
            uint64_t w = n;  // the length keeps "ab" and "ab\0" apart
            std::memcpy(reinterpret_cast<unsigned char*>(&w) + 1, p, n);
            Mix(w);
        }
        return *this;
    }
    void Mix(uint64_t w) {
        value = (value ^ w) * 0x9E3779B97F4A7C15ULL;
        value ^= value >> 29;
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
