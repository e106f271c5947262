// Sharing on screen: the green round share control (the share glyph goes over it like
// every icon), and the notice that says what the desktop did instead of a share sheet:
// its dark pill, the tick of "Copied" and the picture badge of a saved file.
#include "Look.h"
#include "Paint.h"
#include "Shapes.h"
#include "Sprites.h"

namespace artgen {
namespace {

const Rgba kShadow = Hex(0x05041a, 0.5f);

// The round button of the other controls in the leaf green of the pill buttons, so the
// invitation stands apart from the game's own switches.
Canvas DrawShareButton() {
    Canvas c(128, 128);
    Sdf face = Circle({64, 62}, 56);
    SoftShadow(c, face, {0, 4}, 4, kShadow);
    Fill(c, Offset(face, 2), Hex(0x140a30, 0.75f));
    GlossyBody(c, face, 6, 118,
               GlossStyle{Hex(0xa8ff78), Hex(0x1fa82a), Hex(0x0a4a14), 2.5f, 9, 0.55f, 0.48f, 7});
    Sparkle(c, {36, 30}, 9, Hex(0xffffff, 0.8f));
    return c;
}

// A dark translucent pill with a cyan rim and a soft top gloss; nine-sliced, 44 px caps.
Canvas DrawNoticePill() {
    Canvas c(192, 96);
    Sdf pill = Box({96, 47}, {90, 41}, 41);
    SoftShadow(c, pill, {0, 4}, 5, kShadow);
    Fill(c, pill, Hex(0x4fd8ff, 0.85f));
    Sdf inner = Offset(pill, -2.5f);
    Fill(
        c, inner,
        [&](V2 p) {
            Rgba col = Mix(Hex(0x18206a, 0.94f), Hex(0x080b2a, 0.94f), Clamp01((p.y - 6) / 82));
            float gloss = (1 - SmoothStep(8, 40, p.y)) * SmoothStep(1, 6, -inner(p)) * 0.16f;
            return AddLight(col, Rgba{1, 1, 1, 1}, gloss);
        },
        Blend::Over, 2);
    return c;
}

// A glossy round badge in the given colours, the picture's backing.
void PaintBadge(Canvas& c, Rgba top, Rgba bottom, Rgba edge) {
    Sdf disc = Circle({48, 47}, 40);
    SoftShadow(c, disc, {0, 3}, 3, kShadow);
    GlossyBody(c, disc, 7, 87, GlossStyle{top, bottom, edge, 2.5f, 6, 0.5f, 0.45f});
}

void PaintWhite(Canvas& c, const Sdf& glyph, float y0, float y1) {
    Fill(c, Offset(glyph, 2.5f), Hex(0x0a3a14, 0.85f));
    GlossyBody(c, glyph, y0, y1,
               GlossStyle{Hex(0xffffff), Hex(0xdcefe0), Hex(0x0a3a14), 0, 3, 0.25f, 0.5f});
}

// "Copied": a white tick on a green badge.
Canvas DrawCopiedIcon() {
    Canvas c(96, 96);
    PaintBadge(c, Hex(0x9dff6a), Hex(0x1fa82a), Hex(0x0a4a14));
    PaintWhite(c, Polyline({{28, 49}, {42, 63}, {68, 33}}, 6.5f), 26, 70);
    return c;
}

// "Saved": a little framed picture (hills and a sun) on a blue badge.
Canvas DrawSavedIcon() {
    Canvas c(96, 96);
    PaintBadge(c, Hex(0x7ae0ff), Hex(0x1c62e0), Hex(0x0a2066));
    Sdf frame = Box({48, 48}, {24, 19}, 4);
    Fill(c, Offset(frame, 2.5f), Hex(0x0a2066, 0.85f));
    GlossyBody(c, frame, 29, 67,
               GlossStyle{Hex(0xffffff), Hex(0xd2e2ff), Hex(0x0a2066), 0, 3, 0.25f, 0.5f});
    Sdf view = Box({48, 48}, {19, 14}, 2);
    Fill(c, view, [](V2 p) { return Mix(Hex(0x9ae8ff), Hex(0x4aa8f0), Clamp01((p.y - 34) / 28)); });
    Sdf hills = Intersect(view, Union(Circle({40, 72}, 18), Circle({62, 76}, 16)));
    Fill(c, hills, Hex(0x2aa84a));
    Fill(c, Circle({58, 41}, 4.5f), Hex(0xffd84a));
    return c;
}

}  // namespace

void AddShareSprites(SpriteCatalog& catalog) {
    const SpriteMeta ui = SpriteMeta::Screen();
    catalog.Add("button_share", ui, DrawShareButton);
    catalog.Add("notice_toast", ui.Border(44, 44, 44, 44), DrawNoticePill);
    catalog.Add("icon_copied", ui, DrawCopiedIcon);
    catalog.Add("icon_saved", ui, DrawSavedIcon);
}

}  // namespace artgen
