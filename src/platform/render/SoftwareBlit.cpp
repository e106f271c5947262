#include "platform/render/SoftwareBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__)) && \
    (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
// The row loops in AVX2 too, eight pixels at a time, where the processor has it.
#define GT_BLIT_AVX2 1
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

#if defined(GT_BLIT_AVX2)
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// (Lambdas do not take a function's target, so the AVX2 steps are functions of their own.)
#define GT_AVX2 __attribute__((target("avx2"), always_inline)) inline
GT_AVX2 __m256i PlainMixAvx2(__m256i s16, __m256i d16) {
    const __m256i alphaLanes =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i a16 = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    s16 = _mm256_or_si256(s16, alphaLanes);  // the alpha channel mixes 255 in
    return _mm256_add_epi16(
        _mm256_srli_epi16(_mm256_mullo_epi16(s16, a16), 8),
        _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a16)),
                          8));
}

// PlainBlendSse2 eight pixels at a time: the same lanes, products and shifts in each
// 128-bit half (unpacking and packing work half by half, so the pixels keep their order).
__attribute__((target("avx2"))) int PlainBlendAvx2(const uint8_t* s, uint8_t* d, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha32 = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
        const __m256i a = _mm256_and_si256(sv, alpha32);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        const __m256i solid = _mm256_cmpeq_epi32(a, alpha32);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        auto* out = reinterpret_cast<__m256i*>(d + 4 * i);
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(out, sv);
            continue;
        }
        const __m256i dv = _mm256_loadu_si256(out);
        const __m256i mixed = _mm256_packus_epi16(
            PlainMixAvx2(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero)),
            PlainMixAvx2(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero)));
        const __m256i kept = _mm256_blendv_epi8(mixed, sv, solid);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(kept, dv, clear));
    }
    return i;
}
#endif

void PlainBlendRow(const uint8_t* s, uint8_t* d, int n) {
    int i = 0;
#if defined(__SSE2__)
#if defined(GT_BLIT_AVX2)
    if (HasAvx2()) i = PlainBlendAvx2(s, d, n);
#endif
    i += PlainBlendSse2(s + 4 * i, d + 4 * i, n - i);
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

#if defined(GT_BLIT_AVX2)
GT_AVX2 __m256i Div255Avx2(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_set1_epi16(257));
}

GT_AVX2 __m256i ModulatedOverAvx2(__m256i s16, __m256i d16, __m256i mod, bool blend) {
    const __m256i m = Div255Avx2(_mm256_mullo_epi16(s16, mod));
    if (!blend) return m;
    const __m256i alphaLanes =
        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i colourLanes =
        _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(m, 0xFF), 0xFF);
    const __m256i by = _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaLanes);
    return _mm256_add_epi16(
        Div255Avx2(_mm256_mullo_epi16(m, by)),
        Div255Avx2(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

// ModulatedSse2 eight pixels at a time, half by half as PlainBlendAvx2.
__attribute__((target("avx2"))) int ModulatedAvx2(const uint8_t* s, uint8_t* d, int n,
                                                  const BlitStyle& st) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mod = _mm256_set_epi16(st.a, st.b, st.g, st.r, st.a, st.b, st.g, st.r, st.a, st.b,
                                         st.g, st.r, st.a, st.b, st.g, st.r);
    const __m256i alpha32 = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 4 * i));
        auto* out = reinterpret_cast<__m256i*>(d + 4 * i);
        bool blend = st.blend;
        if (blend) {
            const __m256i a = _mm256_and_si256(sv, alpha32);
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
            if (st.a == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha32)) == -1)
                blend = false;
        }
        const __m256i dv = blend ? _mm256_loadu_si256(out) : zero;
        _mm256_storeu_si256(
            out,
            _mm256_packus_epi16(ModulatedOverAvx2(_mm256_unpacklo_epi8(sv, zero),
                                                  _mm256_unpacklo_epi8(dv, zero), mod, blend),
                                ModulatedOverAvx2(_mm256_unpackhi_epi8(sv, zero),
                                                  _mm256_unpackhi_epi8(dv, zero), mod, blend)));
    }
    return i;
}
#endif

// SDL's general blit: modulate, then (when blending) premultiply and add the rest of the
// destination, every product divided by 255 and rounded down.
void ModulatedRow(const uint8_t* s, uint8_t* d, int n, const BlitStyle& st) {
    int i = 0;
#if defined(__SSE2__)
#if defined(GT_BLIT_AVX2)
    if (HasAvx2()) i = ModulatedAvx2(s, d, n, st);
#endif
    i += ModulatedSse2(s + 4 * i, d + 4 * i, n - i, st);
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

namespace {
// Where a turned picture lands and how its rows are walked (see MapRows).
struct Mapping {
    SDL_Rect area;                   // the source rectangle, cut to the surface
    double ia, ib, ic, id, ie, iff;  // target pixel centre to texel position
    int rx0, rx1, ry0, ry1;          // the target pixels it can touch, inside the target
};

bool Map(const SDL_Surface& src, const SDL_Rect& from, int dstW, int dstH,
         const SoftwareBlit::Affine& m, Mapping& out) {
    const SDL_Rect bounds{0, 0, src.w, src.h};
    if (!SDL_IntersectRect(&from, &bounds, &out.area)) return false;
    const double det = m.a * m.e - m.b * m.d;
    if (!(std::fabs(det) >= 1e-12) || !std::isfinite(det) || !std::isfinite(m.c) ||
        !std::isfinite(m.f))
        return false;
    // Target to texel: the inverse of `m`.
    out.ia = m.e / det, out.ib = -m.b / det, out.id = -m.d / det, out.ie = m.a / det;
    out.ic = -(out.ia * m.c + out.ib * m.f), out.iff = -(out.id * m.c + out.ie * m.f);
    // The target pixels the turned rectangle can touch.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    const SDL_Rect& area = out.area;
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
    out.rx0 = std::max(0, static_cast<int>(std::floor(x0)));
    out.rx1 = std::min(dstW, static_cast<int>(std::ceil(x1)) + 1);
    out.ry0 = std::max(0, static_cast<int>(std::floor(y0)));
    out.ry1 = std::min(dstH, static_cast<int>(std::ceil(y1)) + 1);
    return out.rx1 > out.rx0 && out.ry1 > out.ry0;
}

#if defined(__SSE2__)
// The texels of a turned picture's rectangle, as the resampling loops read them.
struct Taps {
    const uint8_t* texels;
    ptrdiff_t pitch;
    int ux0, ux1, vy0, vy1;  // the rectangle's first and last texel on each axis

    // The four taps of texel position (tu, tv) as two pairs of neighbours (the low 8
    // bytes), read straight from their rows inside the rectangle (all but its rim of a
    // texel) and one by one at its edges, where they repeat it.
    void Load(int tu, int tv, __m128i& top, __m128i& bottom) const {
        if (tu >= ux0 && tu < ux1 && tv >= vy0 && tv < vy1) {
            const uint8_t* at = texels + static_cast<ptrdiff_t>(tv) * pitch + 4 * tu;
            top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
            bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + pitch));
            return;
        }
        const int xa = std::clamp(tu, ux0, ux1), xb = std::clamp(tu + 1, ux0, ux1);
        const int ya = std::clamp(tv, vy0, vy1), yb = std::clamp(tv + 1, vy0, vy1);
        top =
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(Texel(xa, ya)), _mm_cvtsi32_si128(Texel(xb, ya)));
        bottom =
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(Texel(xa, yb)), _mm_cvtsi32_si128(Texel(xb, yb)));
    }
    int Texel(int x, int y) const {
        int p;
        std::memcpy(&p, texels + static_cast<ptrdiff_t>(y) * pitch + 4 * x, 4);
        return p;
    }
};
#endif

#if defined(GT_BLIT_AVX2)
// Lanes 0-3 times (256 - w) plus lanes 4-7 times w, over 256, in each 128-bit half.
GT_AVX2 __m256i MixAvx2(__m256i x, __m256i y, __m256i w) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(x, _mm256_sub_epi16(_mm256_set1_epi16(256), w)),
                         _mm256_mullo_epi16(y, w)),
        8);
}

// x / 255 to the nearest, exact in 16 bits for x up to 255 × 255 + 255.
GT_AVX2 __m256i Div255RoundAvx2(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The two-pixel loop of MapRows four pixels at a time, pixels 0 and 1 in the low half,
// 2 and 3 in the high one, with the same sums and roundings: up to `n` pixels of a row
// from sample position (U, V) on, moving U, V and `at` past those done; returns how many.
__attribute__((target("avx2"))) int MapRunAvx2(const Taps& source, int64_t& U, int64_t& V,
                                               int64_t dU, int64_t dV, uint8_t*& at, int n,
                                               bool modulated, __m128i mod16) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i mod = _mm256_broadcastsi128_si256(mod16);
    int i = 0;
    for (; i + 4 <= n; i += 4, U += 4 * dU, V += 4 * dV, at += 16) {
        // Each pair's taps side by side as soon as they are read: the left pair of each
        // pixel, then the right pair.
        auto pair = [&](int64_t u0, int64_t v0, __m128i& t, __m128i& b) {
            __m128i top0, bottom0, top1, bottom1;
            source.Load(static_cast<int>(u0 >> 16), static_cast<int>(v0 >> 16), top0, bottom0);
            source.Load(static_cast<int>((u0 + dU) >> 16), static_cast<int>((v0 + dV) >> 16), top1,
                        bottom1);
            t = _mm_unpacklo_epi32(top0, top1), b = _mm_unpacklo_epi32(bottom0, bottom1);
        };
        __m128i t01, b01, t23, b23;
        pair(U, V, t01, b01);
        pair(U + 2 * dU, V + 2 * dV, t23, b23);
        const __m128i any = _mm_or_si128(_mm_or_si128(t01, b01), _mm_or_si128(t23, b23));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) continue;
        const __m256i t = _mm256_inserti128_si256(_mm256_castsi128_si256(t01), t23, 1);
        const __m256i b = _mm256_inserti128_si256(_mm256_castsi128_si256(b01), b23, 1);
        auto f = [](int64_t q) { return static_cast<short>((q >> 8) & 255); };
        const __m256i fractions =
            _mm256_setr_epi16(f(U), f(U + dU), f(V), f(V + dV), 0, 0, 0, 0, f(U + 2 * dU),
                              f(U + 3 * dU), f(V + 2 * dV), f(V + 3 * dV), 0, 0, 0, 0);
        const __m256i pairs = _mm256_unpacklo_epi16(fractions, fractions);
        const __m256i wu = _mm256_unpacklo_epi32(pairs, pairs);
        const __m256i wv = _mm256_unpackhi_epi32(pairs, pairs);
        const __m256i upper =
            MixAvx2(_mm256_unpacklo_epi8(t, zero), _mm256_unpackhi_epi8(t, zero), wu);
        const __m256i lower =
            MixAvx2(_mm256_unpacklo_epi8(b, zero), _mm256_unpackhi_epi8(b, zero), wu);
        __m256i p = MixAvx2(upper, lower, wv);
        if (modulated) p = Div255RoundAvx2(_mm256_mullo_epi16(p, mod));
        const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
        const __m256i d =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        p = _mm256_add_epi16(p, Div255RoundAvx2(_mm256_mullo_epi16(d, _mm256_sub_epi16(full, a))));
        // Each half packs its two pixels into its low 8 bytes: those two quarters, in order.
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(p, zero), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm256_castsi256_si128(packed));
    }
    return i;
}
#endif

// Resamples the pixels [cx0, cx1) × [cy0, cy1) of mapping `mp` onto `dst`: every target
// pixel whose centre maps inside the rectangle takes the bilinear mix of the four nearest
// texels (taps beyond it repeat its edge), modulated by `style` (channels in the target's
// byte order). With kVector, two pixels at a time in SSE2 with the scalar loop's exact
// sums and roundings.
template <bool kVector>
void MapRows(const SDL_Surface& src, const Mapping& mp, SDL_Surface& dst, int cx0, int cx1, int cy0,
             int cy1, const BlitStyle& style) {
    // The modulation of premultiplied texels: colour by colour × alpha, alpha by alpha.
    const bool modulated = style.Modulates();
    const uint32_t mods[4] = {Div255Round(uint32_t{style.r} * style.a),
                              Div255Round(uint32_t{style.g} * style.a),
                              Div255Round(uint32_t{style.b} * style.a), style.a};
    constexpr double kOne = 65536.0;
    const SDL_Rect& area = mp.area;
    const int ux0 = area.x, ux1 = area.x + area.w - 1, vy0 = area.y, vy1 = area.y + area.h - 1;
    const auto* texels = static_cast<const uint8_t*>(src.pixels);
    auto texel = [&](int tx, int ty) {
        uint32_t p;
        std::memcpy(&p, texels + static_cast<ptrdiff_t>(ty) * src.pitch + 4 * tx, 4);
        return p;
    };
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
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i whole = _mm_set1_epi16(256);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i mod16 = _mm_setr_epi16(static_cast<short>(mods[0]), static_cast<short>(mods[1]),
                                         static_cast<short>(mods[2]), static_cast<short>(mods[3]),
                                         static_cast<short>(mods[0]), static_cast<short>(mods[1]),
                                         static_cast<short>(mods[2]), static_cast<short>(mods[3]));
    // x / 255 to the nearest, exact in 16 bits for x up to 255 × 255 + 255.
    auto div255 = [&](__m128i x) {
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    const Taps source{texels, src.pitch, ux0, ux1, vy0, vy1};
    auto taps = [&](int tu, int tv, __m128i& top, __m128i& bottom) {
        source.Load(tu, tv, top, bottom);
    };
#if defined(GT_BLIT_AVX2)
    const bool avx2 = HasAvx2();
#endif
    // Lanes 0-3 times (256 - w) plus lanes 4-7 times w, over 256, a pixel's channels in
    // each half of `x` and `y` and its weight in the same half of `w`.
    auto mix = [&](__m128i x, __m128i y, __m128i w) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(x, _mm_sub_epi16(whole, w)), _mm_mullo_epi16(y, w)), 8);
    };
#endif
    // The 16.16 step of the sample position along a row.
    const int64_t dU = std::llround(mp.ia * kOne), dV = std::llround(mp.id * kOne);
    for (int py = cy0; py < cy1; ++py) {
        // Texel position of the centre of pixel (rx0, py), and its step along the row.
        const double yc = py + 0.5, xc = mp.rx0 + 0.5;
        const double u0 = mp.ia * xc + mp.ib * yc + mp.ic, v0 = mp.id * xc + mp.ie * yc + mp.iff;
        double i0 = 0, i1 = mp.rx1 - 1 - mp.rx0;
        Narrow(u0, mp.ia, area.x, area.x + area.w, i0, i1);
        Narrow(v0, mp.id, area.y, area.y + area.h, i0, i1);
        if (i1 < i0) continue;
        const int first = std::max(0, static_cast<int>(std::ceil(i0 - 1e-9)));
        const int last = std::min(mp.rx1 - 1 - mp.rx0, static_cast<int>(std::floor(i1 + 1e-9)));
        // The clipped part of the row.
        const int from = std::max(first, cx0 - mp.rx0), to = std::min(last, cx1 - 1 - mp.rx0);
        if (to < from) continue;
        // 16.16 sample positions between texel centres.
        int64_t U = std::llround((u0 + mp.ia * first - 0.5) * kOne) + (from - first) * dU;
        int64_t V = std::llround((v0 + mp.id * first - 0.5) * kOne) + (from - first) * dV;
        uint8_t* at = static_cast<uint8_t*>(dst.pixels) + static_cast<ptrdiff_t>(py) * dst.pitch +
                      4 * (mp.rx0 + from);
        int i = from;
#if defined(__SSE2__)
        if constexpr (kVector) {
#if defined(GT_BLIT_AVX2)
            if (avx2) i += MapRunAvx2(source, U, V, dU, dV, at, to - i + 1, modulated, mod16);
#endif
            // Two pixels at a time: the channels of the first in lanes 0-3, the second's in
            // 4-7. The lay-over needs no branch: a clear result adds nothing and keeps
            // d × 255 / 255 = d of the target, an opaque one keeps none of it.
            for (; i < to; i += 2, U += 2 * dU, V += 2 * dV, at += 8) {
                const int64_t U1 = U + dU, V1 = V + dV;
                __m128i top0, bottom0, top1, bottom1;
                taps(static_cast<int>(U >> 16), static_cast<int>(V >> 16), top0, bottom0);
                taps(static_cast<int>(U1 >> 16), static_cast<int>(V1 >> 16), top1, bottom1);
                // Eight clear taps leave both pixels as they are: the see-through margins
                // of a turned part cost no mixing.
                const __m128i any =
                    _mm_or_si128(_mm_or_si128(top0, bottom0), _mm_or_si128(top1, bottom1));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) continue;
                const __m128i t = _mm_unpacklo_epi32(top0, top1);  // left pair, right pair
                const __m128i b = _mm_unpacklo_epi32(bottom0, bottom1);
                const __m128i fractions = _mm_setr_epi16(
                    static_cast<short>((U >> 8) & 255), static_cast<short>((U1 >> 8) & 255),
                    static_cast<short>((V >> 8) & 255), static_cast<short>((V1 >> 8) & 255), 0, 0,
                    0, 0);
                const __m128i pairs = _mm_unpacklo_epi16(fractions, fractions);
                const __m128i wu = _mm_unpacklo_epi32(pairs, pairs);
                const __m128i wv = _mm_unpackhi_epi32(pairs, pairs);
                const __m128i upper =
                    mix(_mm_unpacklo_epi8(t, zero), _mm_unpackhi_epi8(t, zero), wu);
                const __m128i lower =
                    mix(_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero), wu);
                __m128i v = mix(upper, lower, wv);
                if (modulated) v = div255(_mm_mullo_epi16(v, mod16));
                const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF);
                const __m128i d =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
                v = _mm_add_epi16(v, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, a))));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(v, zero));
            }
        }
#endif
        for (; i <= to; ++i, U += dU, V += dV, at += 4) {
            const int tu = static_cast<int>(U >> 16), tv = static_cast<int>(V >> 16);
            const auto fu = static_cast<uint32_t>(U >> 8) & 255u;
            const auto fv = static_cast<uint32_t>(V >> 8) & 255u;
            const int xa = std::clamp(tu, ux0, ux1), xb = std::clamp(tu + 1, ux0, ux1);
            const int ya = std::clamp(tv, vy0, vy1), yb = std::clamp(tv + 1, vy0, vy1);
            const uint32_t t00 = texel(xa, ya), t10 = texel(xb, ya);
            const uint32_t t01 = texel(xa, yb), t11 = texel(xb, yb);
            // Four clear taps mix to a clear pixel, which leaves the target as it is.
            if ((t00 | t10 | t01 | t11) == 0) continue;
            uint32_t p = lerp(lerp(t00, t10, fu), lerp(t01, t11, fu), fv);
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
            std::memcpy(&d, at, 4);
            // Premultiplied over: colour plus what the picture leaves of the target.
            if (a != 255) p += scale(d, 255 - a);
            std::memcpy(at, &p, 4);
        }
    }
}

template <bool kVector>
SDL_Rect DrawMappedWith(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst,
                        const SoftwareBlit::Affine& m, const SDL_Rect& clip, BlitStyle style) {
    Mapping mp{};
    if (!Map(src, from, dst.w, dst.h, m, mp)) return {};
    const int cx0 = std::max(clip.x, mp.rx0), cx1 = std::min(clip.x + clip.w, mp.rx1);
    const int cy0 = std::max(clip.y, mp.ry0), cy1 = std::min(clip.y + clip.h, mp.ry1);
    if (cx1 <= cx0 || cy1 <= cy0) return {};
    if (ByteOf(dst.format->Rmask) == 2) std::swap(style.r, style.b);
    MapRows<kVector>(src, mp, dst, cx0, cx1, cy0, cy1, style);
    return {cx0, cy0, cx1 - cx0, cy1 - cy0};
}
}  // namespace

SDL_Rect SoftwareBlit::DrawMapped(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst,
                                  const Affine& m, const SDL_Rect& clip, BlitStyle style) {
    return DrawMappedWith<true>(src, from, dst, m, clip, style);
}

SDL_Rect SoftwareBlit::DrawMappedPortable(const SDL_Surface& src, const SDL_Rect& from,
                                          SDL_Surface& dst, const Affine& m, const SDL_Rect& clip,
                                          BlitStyle style) {
    return DrawMappedWith<false>(src, from, dst, m, clip, style);
}

}  // namespace gt
