#include "platform/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
    const __m128i alpha32 = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto over = [&](__m128i s16, __m128i d16, bool blend) {
        const __m128i m = Div255(_mm_mullo_epi16(s16, mod));
        if (!blend) return m;
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
        const __m128i by = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
        return _mm_add_epi16(Div255(_mm_mullo_epi16(m, by)),
                             Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 4 * i));
        auto* out = reinterpret_cast<__m128i*>(d + 4 * i);
        bool blend = st.blend;
        if (blend) {
            // Blended, four clear pixels keep the target exactly (no alpha: nothing added,
            // all of it kept, d × 255 / 255 = d), and four opaque ones under an opaque
            // modulation replace it with their modulated colour (m × 255 / 255 = m).
            const __m128i a = _mm_and_si128(sv, alpha32);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
            if (st.a == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha32)) == 0xFFFF)
                blend = false;
        }
        const __m128i dv = blend ? _mm_loadu_si128(out) : zero;
        _mm_storeu_si128(
            out, _mm_packus_epi16(
                     over(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), blend),
                     over(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), blend)));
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

namespace {
// One axis of a copy: the target pixels [d0, d1) and the source pixel at d0 (walked
// backwards when mirrored), after cutting the source to its surface and the target to
// the clip.
struct Span {
    int d0, d1, s0;
};

bool ClipAxis(int from, int len, int srcSize, int to, int c0, int c1, bool mirror, Span& out) {
    const int s0 = std::max(from, 0), s1 = std::min(from + len, srcSize);
    if (s1 <= s0) return false;
    const int d0 = mirror ? to + (from + len - s1) : to + (s0 - from);
    const int d1 = mirror ? to + (from + len - s0) : to + (s1 - from);
    out.d0 = std::max(d0, c0), out.d1 = std::min(d1, c1);
    if (out.d1 <= out.d0) return false;
    out.s0 = mirror ? from + len - 1 - (out.d0 - to) : from + (out.d0 - to);
    return true;
}
}  // namespace

SDL_Rect SoftwareBlit::Draw(const SDL_Surface& src, SDL_Rect from, SDL_Surface& dst, SDL_Point to,
                            const SDL_Rect& clip, BlitStyle style, bool mirrorX, bool mirrorY) {
    // The same clipping as SDL_BlitSurface: the source rectangle to the source, then the
    // destination to the clip rectangle, moving the source with it.
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, dst.w), cy1 = std::min(clip.y + clip.h, dst.h);
    Span x{}, y{};
    if (!ClipAxis(from.x, from.w, src.w, to.x, cx0, cx1, mirrorX, x) ||
        !ClipAxis(from.y, from.h, src.h, to.y, cy0, cy1, mirrorY, y))
        return {};
    const int w = x.d1 - x.d0, h = y.d1 - y.d0;
    // A mirrored row is read from its last pixel: the first one drawn.
    const int firstX = mirrorX ? x.s0 - (w - 1) : x.s0;
    const auto* s = static_cast<const uint8_t*>(src.pixels) +
                    static_cast<ptrdiff_t>(y.s0) * src.pitch + 4 * firstX;
    const ptrdiff_t srcStep = mirrorY ? -static_cast<ptrdiff_t>(src.pitch) : src.pitch;
    auto* d =
        static_cast<uint8_t*>(dst.pixels) + static_cast<ptrdiff_t>(y.d0) * dst.pitch + 4 * x.d0;
    // The colour modulation follows the channels to their bytes.
    if (ByteOf(dst.format->Rmask) == 2) std::swap(style.r, style.b);
    const bool plain = !style.Modulates();
    thread_local std::vector<uint32_t> reversed;
    if (mirrorX) reversed.resize(static_cast<size_t>(w));
    for (int row = 0; row < h; ++row, s += srcStep, d += dst.pitch) {
        const uint8_t* line = s;
        if (mirrorX) {
            const auto* in = reinterpret_cast<const uint32_t*>(s);
            for (int i = 0; i < w; ++i) reversed[static_cast<size_t>(i)] = in[w - 1 - i];
            line = reinterpret_cast<const uint8_t*>(reversed.data());
        }
        if (plain && !style.blend) {
            std::memcpy(d, line, static_cast<size_t>(4 * w));
        } else if (plain) {
            PlainBlendRow(line, d, w);
        } else {
            ModulatedRow(line, d, w, style);
        }
    }
    return {x.d0, y.d0, w, h};
}

namespace {
inline uint32_t Div255Round(uint32_t x) {  // x / 255 to the nearest, for x up to 255 × 255
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The first and last pixel (inclusive, as reals) of a row whose texel coordinate
// q0 + dq × i stays inside [lo, hi) along the row, given i in [i0, i1].
void Narrow(double q0, double dq, double lo, double hi, double& i0, double& i1) {
    if (std::fabs(dq) < 1e-12) {
        if (q0 < lo || q0 >= hi) i0 = 1, i1 = 0;
        return;
    }
    double a = (lo - q0) / dq, b = (hi - q0) / dq;
    if (a > b) std::swap(a, b);
    i0 = std::max(i0, a), i1 = std::min(i1, b);
}
}  // namespace

SDL_Surface* SoftwareBlit::Premultiplied(const SDL_Surface& src) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, src.format->format);
    if (!out) return nullptr;
    for (int y = 0; y < src.h; ++y) {
        const auto* in =
            static_cast<const uint8_t*>(src.pixels) + static_cast<ptrdiff_t>(y) * src.pitch;
        auto* to = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < src.w; ++x, in += 4, to += 4) {
            const uint32_t a = in[kA];
            for (int c = 0; c < 4; ++c)
                to[c] = static_cast<uint8_t>(c == kA ? a : Div255Round(in[c] * a));
        }
    }
    return out;
}

SDL_Rect SoftwareBlit::DrawMapped(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst,
                                  const Affine& m, const SDL_Rect& clip, BlitStyle style) {
    SDL_Rect area{};
    const SDL_Rect bounds{0, 0, src.w, src.h};
    if (!SDL_IntersectRect(&from, &bounds, &area)) return {};
    const double det = m.a * m.e - m.b * m.d;
    if (!(std::fabs(det) >= 1e-12) || !std::isfinite(det) || !std::isfinite(m.c) ||
        !std::isfinite(m.f))
        return {};
    // Target to texel: the inverse of `m`.
    const double ia = m.e / det, ib = -m.b / det, id = -m.d / det, ie = m.a / det;
    const double ic = -(ia * m.c + ib * m.f), iff = -(id * m.c + ie * m.f);
    // The target pixels the turned rectangle can touch.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (int corner = 0; corner < 4; ++corner) {
        const double u = area.x + ((corner & 1) ? area.w : 0);
        const double v = area.y + ((corner & 2) ? area.h : 0);
        const double px = m.a * u + m.b * v + m.c, py = m.d * u + m.e * v + m.f;
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    // Far off the target the corners are cut to a range that converts safely to int.
    constexpr double kFar = 1 << 24;
    x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    // Each row is walked from where the picture starts on the target, whatever the clip,
    // so that a pixel comes out the same however the clip cuts the picture (a mask's
    // pieces, a damaged rectangle): the fixed-point steps along a row add up alike.
    const int rx0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int rx1 = std::min(dst.w, static_cast<int>(std::ceil(x1)) + 1);
    const int cx0 = std::max(clip.x, rx0), cx1 = std::min(clip.x + clip.w, rx1);
    const int cy0 = std::max({clip.y, 0, static_cast<int>(std::floor(y0))});
    const int cy1 = std::min({clip.y + clip.h, dst.h, static_cast<int>(std::ceil(y1)) + 1});
    if (cx1 <= cx0 || cy1 <= cy0) return {};

    if (ByteOf(dst.format->Rmask) == 2) std::swap(style.r, style.b);
    // The modulation of premultiplied texels: colour by colour × alpha, alpha by alpha.
    const bool modulated = style.Modulates();
    const uint32_t mods[4] = {Div255Round(uint32_t{style.r} * style.a),
                              Div255Round(uint32_t{style.g} * style.a),
                              Div255Round(uint32_t{style.b} * style.a), style.a};
    constexpr double kOne = 65536.0;
    const int ux0 = area.x, ux1 = area.x + area.w - 1, vy0 = area.y, vy1 = area.y + area.h - 1;
    const auto* texels = static_cast<const uint8_t*>(src.pixels);
    auto texel = [&](int tx, int ty) {
        uint32_t p;
        std::memcpy(&p, texels + static_cast<ptrdiff_t>(ty) * src.pitch + 4 * tx, 4);
        return p;
    };
#if !defined(__SSE2__)
    constexpr uint32_t kLanes = 0x00FF00FFu;
    // Two pixels mixed, all four bytes at once in two 16-bit lanes each (f of 256 of b).
    auto lerp = [](uint32_t a, uint32_t b, uint32_t f) {
        const uint32_t g = 256 - f;
        const uint32_t lo = ((a & kLanes) * g + (b & kLanes) * f) >> 8;
        const uint32_t hi = ((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f;
        return (lo & kLanes) | (hi & ~kLanes);
    };
    // Every byte × k / 255, rounded.
    auto scale = [](uint32_t p, uint32_t k) {
        uint32_t lo = (p & kLanes) * k + 0x00800080u;
        uint32_t hi = ((p >> 8) & kLanes) * k + 0x00800080u;
        lo = ((lo + ((lo >> 8) & kLanes)) >> 8) & kLanes;
        hi = (hi + ((hi >> 8) & kLanes)) & ~kLanes;
        return lo | hi;
    };
#else
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i mod16 = _mm_setr_epi16(static_cast<short>(mods[0]), static_cast<short>(mods[1]),
                                         static_cast<short>(mods[2]), static_cast<short>(mods[3]),
                                         static_cast<short>(mods[0]), static_cast<short>(mods[1]),
                                         static_cast<short>(mods[2]), static_cast<short>(mods[3]));
#endif
    for (int py = cy0; py < cy1; ++py) {
        // Texel position of the centre of pixel (rx0, py), and its step along the row.
        const double yc = py + 0.5, xc = rx0 + 0.5;
        const double u0 = ia * xc + ib * yc + ic, v0 = id * xc + ie * yc + iff;
        double i0 = 0, i1 = rx1 - 1 - rx0;
        Narrow(u0, ia, area.x, area.x + area.w, i0, i1);
        Narrow(v0, id, area.y, area.y + area.h, i0, i1);
        if (i1 < i0) continue;
        const int first = std::max(0, static_cast<int>(std::ceil(i0 - 1e-9)));
        const int last = std::min(rx1 - 1 - rx0, static_cast<int>(std::floor(i1 + 1e-9)));
        // The clipped part of the row.
        const int from = std::max(first, cx0 - rx0), to = std::min(last, cx1 - 1 - rx0);
        if (to < from) continue;
        // 16.16 sample positions between texel centres.
        const int64_t dU = std::llround(ia * kOne), dV = std::llround(id * kOne);
        int64_t U = std::llround((u0 + ia * first - 0.5) * kOne) + (from - first) * dU;
        int64_t V = std::llround((v0 + id * first - 0.5) * kOne) + (from - first) * dV;
        uint8_t* out = static_cast<uint8_t*>(dst.pixels) + static_cast<ptrdiff_t>(py) * dst.pitch +
                       4 * (rx0 + from);
        for (int i = from; i <= to; ++i, U += dU, V += dV, out += 4) {
            const int tu = static_cast<int>(U >> 16), tv = static_cast<int>(V >> 16);
            const auto fu = static_cast<uint32_t>(U >> 8) & 255u;
            const auto fv = static_cast<uint32_t>(V >> 8) & 255u;
#if defined(__SSE2__)
            // The four taps as two pairs of neighbours, read straight from their rows
            // inside the rectangle and one by one at its edges, where they repeat it.
            __m128i top, bottom;
            if (tu >= ux0 && tu < ux1 && tv >= vy0 && tv < vy1) {
                const uint8_t* at = texels + static_cast<ptrdiff_t>(tv) * src.pitch + 4 * tu;
                top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
                bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + src.pitch));
            } else {
                const int xa = std::clamp(tu, ux0, ux1), xb = std::clamp(tu + 1, ux0, ux1);
                const int ya = std::clamp(tv, vy0, vy1), yb = std::clamp(tv + 1, vy0, vy1);
                top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(texel(xa, ya))),
                                         _mm_cvtsi32_si128(static_cast<int>(texel(xb, ya))));
                bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(texel(xa, yb))),
                                            _mm_cvtsi32_si128(static_cast<int>(texel(xb, yb))));
            }
            // Four clear taps mix to a clear pixel, which leaves the target as it is: the
            // see-through margins of a turned part cost no mixing.
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bottom), zero)) == 0xFFFF)
                continue;
#else
            const int xa = std::clamp(tu, ux0, ux1), xb = std::clamp(tu + 1, ux0, ux1);
            const int ya = std::clamp(tv, vy0, vy1), yb = std::clamp(tv + 1, vy0, vy1);
            const uint32_t t00 = texel(xa, ya), t10 = texel(xb, ya);
            const uint32_t t01 = texel(xa, yb), t11 = texel(xb, yb);
            // Four clear taps mix to a clear pixel, which leaves the target as it is: the
            // see-through margins of a turned part cost no mixing.
            if ((t00 | t10 | t01 | t11) == 0) continue;
#endif
#if defined(__SSE2__)
            // The same sums, shifts and roundings in 16-bit lanes, a channel a lane: each
            // step below is exact in 16 bits (a mix is at most 255 × 256, a modulation or a
            // fade 255 × 255 + 255), and premultiplied colour never passes its alpha, so
            // the saturating pack changes nothing.
            const __m128i wu = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fu)),
                                                  _mm_set1_epi16(static_cast<short>(fu)));
            const __m128i wv = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fv)),
                                                  _mm_set1_epi16(static_cast<short>(fv)));
            // Lanes 0-3 times the first weight plus lanes 4-7 times the second, over 256.
            auto mix = [](__m128i v, __m128i w) {
                v = _mm_mullo_epi16(v, w);
                return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_si128(v, 8)), 8);
            };
            auto div255 = [&](__m128i x) {
                x = _mm_add_epi16(x, half);
                return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
            };
            __m128i v = mix(_mm_unpacklo_epi64(mix(_mm_unpacklo_epi8(top, zero), wu),
                                               mix(_mm_unpacklo_epi8(bottom, zero), wu)),
                            wv);
            if (modulated) v = div255(_mm_mullo_epi16(v, mod16));
            const auto p = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
            if (p == 0) continue;  // a clear texel leaves the target as it is
            const uint32_t a = p >> (8 * kA);
            uint32_t blended = p;
            if (a != 255) {
                uint32_t d;
                std::memcpy(&d, out, 4);
                const __m128i left = div255(
                    _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(d)), zero),
                                    _mm_set1_epi16(static_cast<short>(255 - a))));
                blended = static_cast<uint32_t>(
                    _mm_cvtsi128_si32(_mm_packus_epi16(_mm_add_epi16(v, left), zero)));
            }
            std::memcpy(out, &blended, 4);
#else
            const uint32_t top = lerp(t00, t10, fu);
            const uint32_t bottom = lerp(t01, t11, fu);
            uint32_t p = lerp(top, bottom, fv);
            uint8_t px[4];
            std::memcpy(px, &p, 4);
            if (modulated) {
                for (int c = 0; c < 4; ++c)
                    px[c] = static_cast<uint8_t>(Div255Round(px[c] * mods[c]));
                std::memcpy(&p, px, 4);
            }
            if (p == 0) continue;  // a clear texel leaves the target as it is
            const uint32_t a = px[kA];
            uint32_t d;
            std::memcpy(&d, out, 4);
            // Premultiplied over: colour plus what the picture leaves of the target.
            const uint32_t blended = a == 255 ? p : p + scale(d, 255 - a);
            std::memcpy(out, &blended, 4);
#endif
        }
    }
    return {cx0, cy0, cx1 - cx0, cy1 - cy0};
}

}  // namespace gt
