#pragma once
// Signed-distance shapes: a shape maps a point (pixels) to its distance from the outline,
// negative inside. Distances stay close to true pixels, so `Coverage` gives clean
// anti-aliased edges and offsets grow or shrink a shape by an exact number of pixels.
#include <functional>
#include <vector>

#include "Canvas.h"

namespace artgen {

using Sdf = std::function<float(V2 p)>;

// Fraction of a pixel inside the shape for a distance `d` (one-pixel ramp).
inline float Coverage(float d) {
    return Clamp01(0.5f - d);
}
// Unit outward normal of a shape, from central differences.
V2 Gradient(const Sdf& shape, V2 p);

Sdf Circle(V2 centre, float radius);
Sdf Ellipse(V2 centre, float rx, float ry);
// Rectangle given by its centre and half size, with rounded corners.
Sdf Box(V2 centre, V2 half, float radius = 0);
// Line segment thickened to a capsule of the given radius.
Sdf Segment(V2 a, V2 b, float radius);
// A chain of segments (open polyline) of the given radius.
Sdf Polyline(std::vector<V2> points, float radius);
// Closed polygon (any winding, convex or not).
Sdf Polygon(std::vector<V2> points);
// Regular polygon with corners on a circle; rotation 0 puts a corner straight up.
Sdf RegularPolygon(V2 centre, float radius, int corners, float radians = 0);
// Star with `points` tips; the first tip points up at rotation 0.
Sdf Star(V2 centre, float outer, float inner, int points, float radians = 0);
std::vector<V2> StarPoints(V2 centre, float outer, float inner, int points, float radians = 0);
std::vector<V2> PolygonPoints(V2 centre, float radius, int corners, float radians = 0);
// Heart whose bounding box is about size wide and size tall, centred on `centre`.
Sdf Heart(V2 centre, float size);
// Round bottom of radius `r1` tapering up to a rounded tip of radius `r2`, `height` above.
Sdf Teardrop(V2 bottomCentre, float r1, float r2, float height);
// Part of a ring between two angles (radians, y down so positive turns clockwise).
Sdf Arc(V2 centre, float radius, float thickness, float from, float to);

Sdf Union(Sdf a, Sdf b);
Sdf Union(std::vector<Sdf> shapes);
Sdf SmoothUnion(Sdf a, Sdf b, float k);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// Grows (positive) or shrinks the shape by `pixels`.
Sdf Offset(Sdf a, float pixels);
// A band of the given thickness centred on the outline.
Sdf Outline(Sdf a, float thickness);
Sdf Translate(Sdf a, V2 by);
// Scales and rotates a shape about a pivot point.
Sdf Transform(Sdf a, V2 pivot, float scale, float radians = 0);
// Stretches a shape about a pivot (non-uniform; distances become approximate).
Sdf Stretch(Sdf a, V2 pivot, V2 scale);

}  // namespace artgen
