/*
 * Turns shape parameters into closures: each factory captures its values by copy in a lambda that
 * takes a pixel position and returns a signed distance. The combinators capture whole shapes in
 * the same way, so a finished shape owns its tree and can outlive the variables it was built from.
 * Sampling a nested shape calls down through its levels again for each point. Stars and regular
 * polygons are first made as corner lists and then handed to the general polygon distance.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

V2 Gradient(const Sdf& shape, V2 p) {
    const float h = 0.35f;
    // The usual division by 2h is left out because Normalize discards the length anyway.
    float dx = shape({p.x + h, p.y}) - shape({p.x - h, p.y});
    float dy = shape({p.x, p.y + h}) - shape({p.x, p.y - h});
    return Normalize({dx, dy});
}

Sdf Circle(V2 centre, float radius) {
    return [=](V2 p) { return Length(p - centre) - radius; };
}

Sdf Ellipse(V2 centre, float rx, float ry) {
    V2 r{rx, ry};
    return [=](V2 p) {
        V2 q = p - centre;
        float k0 = Length(q / r);
        float k1 = Length(q / (r * r));
        // At the centre both k0 and k1 reach zero, so the quotient below would be 0/0. The depth
        // there is the smaller radius: rx 11, ry 8 gives -8.
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
}

Sdf Box(V2 centre, V2 half, float radius) {
    return [=](V2 p) {
        // q is measured from the centre of the corner's rounding, so the radius rounds inwards and
        // the box keeps its full half size. With half.x 90 and radius 40, the edge has q.x = 40,
        // and 40 - 40 = 0.
        V2 q{std::fabs(p.x - centre.x) - half.x + radius,
             std::fabs(p.y - centre.y) - half.y + radius};
        V2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

namespace {
float SegmentDistance(V2 p, V2 a, V2 b) {
    V2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // A zero-length segment falls back to its start point and becomes a circle instead of dividing
    // by zero.
    float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}
}  // namespace

Sdf Segment(V2 a, V2 b, float radius) {
    return [=](V2 p) { return SegmentDistance(p, a, b) - radius; };
}

Sdf Polyline(std::vector<V2> points, float radius) {
    return [pts = std::move(points), radius](V2 p) {
        float d = 1e9f;
        for (size_t i = 1; i < pts.size(); ++i)
            d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
        return d - radius;
    };
}

Sdf Polygon(std::vector<V2> points) {
    return [v = std::move(points)](V2 p) {
        const size_t n = v.size();
        // Distances stay squared until the final root. The list must not be empty, and
        // neighbouring corners must differ because their squared gap is a divisor below.
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            V2 e = v[j] - v[i];
            V2 w = p - v[i];
            V2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
            d = std::min(d, Dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            // Each edge that crosses the point's row on one side flips the sign, so an odd count
            // means inside. The >= and < pair counts a shared corner once.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

std::vector<V2> PolygonPoints(V2 centre, float radius, int corners, float radians) {
    std::vector<V2> pts;
    for (int i = 0; i < corners; ++i)
        pts.push_back(centre + Polar(radius, radians - kPi / 2 + 2 * kPi * i / corners));
    return pts;
}

Sdf RegularPolygon(V2 centre, float radius, int corners, float radians) {
    return Polygon(PolygonPoints(centre, radius, corners, radians));
}

std::vector<V2> StarPoints(V2 centre, float outer, float inner, int points, float radians) {
    std::vector<V2> pts;
    // Tips and notches alternate at half steps: 5 points give 10 corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(centre + Polar(r, radians - kPi / 2 + kPi * i / points));
    }
    return pts;
}

Sdf Star(V2 centre, float outer, float inner, int points, float radians) {
    return Polygon(StarPoints(centre, outer, inner, points, radians));
}

Sdf Heart(V2 centre, float size) {
    // Unit heart from its bottom tip (0,0) up to about y = 1.1, x within ±0.62 (y up).
    auto unit = [](V2 p) {
        p.x = std::fabs(p.x);
        if (p.y + p.x > 1) return Length(p - V2{0.25f, 0.75f}) - std::sqrt(2.f) / 4;
        float a = Dot(p - V2{0, 1}, p - V2{0, 1});
        float m = 0.5f * std::max(p.x + p.y, 0.f);
        float b = Dot(p - V2{m, m}, p - V2{m, m});
        return std::sqrt(std::min(a, b)) * (p.x - p.y > 0 ? 1.f : -1.f);
    };
    float k = size / 1.15f;
    return [=](V2 p) {
        // Flips y and moves the middle of the 1.1-high unit heart onto the centre.
        V2 q{(p.x - centre.x) / k, (centre.y - p.y) / k + 0.55f};
        return unit(q) * k;
    };
}

// The height must exceed the difference of the radii, or the square root below gets a negative
// number.
Sdf Teardrop(V2 bottomCentre, float r1, float r2, float height) {
    float b = (r1 - r2) / height;
    float a = std::sqrt(1 - b * b);
    return [=](V2 p) {
        V2 q{std::fabs(p.x - bottomCentre.x), bottomCentre.y - p.y};
        float k = Dot(q, {-b, a});
        if (k < 0) return Length(q) - r1;
        if (k > a * height) return Length(q - V2{0, height}) - r2;
        return Dot(q, {a, b}) - r1;
    };
}

Sdf Arc(V2 centre, float radius, float thickness, float from, float to) {
    V2 endA = centre + Polar(radius, from), endB = centre + Polar(radius, to);
    return [=](V2 p) {
        V2 q = p - centre;
        float ang = std::atan2(q.y, q.x);
        // Wraps the angle into one turn counted from `from`, so arcs may cross atan2's jump at
        // ±pi.
        float t = ang - from;
        while (t < 0) t += 2 * kPi;
        while (t >= 2 * kPi) t -= 2 * kPi;
        float span = to - from;
        if (t <= span) return std::fabs(Length(q) - radius) - thickness / 2;
        return std::min(Length(p - endA), Length(p - endB)) - thickness / 2;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}

Sdf Union(std::vector<Sdf> shapes) {
    return [s = std::move(shapes)](V2 p) {
        float d = 1e9f;
        for (const auto& f : s) d = std::min(d, f(p));
        return d;
    };
}

Sdf SmoothUnion(Sdf a, Sdf b, float k) {
    return [=](V2 p) {
        float da = a(p), db = b(p);
        // Where both distances are equal, h is 0.5 and the seam swells by k / 4. Once they differ
        // by k or more, the plain minimum remains.
        float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return Lerp(db, da, h) - k * h * (1 - h);
    };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}

Sdf Offset(Sdf a, float pixels) {
    return [=](V2 p) { return a(p) - pixels; };
}

Sdf Outline(Sdf a, float thickness) {
    return [=](V2 p) { return std::fabs(a(p)) - thickness / 2; };
}

Sdf Translate(Sdf a, V2 by) {
    return [=](V2 p) { return a(p - by); };
}

Sdf Transform(Sdf a, V2 pivot, float scale, float radians) {
    // The point goes back through the inverse transform, and the result is scaled up again to stay
    // in pixels.
    return [=](V2 p) { return a(Rotate(p - pivot, -radians) / scale + pivot) * scale; };
}

Sdf Stretch(Sdf a, V2 pivot, V2 scale) {
    // The smaller factor keeps outside distances from being overstated.
    float k = std::min(scale.x, scale.y);
    return [=](V2 p) { return a((p - pivot) / scale + pivot) * k; };
}

}  // namespace artgen
