// Jewels: seven cut stones that differ in outline as well as colour, the multicolour orb,
// the golden star, and the power overlays (bomb, row, column, time) with baked variants.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>

#include "Look.h"
#include "Sprites.h"

namespace artgen {

namespace {

// The coordinates below are literal pixels on a 128 px square, so changing this number alone would
// move the canvas edge without scaling the stones, badges or gloss spots.
constexpr int kSize = 128;
const V2 kCentre{64, 62};  // a little high, leaving room for the shadow

// The first three are stops of the shading ramp from shadow to highlight. The fourth is the light
// added where it leaves a facet on the side away from the key light.
struct GemColours {
    Rgba dark, mid, light, glow;
};

// A stone is three nested outlines: the silhouette, the girdle where the steep crown
// facets give way to the shallow star facets, and the flat table on top.
struct GemCut {
    // Distances are negative inside. PaintStone tests the table first, then the girdle, and treats
    // the rest as crown, so each outline has to lie within the one before it for every tier to
    // show.
    Sdf outline, girdle, table;
    int crownFacets = 0;  // snap crown normals to this many directions (0: follow the shape)
    int starFacets = 0;
    float phase = 0;  // angle of the first snapped direction
    float crownSlope = 1.25f, starSlope = 0.42f;
    V2 centre = kCentre;  // where the pavilion wedges under the table meet
    // Keep this even. Wedges alternate by odd and even index, so an odd count would put two wedges
    // of the same tone side by side where the angle wraps round.
    int tableSectors = 12;
};

// Turns a smooth outline's normal into one of a few fixed directions, which makes flat facets.
// With 16 facets and a phase of 11.25 degrees the step is 22.5, so a normal at 20 degrees gives
// round(0.39) = 0 and snaps to 11.25. With no facets the normal passes through unchanged.
V2 Snap(V2 n, int facets, float phase) {
    if (facets <= 0) return n;
    float step = 2 * kPi / facets;
    float a = std::atan2(n.y, n.x);
    a = phase + step * std::round((a - phase) / step);
    return {std::cos(a), std::sin(a)};
}

// Maps brightness 0..1 to the stone's own colours instead of scaling one colour, so shadows stay
// saturated. The lowest stop is darker than the dark colour and the highest is half way to white.
Rgba Ramp3(const GemColours& g, float t) {
    return At({{0.0f, Shade(g.dark, 0.7f)},
               {0.35f, g.dark},
               {0.62f, g.mid},
               {0.9f, g.light},
               {1.0f, Mix(g.light, Rgba{1, 1, 1, 1}, 0.5f)}},
              t);
}

// Paints from the back forward: shadow, dark rim, then the body over both. Each pixel gets a facet
// normal from its tier, and that normal decides its place on the ramp, its transmitted light and
// its highlight.
void PaintStone(Canvas& c, const GemCut& cut, const GemColours& col) {
    const V3 light = KeyLight();
    const V2 lightXY = Normalize(V2{light.x, light.y});
    SoftShadow(c, cut.outline, {0, 5}, 5, Hex(0x05041a, 0.5f));
    // The rim is the silhouette grown by 2.2 px. The body covers all but that margin, which
    // remains as a dark contour.
    Sdf rim = Offset(cut.outline, 2.2f);
    Fill(c, rim, Shade(col.dark, 0.55f).WithAlpha(1), Blend::Over);
    c.Paint(
        [&](V2 p) {
            float d = cut.outline(p);
            // Nothing is lost by leaving here, because the alpha set at the end is already zero
            // from about 0.17 px outside the outline.
            if (d > 1) return Rgba{};
            // Table pixels keep this upright normal and zero transmission; their colour comes from
            // the wedge shading further down.
            V3 n{0, 0, 1};
            float transmit = 0;
            bool table = cut.table(p) < 0;
            if (!table && cut.girdle(p) < 0) {
                // Star facets follow the table's edge, not the girdle's, and are turned by half a
                // step against the phase so their ridges fall between those directions. The max
                // only prevents a division by zero when there are no star facets, since Snap then
                // ignores the phase.
                V2 g = Snap(Gradient(cut.table, p), cut.starFacets,
                            cut.phase + kPi / std::max(1, cut.starFacets));
                n = SlopeNormal(g, cut.starSlope);
                // Light that entered on the lit side leaves opposite, so a facet facing straight
                // away from the key light gets the full 0.35 and one facing sideways or towards it
                // gets none. The steeper crown below uses 0.75.
                transmit = std::max(0.f, -Dot(g, lightXY)) * 0.35f;
            } else if (!table) {
                V2 g = Snap(Gradient(cut.outline, p), cut.crownFacets, cut.phase);
                n = SlopeNormal(g, cut.crownSlope);
                transmit = std::max(0.f, -Dot(g, lightXY)) * 0.75f;
            }
            float diffuse = Dot(n, light);
            // Diffuse values of 0.05 and less land on the darkest stop and 1 on the lightest;
            // 0.525, for instance, becomes 0.5.
            Rgba body = Ramp3(col, Clamp01((diffuse - 0.05f) / 0.95f));
            if (table) {
                // Light enters the table and comes back out of the far side: the lower right of
                // the table glows while the upper left shows the darker depth. The pavilion
                // facets underneath show through as alternating light and dark wedges.
                V2 q = p - cut.centre;
                // The length factor fades the direction term out at the centre, where the
                // direction flips abruptly. Straight away from the light, t is 0.5 at the centre,
                // 0.75 at 15 px and 1 from 30 px on.
                float t = Clamp01(0.5f + 0.5f * Dot(Normalize(q), -lightXY) *
                                             std::min(1.f, Length(q) / 30.f));
                // An angle of exactly +pi yields an index equal to the sector count. With an even
                // count that has the same parity as sector 0, so no seam appears.
                float sector =
                    std::floor((std::atan2(q.y, q.x) + kPi) / (2 * kPi) * cut.tableSectors);
                // The contrast grows from nothing at 2 px to full at 14 px, otherwise all the
                // wedges would collide in a hard point at the centre.
                float wedge = (int(sector) % 2 ? 0.05f : -0.04f) * SmoothStep(2.f, 14.f, Length(q));
                body = Mix(Ramp3(col, 0.56f + wedge), Ramp3(col, 0.88f + wedge), t);
            }
            body = AddLight(body, col.glow, transmit);
            body = AddLight(body, Rgba{1, 1, 1, 1}, Specular(n, 60) * 0.7f);
            // A thin bright line just inside the lower edge sells the glassiness.
            if (d > -4.5f) {
                // The line rises from 4.5 to 2.5 px inside the outline, stays full to 1.5 px and
                // is gone at 0.5 px, so it never touches the dark rim.
                float edge = SmoothStep(-4.5f, -2.5f, d) * (1 - SmoothStep(-1.5f, -0.5f, d));
                float below = Clamp01(-Dot(Gradient(cut.outline, p), lightXY));
                body = AddLight(body, col.light, edge * below * 0.55f);
            }
            // Set last, so the mixing and added light above have no say in coverage. Alpha runs
            // from 1 at a sixth of a pixel inside to 0 a sixth outside, with 0.5 on the outline
            // itself.
            body.a = Clamp01(0.5f - d * 3);
            return body;
        },
        Blend::Over, 3);
}

// Soft white gloss on the upper left and a twinkle, common to all stones.
void PaintGloss(Canvas& c, const Sdf& outline, V2 at, V2 radius, float strength) {
    // The gloss is held 5 px inside the silhouette, so a spot placed near an edge is trimmed to
    // the stone's shape and leaves the rim bare.
    Sdf glossArea = Intersect(Offset(outline, -5), Ellipse(at, radius.x, radius.y));
    c.Paint(
        [&](V2 p) {
            float d = glossArea(p);
            if (d > 1) return Rgba{};
            // Full strength at the top of the ellipse, none at its bottom: for a centre at y 36
            // and a radius of 22, that is y 14 to y 58, with half strength at 36. The last factor
            // of the alpha feathers the border over 3 px.
            float t = Clamp01((p.y - (at.y - radius.y)) / (2 * radius.y));
            float a = strength * Lerp(1.f, 0.f, t) * Clamp01(-d / 3);
            return Rgba{1, 1, 1, a};
        },
        Blend::Over, 2);
}

// Shrinks towards kCentre, so it suits only cuts centred there. The drop, trillion and heart call
// Transform with their own centres.
Sdf Scaled(const Sdf& s, float k) {
    return Transform(s, kCentre, k);
}

// The type number ties together this switch, ColoursFor and GlossFor, so a reordering has to be
// made in all three. Any number not listed becomes the heart.
GemCut CutFor(int type) {
    const V2 o = kCentre;
    GemCut cut;
    switch (type) {
        case 0: {  // round brilliant
            cut.outline = Circle(o, 51);
            cut.girdle = Circle(o, 38);
            cut.table = Offset(RegularPolygon(o, 24, 8, kPi / 8), 1);
            // A circle's normal turns continuously and would shade like a smooth cone. Snapping
            // breaks it into 16 crown facets and 8 star facets.
            cut.crownFacets = 16;
            cut.starFacets = 8;
            cut.phase = kPi / 16;
            cut.tableSectors = 16;
            break;
        }
        case 1: {  // hexagon
            // Straight sides already have one normal each, so this cut needs no snapping. The
            // polygon is drawn small and grown by 4 px, which rounds its corners.
            Sdf hex = Offset(RegularPolygon(o, 50, 6, 0), 4);
            cut.outline = hex;
            cut.girdle = Scaled(hex, 0.74f);
            cut.table = Scaled(hex, 0.46f);
            break;
        }
        case 2: {  // rhombus, taller than wide
            Sdf rh = Offset(
                Polygon({{o.x, o.y - 52}, {o.x + 44, o.y}, {o.x, o.y + 52}, {o.x - 44, o.y}}), 4);
            cut.outline = rh;
            cut.girdle = Scaled(rh, 0.7f);
            cut.table = Scaled(rh, 0.4f);
            cut.tableSectors = 8;
            break;
        }
        case 3: {  // emerald step cut: a rectangle with its corners cut off
            // Takes half width, half height and corner cut. The tiers are separate octagons rather
            // than scaled copies so each step is equally wide on the long and short sides: 43 - 29
            // and 51 - 37 both give 14 px, then 29 - 19 and 37 - 27 both give 10.
            auto octa = [&](float hw, float hh, float k) {
                return Polygon({{o.x - hw + k, o.y - hh},
                                {o.x + hw - k, o.y - hh},
                                {o.x + hw, o.y - hh + k},
                                {o.x + hw, o.y + hh - k},
                                {o.x + hw - k, o.y + hh},
                                {o.x - hw + k, o.y + hh},
                                {o.x - hw, o.y + hh - k},
                                {o.x - hw, o.y - hh + k}});
            };
            cut.outline = Offset(octa(40, 48, 18), 3);
            cut.girdle = octa(29, 37, 13);
            cut.table = octa(19, 27, 8);
            cut.starSlope = 0.55f;
            cut.tableSectors = 8;
            break;
        }
        case 4: {  // drop, round end down
            Sdf drop = Teardrop({o.x, o.y + 18}, 38, 5, 62);
            cut.outline = drop;
            // The inner tiers shrink towards points below kCentre, which keeps them in the round
            // end instead of drifting up into the narrow tip.
            cut.girdle = Transform(drop, {o.x, o.y + 10}, 0.72f);
            cut.table = Transform(drop, {o.x, o.y + 12}, 0.42f);
            cut.crownFacets = 14;
            cut.starFacets = 7;
            // A quarter turn points straight down here, as y grows downwards, so the snapped
            // directions mirror each other left and right.
            cut.phase = kPi / 2;
            cut.centre = {o.x, o.y + 14};
            cut.tableSectors = 14;
            break;
        }
        case 5: {  // trillion: a triangle pointing up
            // A triangle's tip is twice as far from its centre as its base is, so the centre sits
            // 8 px lower to balance the stone in the square. Tiers and table wedges share that
            // centre.
            V2 c{o.x, o.y + 8};
            Sdf tri = Offset(RegularPolygon(c, 54, 3, 0), 6);
            cut.outline = tri;
            cut.girdle = Transform(tri, c, 0.66f);
            cut.table = Transform(tri, c, 0.34f);
            cut.centre = c;
            cut.tableSectors = 6;
            break;
        }
        default: {  // heart
            Sdf heart = Heart({o.x, o.y + 2}, 104);
            cut.outline = heart;
            cut.girdle = Transform(heart, {o.x, o.y + 2}, 0.7f);
            cut.table = Transform(heart, {o.x, o.y + 2}, 0.4f);
            cut.crownFacets = 18;
            cut.starFacets = 9;
            // Aims the first facet direction straight up through the notch, so both lobes are cut
            // symmetrically.
            cut.phase = -kPi / 2;
            cut.centre = {o.x, o.y + 2};
            break;
        }
    }
    return cut;
}

// Values are positional, in the order dark, mid, light, glow. The default belongs to the heart,
// matching CutFor.
GemColours ColoursFor(int type) {
    switch (type) {
        case 0:
            return {Hex(0x8a0620), Hex(0xe8203a), Hex(0xff8f9c), Hex(0xff3b57)};
        case 1:
            return {Hex(0x9a3a00), Hex(0xff8a14), Hex(0xffd28a), Hex(0xffa030)};
        case 2:
            return {Hex(0xa06a00), Hex(0xffcf1a), Hex(0xfff7b0), Hex(0xffe040)};
        case 3:
            return {Hex(0x04602a), Hex(0x1ec84e), Hex(0xa8ffbc), Hex(0x40ff80)};
        case 4:
            return {Hex(0x0a2a8a), Hex(0x2580ff), Hex(0x9ad6ff), Hex(0x40a0ff)};
        case 5:
            return {Hex(0x4a0f8a), Hex(0xa440ff), Hex(0xe6b4ff), Hex(0xc060ff)};
        default:
            return {Hex(0x3a86a8), Hex(0xb8ecff), Hex(0xffffff), Hex(0xd0f6ff)};
    }
}

struct GlossSpot {
    V2 at, radius, twinkle;
};

// Here the default serves types 0 and 1, unlike the other two switches, where it means the heart.
// The spots are placed by hand because the narrow tops of the drop and trillion have no room for
// the usual upper-left one.
GlossSpot GlossFor(int type) {
    switch (type) {
        case 2:
            return {{52, 36}, {26, 20}, {44, 34}};
        case 3:
            return {{50, 30}, {34, 18}, {38, 28}};
        case 4:
            return {{52, 58}, {24, 22}, {46, 56}};
        case 5:
            return {{56, 56}, {22, 22}, {50, 58}};
        case 6:
            return {{44, 40}, {22, 18}, {36, 40}};
        default:
            return {{50, 36}, {36, 22}, {40, 34}};
    }
}

}  // namespace

// Computes one normal for each of the star's half-points, then finds by angle which of them a
// pixel belongs to. The outline argument is the width of the dark rim added outside the star.
void PaintFacetStar(Canvas& c, V2 centre, float outer, float inner, Rgba dark, Rgba mid, Rgba light,
                    float outline) {
    // Each half-point is a flat triangle rising from the edge to the raised centre.
    std::vector<V2> pts = StarPoints(centre, outer, inner, 5);
    const float height = outer * 0.42f;
    std::vector<V3> normals;
    for (size_t k = 0; k < pts.size(); ++k) {
        V2 a = pts[k] - centre, b = pts[(k + 1) % pts.size()] - centre;
        // Cross product of the two edges running from the raised centre down to neighbouring
        // outline points, each with z = -height. The sign depends on the winding of the points, so
        // the next line turns every normal towards the viewer.
        V3 n{a.y * -height - (-height) * b.y, -height * b.x - a.x * -height, a.x * b.y - a.y * b.x};
        if (n.z < 0) n = {-n.x, -n.y, -n.z};
        normals.push_back(Normalize3(n));
    }
    // The star is made smaller and then grown by 3 px, which rounds its tips at about the
    // requested size.
    Sdf shape = Offset(Star(centre, outer - 3, inner - 1.5f, 5), 3);
    Bounds box = Bounds::Around(centre, outer + outline + 2);
    Fill(c, Offset(shape, outline), Shade(dark, 0.6f).WithAlpha(1), box);
    const V3 key = KeyLight();
    c.PaintBox(
        [&](V2 p) {
            float d = shape(p);
            if (d > 1) return Rgba{};
            V2 q = p - centre;
            // Counts 36-degree slices from straight up, so it relies on the outline points
            // starting there and running the same way round. A pixel directly to the right gives
            // 90 / 36 = 2.5, slice 2.
            float u = (std::atan2(q.y, q.x) + kPi / 2) / (kPi / 5);
            // In the upper-left quarter u is negative and % keeps the sign, hence the second
            // modulo: -1.25 floors to -2 and becomes 8.
            int k = ((int(std::floor(u)) % 10) + 10) % 10;
            V3 n = normals[size_t(k)];
            float t = Clamp01((Dot(n, key) - 0.1f) / 0.9f);
            Rgba col = At(
                {{0, Mix(dark, mid, 0.3f)}, {0.4f, mid}, {0.8f, light}, {1, Rgba{1, 1, 1, 1}}}, t);
            col = AddLight(col, Rgba{1, 1, 1, 1}, Specular(n, 40) * 0.5f);
            col.a = Clamp01(0.5f - d * 3);
            return col;
        },
        Blend::Over, 3, box.x0, box.y0, box.x1, box.y1);
}

// Every measure scales with the radius, so the same clock serves as a small badge and as a large
// medallion.
void PaintClock(Canvas& c, V2 o, float r) {
    SoftShadow(c, Circle(o, r), {0, r * 0.1f}, r * 0.12f, Hex(0x05041a, 0.45f));
    // The 1.5 px floor takes over below a radius of about 21, where the proportional value would
    // become too thin.
    GlossStyle rim{Hex(0x6ad0ff), Hex(0x1650c8), Hex(0x0a1a50), std::max(1.5f, r * 0.07f),
                   r * 0.25f,     0.6f,          0.55f};
    GlossyBody(c, Circle(o, r), o.y - r, o.y + r, rim);
    Sdf face = Circle(o, r * 0.74f);
    Fill(
        c, face,
        [&](V2 p) { return Mix(Hex(0xffffff), Hex(0xd6e4f5), Clamp01((p.y - o.y + r) / (2 * r))); },
        Bounds::Around(o, r));
    // Every third tick, at 12, 3, 6 and 9, is longer and thicker. All end at 0.62 of the radius,
    // inside the face's 0.74.
    for (int i = 0; i < 12; ++i) {
        V2 dir = Polar(1, 2 * kPi * i / 12);
        float len = i % 3 == 0 ? 0.16f : 0.08f;
        Fill(c,
             Segment(o + dir * (r * (0.64f - len)), o + dir * (r * 0.62f),
                     r * (i % 3 == 0 ? 0.05f : 0.03f)),
             Hex(0x2a3a6a), Bounds::Around(o, r));
    }
    Rgba hand = Hex(0x1a2450);
    // The short, thick hand is turned two hours back from 12 to point at 10; the long, thin one
    // goes two hours forward to 2. The red hub is painted after both to cover their joint.
    Fill(c, Segment(o, o + Polar(r * 0.36f, -kPi / 2 - 2 * kPi * 2 / 12), r * 0.07f), hand,
         Bounds::Around(o, r));
    Fill(c, Segment(o, o + Polar(r * 0.54f, -kPi / 2 + 2 * kPi * 2 / 12), r * 0.05f), hand,
         Bounds::Around(o, r));
    Fill(c, Circle(o, r * 0.09f), Hex(0xff3050), Bounds::Around(o, r));
}

Canvas DrawStarGem() {
    Canvas c(kSize, kSize);
    V2 o{64, 64};
    // The halo and shadow go down first so the opaque star hides their middles.
    Glow(c, Star(o, 52, 24, 5), 12, Hex(0xffd040, 0.55f), Blend::Add);
    SoftShadow(c, Star(o + V2{0, 4}, 56, 25, 5), {0, 2}, 4, Hex(0x05041a, 0.45f));
    PaintFacetStar(c, o, 58, 26, Hex(0xa04a00), Hex(0xffbe10), Hex(0xfff4a8), 3);
    PaintGloss(c, Star(o, 58, 26, 5), {52, 40}, {24, 20}, 0.35f);
    Sparkle(c, {47, 38}, 14, Rgba{1, 1, 1, 1});
    Sparkle(c, {92, 86}, 8, Rgba{1, 1, 0.8f, 0.8f}, 0.3f);
    return c;
}

Canvas DrawMultiGem() {
    Canvas c(kSize, kSize);
    const V2 o{64, 63};
    const float r = 50;
    Sdf orb = Circle(o, r);
    Glow(c, orb, 10, Hex(0xffffff, 0.35f), Blend::Add);
    SoftShadow(c, orb, {0, 5}, 5, Hex(0x05041a, 0.5f));
    Fill(c, Offset(orb, 2.5f), Hex(0x24104a));
    const V3 light = KeyLight();
    // A glass ball tiled like a mirror ball, the tiles running through the rainbow.
    const float step = kPi / 9;
    // Each pixel is projected onto a sphere, its latitude and longitude pick a 20-degree tile, and
    // the whole tile is lit with the normal of its centre. That shared normal is what makes the
    // tiles look flat.
    c.Paint(
        [&](V2 p) {
            V2 q = (p - o) / r;
            float rr = Dot(q, q);
            if (rr > 1.05f) return Rgba{};
            // Pixels just past the rim are still processed for the soft edge, so the root and the
            // arcsine below are clamped to keep them from turning into NaN.
            float z = std::sqrt(std::max(0.f, 1 - rr));
            float lat = std::asin(std::clamp(q.y, -1.f, 1.f));
            float lon = std::atan2(q.x, z);
            float fi = (lat + kPi / 2) / step, fj = (lon + kPi / 2) / step;
            int i = int(std::floor(fi)), j = int(std::floor(fj));
            // Back from tile index to the angle of its middle. At the orb's centre fi is 4.5, so i
            // is 4 and latC is 4.5 * 20 - 90 = 0: that tile faces the viewer.
            float latC = (i + 0.5f) * step - kPi / 2, lonC = (j + 0.5f) * step - kPi / 2;
            V3 n{std::cos(latC) * std::sin(lonC), std::sin(latC), std::cos(latC) * std::cos(lonC)};
            // The hue depends on i + j, so tiles along one diagonal match and each step across
            // moves a twelfth of the colour circle.
            Rgba col = Hsv(float(i + j) / 12.f, 0.78f, 1);
            col = Shade(col, Lerp(0.5f, 1.15f, Clamp01(Dot(n, light))));
            col = AddLight(col, Rgba{1, 1, 1, 1}, Specular(n, 24) * 0.9f);
            // A fixed scatter of brighter tiles, the same on every run. With 11 prime, a row has
            // at most one of them; in row 4 it is column 8, as 28 + 104 = 132.
            if (((i * 7 + j * 13) % 11) == 0) col = AddLight(col, Rgba{1, 1, 1, 1}, 0.45f);
            // Dark grout between tiles, thinner towards the rim where tiles foreshorten.
            float gi = std::min(fi - i, 1 - (fi - i)), gj = std::min(fj - j, 1 - (fj - j));
            float grout = 1 - SmoothStep(0.04f, 0.1f, std::min(gi, gj));
            col = Mix(col, Hex(0x1a0a3a), grout * 0.8f);
            // Converts the normalised radius back to pixels, giving an edge one pixel wide centred
            // on the rim.
            col.a = Clamp01(0.5f - (std::sqrt(rr) - 1) * r);
            return col;
        },
        Blend::Over, 3);
    PaintGloss(c, orb, {52, 34}, {34, 20}, 0.55f);
    Sparkle(c, o, 22, Rgba{1, 1, 1, 0.9f}, kPi / 4);
    Sparkle(c, o, 16, Rgba{1, 1, 1, 1});
    Sparkle(c, {42, 34}, 10, Rgba{1, 1, 1, 0.9f});
    return c;
}

namespace {

// Double-headed arrow along x (or y), white hot with a cool glow and a dark edge so it
// reads on the pale stones too.
void PaintLineArrows(Canvas& c, bool vertical) {
    // All points are written for the horizontal arrow; swapping x and y gives the vertical one,
    // which works because the canvas is square and the axis lies at 64 both ways.
    auto place = [&](V2 p) { return vertical ? V2{p.y, p.x} : p; };
    // Builds the shaft and both heads as one shape, so the glow, the dark edge and the body all
    // come from the same outline with only the growth differing.
    auto shape = [&](float grow) {
        std::vector<Sdf> parts;
        parts.push_back(Segment(place({24, 64}), place({104, 64}), 4.5f));
        parts.push_back(
            Polygon({place({4, 64}), place({28, 46}), place({24, 64}), place({28, 82})}));
        parts.push_back(
            Polygon({place({124, 64}), place({100, 82}), place({104, 64}), place({100, 46})}));
        return Offset(Offset(Union(parts), -1.5f), 1.5f + grow);
    };
    Glow(c, shape(0), 14, Hex(0x40c8ff, 0.7f), Blend::Add);
    Fill(c, shape(2.5f), Hex(0x08184a, 0.75f));
    Sdf body = shape(0);
    Fill(
        c, body,
        [&](V2 p) {
            // Distance from the shaft's axis: white along the middle, fully cool from 14 px out,
            // so only the barbs of the heads reach the end colour.
            float across = vertical ? std::fabs(p.x - 64) : std::fabs(p.y - 64);
            return Mix(Hex(0xffffff), Hex(0x7fe0ff), Clamp01(across / 14));
        },
        Blend::Over, 2);
}

void PaintBombMark(Canvas& c) {
    const V2 o{64, 63};
    // A hot ring around the stone, flaring at the eight neighbours it will blow up.
    Sdf ring = Outline(Circle(o, 55), 4);
    Glow(c, ring, 10, Hex(0xff7a1a, 0.9f), Blend::Add);
    Fill(
        c, ring, [&](V2 p) { return Mix(Hex(0xfff2b0), Hex(0xffa030), Clamp01((p.y - 10) / 110)); },
        Blend::Over, 2);
    for (int i = 0; i < 8; ++i) {
        V2 at = o + Polar(55, kPi / 4 * i + kPi / 8);
        Sparkle(c, at, i % 2 ? 7.f : 10.f, Hex(0xfff4c0), 0.2f * i);
    }
    // The bomb badge, lower right.
    const V2 b{96, 94};
    const float r = 17;
    Sdf fuseCap = Box({0, 0}, {5, 4}, 1.5f);
    // The cap is modelled at the origin, moved to its place and then turned 45 degrees about that
    // same point. Any other pivot would swing it away from the bomb.
    Sdf cap = Transform(Translate(fuseCap, b + V2{11, -13}), b + V2{11, -13}, 1, kPi / 4);
    SoftShadow(c, Circle(b, r), {0, 3}, 3, Hex(0x000000, 0.5f));
    // Ball and cap are joined before growing, so they share one dark edge with no line between
    // them.
    Fill(c, Offset(Union(Circle(b, r), cap), 2), Hex(0x000000, 0.85f));
    GlossStyle bomb{Hex(0x5a5f80), Hex(0x10121f), Hex(0x05060c), 0, 5, 0.5f, 0.5f};
    GlossyBody(c, Union(Circle(b, r), cap), b.y - r - 8, b.y + r, bomb);
    Fill(c, Arc(b + V2{20, -19}, 6, 2.2f, kPi * 0.6f, kPi * 1.4f), Hex(0xc8a070));
    Sparkle(c, b + V2{15, -24}, 10, Hex(0xffe080), 0.3f);
    Sparkle(c, b + V2{15, -24}, 6, Hex(0xffffff));
}

// Registers one sprite per stone, named by prefix and type number, such as gem_bomb3. The lambda
// captures by value because the loop variable is gone once the loop ends. DrawGem hands out a
// copy, so the overlay does not mark the shared stone.
void AddVariants(SpriteCatalog& catalog, const std::string& prefix, Power power) {
    for (int t = 0; t < kGemTypes; ++t) {
        catalog.Add(prefix + std::to_string(t), SpriteMeta::Board(), [t, power] {
            Canvas c = DrawGem(t);
            c.Draw(DrawPowerOverlay(power));
            return c;
        });
    }
}

}  // namespace

// The overlay has the same size as a stone, so it can be drawn over one without an offset. It is
// also registered by itself under the power_ names.
Canvas DrawPowerOverlay(Power power) {
    Canvas c(kSize, kSize);
    switch (power) {
        case Power::Bomb:
            PaintBombMark(c);
            break;
        case Power::Row:
            PaintLineArrows(c, false);
            break;
        case Power::Col:
            PaintLineArrows(c, true);
            break;
        case Power::Time:
            Glow(c, Circle({94, 94}, 20), 10, Hex(0x80e0ff, 0.6f), Blend::Add);
            PaintClock(c, {94, 94}, 22);
            break;
    }
    return c;
}

namespace {

Canvas PaintGem(int type) {
    Canvas c(kSize, kSize);
    GemCut cut = CutFor(type);
    PaintStone(c, cut, ColoursFor(type));
    GlossSpot g = GlossFor(type);
    // The palest stone gets a stronger gloss, since white shows less on it.
    PaintGloss(c, cut.outline, g.at, g.radius, type == 6 ? 0.5f : 0.42f);
    Sparkle(c, g.twinkle, 13, Rgba{1, 1, 1, 0.95f}, 0.0f);
    return c;
}

}  // namespace

// Each stone is painted once and then copied: the power variants, boosters and the home
// screen all reuse them, from several threads.
Canvas DrawGem(int type) {
    // One flag per type lets threads paint different stones at the same time, while threads
    // wanting the same stone wait for the first. The type indexes both arrays unchecked and must
    // be from 0 to kGemTypes - 1.
    static std::once_flag once[kGemTypes];
    static std::optional<Canvas> painted[kGemTypes];
    // If painting throws, the flag stays unset and the next caller tries again. Once this returns
    // normally the slot is filled, so it can be dereferenced without a check.
    std::call_once(once[type], [type] { painted[type] = PaintGem(type); });
    return *painted[type];
}

// Passes drawing functions rather than finished pictures. The names are built from the type
// number, so renumbering the types changes which stone each name shows.
void AddGemSprites(SpriteCatalog& catalog) {
    for (int t = 0; t < kGemTypes; ++t)
        catalog.Add("gem" + std::to_string(t), SpriteMeta::Board(), [t] { return DrawGem(t); });
    catalog.Add("gem_multi", SpriteMeta::Board(), DrawMultiGem);
    catalog.Add("gem_star", SpriteMeta::Board(), DrawStarGem);
    catalog.Add("power_bomb", SpriteMeta::Board(), [] { return DrawPowerOverlay(Power::Bomb); });
    catalog.Add("power_row", SpriteMeta::Board(), [] { return DrawPowerOverlay(Power::Row); });
    catalog.Add("power_col", SpriteMeta::Board(), [] { return DrawPowerOverlay(Power::Col); });
    catalog.Add("power_time", SpriteMeta::Board(), [] { return DrawPowerOverlay(Power::Time); });
    AddVariants(catalog, "gem_bomb", Power::Bomb);
    AddVariants(catalog, "gem_row", Power::Row);
    AddVariants(catalog, "gem_col", Power::Col);
    AddVariants(catalog, "gem_time", Power::Time);
}

}  // namespace artgen
