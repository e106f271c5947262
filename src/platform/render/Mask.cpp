#include "platform/render/Mask.h"

#include <algorithm>
#include <utility>

#include "platform/scene/SceneObject.h"

namespace gt {

void Mask::SetRects(const std::vector<Rect>& rects) {
    std::vector<MaskEdges> edges;
    edges.reserve(rects.size());
    for (const Rect& r : rects) edges.push_back({r.x, r.y, r.x + r.w, r.y + r.h});
    SetRects(edges);
}

void Mask::SetRects(const std::vector<MaskEdges>& rects) {
    pieces_ = Disjoint(rects);
    Changed();
}

void Mask::SetUnmasks(bool on) {
    if (unmasks_ == on) return;
    unmasks_ = on;
    Changed();
}

void Mask::Changed() {
    if (HasOwner()) Owner().NoteChange();
}

std::vector<MaskEdges> Mask::Disjoint(const std::vector<MaskEdges>& rects) {
    // Cut the plane into bands at every bottom and top edge; in each band the rectangles
    // that span it give runs along x. A run that continues one of the band below, edge for
    // edge, grows that piece instead of starting one. Every edge of a piece is an edge of
    // an input rectangle, so pieces that meet share the very same coordinate and, mapped
    // and rounded to pixels alike, meet without a gap or an overlap.
    std::vector<MaskEdges> in;
    std::vector<float> ys;
    for (const MaskEdges& e : rects) {
        if (e.Empty()) continue;
        in.push_back(e);
        ys.push_back(e.y0);
        ys.push_back(e.y1);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<MaskEdges> pieces;
    std::vector<size_t> open, nextOpen;  // pieces whose top is the current band's bottom
    std::vector<std::pair<float, float>> spans;
    for (size_t band = 0; band + 1 < ys.size(); ++band) {
        const float y0 = ys[band], y1 = ys[band + 1];
        spans.clear();
        for (const MaskEdges& e : in) {
            if (e.y0 <= y0 && e.y1 >= y1) spans.emplace_back(e.x0, e.x1);
        }
        std::sort(spans.begin(), spans.end());
        nextOpen.clear();
        for (size_t i = 0; i < spans.size();) {
            const float x0 = spans[i].first;
            float x1 = spans[i].second;
            for (++i; i < spans.size() && spans[i].first <= x1; ++i)
                x1 = std::max(x1, spans[i].second);
            const auto below = std::find_if(open.begin(), open.end(), [&](size_t p) {
                return pieces[p].x0 == x0 && pieces[p].x1 == x1;
            });
            if (below != open.end()) {
                pieces[*below].y1 = y1;
                nextOpen.push_back(*below);
            } else {
                pieces.push_back({x0, y0, x1, y1});
                nextOpen.push_back(pieces.size() - 1);
            }
        }
        open.swap(nextOpen);
    }
    return pieces;
}

}  // namespace gt
