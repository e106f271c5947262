#include "platform/render/SoftwareBlit.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gt {
namespace {
constexpr int kA = 3;  // byte of alpha in every layout taken (see Handles)

// SDL's plain blend (no modulation) scales both sides by >> 8 instead of dividing by 255,
// each product rounded down on its own; a fully opaque pixel is copied and a fully
// transparent one skipped.
inline uint8_t PlainMix(int s, int d, int a) {
    return static_cast<uint8_t>(((s * a) >> 8) + ((d * (255 - a)) >> 8));
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes, with the same products and shifts as PlainMix;
// returns how many pixels it did (the rest is left to the scalar loop).
int PlainBlendSse2(const uint8_t* s, uint8_t* d, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha32 = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    auto mix = [&](__m128i s16, __m128i d16) {
        const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        s16 = _mm_or_si128(s16, alphaLanes);  // the alpha channel mixes 255 in
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, a16), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)), 8));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        const __m128i a = _mm_and_si128(sv, alpha32);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        const __m128i solid = _mm_cmpeq_epi32(a, alpha32);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(d + 4 * i);
        if (_mm_movemask_epi8(solid) == 0xFFFF) {
            _mm_storeu_si128(out, sv);
            continue;
        }
        const __m128i dv = _mm_loadu_si128(out);
        const __m128i mixed =
            _mm_packus_epi16(mix(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                             mix(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero)));
        const __m128i kept = _mm_or_si128(_mm_and_si128(solid, sv), _mm_andnot_si128(solid, mixed));
        _mm_storeu_si128(out,
                         _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, kept)));
    }
    return i;
}
#endif

void PlainBlendRow(const uint8_t* s, uint8_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    i = PlainBlendSse2(s, d, n);
#endif
    while (i < n) {
        const int a = s[4 * i + kA];
        if (a == 0) {
            ++i;
        } else if (a == 255) {
            // Opaque runs (the inside of a gem or a cell) are plain copies.
            int j = i + 1;
            while (j < n && s[4 * j + kA] == 255) ++j;
            std::memcpy(d + 4 * i, s + 4 * i, static_cast<size_t>(4 * (j - i)));
            i = j;
        } else {
            uint8_t* q = d + 4 * i;
            const uint8_t* p = s + 4 * i;
            q[0] = PlainMix(p[0], q[0], a);
            q[1] = PlainMix(p[1], q[1], a);
            q[2] = PlainMix(p[2], q[2], a);
            q[kA] = PlainMix(255, q[kA], a);
            ++i;
        }
    }
}

inline int Mul255(int x, int y) {
    return x * y / 255;
}

#if defined(__SSE2__)
// x / 255 rounded down, exact for every product of two bytes: (x + 1) × 257 >> 16.
inline __m128i Div255(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_set1_epi16(257));
}

// ModulatedRow four pixels at a time. Multiplying by 255 divides back exactly, so the
// premultiply needs no branch: the alpha lane is multiplied by 255 to keep its value.
int ModulatedSse2(const uint8_t* s, uint8_t* d, int n, const BlitStyle& st) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set_epi16(st.a, st.b, st.g, st.r, st.a, st.b, st.g, st.r);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i full = _mm_set1_epi16(255);
    auto over = [&](__m128i s16, __m128i d16) {
        const __m128i m = Div255(_mm_mullo_epi16(s16, mod));
        if (!st.blend) return m;
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
        const __m128i by = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
        return _mm_add_epi16(Div255(_mm_mullo_epi16(m, by)),
                             Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        auto* out = reinterpret_cast<__m128i*>(d + 4 * i);
        const __m128i dv = _mm_loadu_si128(out);
        _mm_storeu_si128(
            out, _mm_packus_epi16(over(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero)),
                                  over(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero))));
    }
    return i;
}
#endif

// SDL's general blit: modulate, then (when blending) premultiply and add the rest of the
// destination, every product divided by 255 and rounded down.
void ModulatedRow(const uint8_t* s, uint8_t* d, int n, const BlitStyle& st) {
    int i = 0;
#if defined(__SSE2__)
    i = ModulatedSse2(s, d, n, st);
    s += 4 * i, d += 4 * i;
#endif
    for (; i < n; ++i, s += 4, d += 4) {
        int r = Mul255(s[0], st.r), g = Mul255(s[1], st.g), b = Mul255(s[2], st.b);
        const int a = Mul255(s[kA], st.a);
        if (!st.blend) {
            d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g);
            d[2] = static_cast<uint8_t>(b), d[kA] = static_cast<uint8_t>(a);
            continue;
        }
        if (a == 0) continue;  // adds nothing and keeps all of the destination
        if (a < 255) r = Mul255(r, a), g = Mul255(g, a), b = Mul255(b, a);
        const int keep = 255 - a;
        d[0] = static_cast<uint8_t>(r + Mul255(keep, d[0]));
        d[1] = static_cast<uint8_t>(g + Mul255(keep, d[1]));
        d[2] = static_cast<uint8_t>(b + Mul255(keep, d[2]));
        d[kA] = static_cast<uint8_t>(a + Mul255(keep, d[kA]));
    }
}
}  // namespace

namespace {
// The byte in memory that a channel mask selects, -1 when it is not a whole byte.
int ByteOf(Uint32 mask) {
    for (int i = 0; i < 4; ++i) {
        if (mask != 0xFFu << (8 * i)) continue;
        return SDL_BYTEORDER == SDL_LIL_ENDIAN ? i : 3 - i;
    }
    return -1;
}

bool Usable(const SDL_Surface& s) {
    const SDL_PixelFormat& f = *s.format;
    const int r = ByteOf(f.Rmask), b = ByteOf(f.Bmask);
    return f.BytesPerPixel == 4 && !SDL_MUSTLOCK(&s) && s.pixels && ByteOf(f.Gmask) == 1 &&
           r + b == 2 && r != 1 && (f.Amask == 0 || ByteOf(f.Amask) == kA);
}
}  // namespace

bool SoftwareBlit::Handles(const SDL_Surface& src, const SDL_Surface& dst) {
    return Usable(src) && Usable(dst) && src.format->Amask != 0 &&
           src.format->Rmask == dst.format->Rmask;
}

SDL_Rect SoftwareBlit::Draw(const SDL_Surface& src, SDL_Rect from, SDL_Surface& dst, SDL_Point to,
                            const SDL_Rect& clip, BlitStyle style) {
    // The same clipping as SDL_BlitSurface: the source rectangle to the source, then the
    // destination to the clip rectangle, moving the source with it.
    int sx = from.x, sy = from.y, w = from.w, h = from.h, dx = to.x, dy = to.y;
    if (sx < 0) w += sx, dx -= sx, sx = 0;
    if (sy < 0) h += sy, dy -= sy, sy = 0;
    w = std::min(w, src.w - sx);
    h = std::min(h, src.h - sy);
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, dst.w), cy1 = std::min(clip.y + clip.h, dst.h);
    if (dx < cx0) w -= cx0 - dx, sx += cx0 - dx, dx = cx0;
    if (dy < cy0) h -= cy0 - dy, sy += cy0 - dy, dy = cy0;
    w = std::min(w, cx1 - dx);
    h = std::min(h, cy1 - dy);
    if (w <= 0 || h <= 0) return {};

    const auto* s =
        static_cast<const uint8_t*>(src.pixels) + static_cast<ptrdiff_t>(sy) * src.pitch + 4 * sx;
    auto* d = static_cast<uint8_t*>(dst.pixels) + static_cast<ptrdiff_t>(dy) * dst.pitch + 4 * dx;
    // The colour modulation follows the channels to their bytes.
    if (ByteOf(dst.format->Rmask) == 2) std::swap(style.r, style.b);
    const bool plain = !style.Modulates();
    for (int y = 0; y < h; ++y, s += src.pitch, d += dst.pitch) {
        if (plain && !style.blend) {
            std::memcpy(d, s, static_cast<size_t>(4 * w));
        } else if (plain) {
            PlainBlendRow(s, d, w);
        } else {
            ModulatedRow(s, d, w, style);
        }
    }
    return {dx, dy, w, h};
}

}  // namespace gt
