#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/render/BoundsPainter.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/render/PngFile.h"
#include "platform/render/SoftwareBlit.h"
#include "platform/scene/Scene.h"

namespace gt {
namespace {
constexpr int kSweepEvery = 60;  // frames between sweeps of textures whose image is gone
constexpr float kPi = 3.14159265358979323846f;
// SDL's software renderer turns and stretches pictures through ARGB8888 scratch surfaces
// whatever their layout, and blends those onto a target of the same layout with other
// rounding than onto any other: every own picture is drawn in it, so that screenshots and
// windows give the same pixels.
constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;
static_assert(Texture::kFormat == kPictureFormat, "textures are stored as they are drawn");

SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

bool Inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Pictures that together cover well under half of the box round them (a ring of slices):
// the item is damage only where they are.
bool Hollow(const std::vector<SDL_Rect>& pieces, const SDL_Rect& box) {
    if (pieces.size() < 2) return false;
    int64_t covered = 0;
    for (const SDL_Rect& p : pieces) covered += int64_t{p.w} * p.h;
    return 2 * covered < int64_t{box.w} * box.h;
}

// The damage tiles a rectangle inside the target touches, first to last in each direction.
struct TileSpan {
    int c0, c1, r0, r1;
};
TileSpan TilesOf(const SDL_Rect& in) {
    constexpr int k = DamageTracker::kTile;
    return {in.x / k, (in.x + in.w - 1) / k, in.y / k, (in.y + in.h - 1) / k};
}

// Copies rectangle `r` of one surface into the same place of another of its layout.
void CopyRect(const SDL_Surface& from, SDL_Surface& to, const SDL_Rect& r) {
    const auto bytes = static_cast<size_t>(r.w) * 4;
    const auto* src = static_cast<const uint8_t*>(from.pixels) +
                      static_cast<ptrdiff_t>(r.y) * from.pitch + r.x * 4;
    auto* dst = static_cast<uint8_t*>(to.pixels) + static_cast<ptrdiff_t>(r.y) * to.pitch + r.x * 4;
    for (int y = 0; y < r.h; ++y, src += from.pitch, dst += to.pitch) std::memcpy(dst, src, bytes);
}
}  // namespace

SdlRenderer::SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (r->OpenAccelerated()) return r;
    // SDL's software renderer would stretch and swap channels for every picture of every
    // frame; the own renderer draws them once into the window's own layout.
    r->path_ = Path::WindowSurface;
    r->ownBlits_ = r->ownTurns_ = true;
    r->ownsSurface_ = false;
    if (!r->BindWindowSurface()) {
        Log::Errorf("No surface for the window: %s", SDL_GetError());
        return r;
    }
    Log::Infof(
        "Renderer: own software renderer into the window surface (%s%s), paced by the "
        "frame clock, not by the display",
        SDL_GetPixelFormatName(r->windowSurface_->format->format),
        r->stage_ ? ", drawn in ARGB8888 and converted" : "");
    return r;
}

bool SdlRenderer::OpenAccelerated() {
    path_ = Path::Accelerated;
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    const bool accelerated = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                             (info.flags & SDL_RENDERER_ACCELERATED) &&
                             !(info.flags & SDL_RENDERER_SOFTWARE);
    if (!accelerated) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    Log::Infof("Renderer: %s, accelerated, %s", info.name,
               (info.flags & SDL_RENDERER_PRESENTVSYNC) ? "presenting with vsync"
                                                        : "paced by the frame clock");
    return true;
}

bool SdlRenderer::BindWindowSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) return false;
    if (s == windowSurface_ && renderer_) return true;
    return Bind(s);
}

bool SdlRenderer::Bind(SDL_Surface* target) {
    DropTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (stage_) SDL_FreeSurface(stage_);
    if (still_) SDL_FreeSurface(still_);
    renderer_ = nullptr, stage_ = nullptr, still_ = nullptr;
    windowSurface_ = target;
    surface_ = target;
    const Uint32 f = target->format->format;
    if ((f != SDL_PIXELFORMAT_RGB888 && f != kPictureFormat) || SDL_MUSTLOCK(target)) {
        stage_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, kPictureFormat);
        if (stage_) SDL_SetSurfaceBlendMode(stage_, SDL_BLENDMODE_NONE);  // presented as it is
        surface_ = stage_;
    }
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    shownValid_ = false;
    damage_.Invalidate();
    stillDamage_.Invalidate();
    return renderer_ != nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, Blits blits) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->ownBlits_ = blits == Blits::Own;
    r->ownTurns_ = blits != Blits::SdlOnly;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 kPictureFormat);
    if (r->surface_) r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_)
        Log::Errorf("No offscreen renderer %dx%d: %s", width, height, SDL_GetError());
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OnSurface(SDL_Surface* target) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->ownBlits_ = r->ownTurns_ = true;
    r->ownsSurface_ = false;
    r->path_ = Path::Surface;
    if (!r->Bind(target)) Log::Errorf("No renderer on the surface: %s", SDL_GetError());
    return r;
}

SdlRenderer::~SdlRenderer() {
    DropTextures();
    for (auto& [id, c] : converted_) SDL_FreeSurface(c.pixels);
    for (auto& [id, c] : premultiplied_) SDL_FreeSurface(c.pixels);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (stage_) SDL_FreeSurface(stage_);
    if (still_) SDL_FreeSurface(still_);
    if (surface_ && ownsSurface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::DropTextures() {
    for (auto& [id, c] : cache_) SDL_DestroyTexture(c.texture);
    cache_.clear();
}

Vec2 SdlRenderer::ToTarget(Vec2 s) const {
    return {target_.x + s.x * scale_, target_.y + target_.h - s.y * scale_};
}

uint64_t SdlRenderer::BaseHash() const {
    DrawHash h;
    h.Add(target_).Add(scale_);
    if (surface_) h.Add(surface_->w).Add(surface_->h);
    if (const Camera* cam = Camera::Main()) h.Add(cam->backgroundColor);
    return h.value;
}

uint64_t SdlRenderer::HashFrame() {
    const auto& items = list_.Items();
    itemHashes_.resize(items.size());
    DrawHash frame;
    frame.Add(BaseHash());
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        DrawHash h;
        h.Add(item.graphic).Add(item.ctx.toScreen).Add(item.ctx.rect).Add(item.ctx.tint);
        // The clip by its rectangle: an index means another clip once the UI changes.
        if (item.clip >= 0) h.Add(list_.Clips()[static_cast<size_t>(item.clip)]);
        if (item.mask >= 0) h.Add(list_.Masks()[static_cast<size_t>(item.mask)].hash);
        item.graphic->HashContent(h);
        itemHashes_[i] = h.value;
        frame.Add(h.value);
    }
    return frame.value;
}

void SdlRenderer::FitTarget() {
    if (window_) {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 &&
            (w != Screen::WindowWidth() || h != Screen::WindowHeight())) {
            Screen::SetWindowSize(w, h);
        }
        target_ = Screen::Viewport();
        scale_ = 1;
        return;
    }
    // The game view fitted into the surface, keeping its aspect.
    const float sw = static_cast<float>(std::max(1, Screen::Width()));
    const float sh = static_cast<float>(std::max(1, Screen::Height()));
    scale_ = std::min(static_cast<float>(surface_->w) / sw, static_cast<float>(surface_->h) / sh);
    const float w = std::round(sw * scale_), h = std::round(sh * scale_);
    target_ = {std::floor((static_cast<float>(surface_->w) - w) / 2),
               std::floor((static_cast<float>(surface_->h) - h) / 2), w, h};
}

bool SdlRenderer::BuildFrame(Scene& scene, uint64_t* hash) {
    // With nothing to draw into, nothing can be told about the screen.
    lastChanged_ = true;
    if (path_ == Path::WindowSurface && !BindWindowSurface()) return false;
    if (!renderer_) return false;
    FitTarget();
    list_.Build(scene);
    *hash = HashFrame();
    lastChanged_ = !(KeepsPicture() && shownValid_ && *hash == shownHash_);
    return true;
}

void SdlRenderer::Look(Scene& scene) {
    uint64_t hash = 0;
    BuildFrame(scene, &hash);
}

void SdlRenderer::Render(Scene& scene) {
    uint64_t hash = 0;
    if (!BuildFrame(scene, &hash)) return;
    if (KeepsPicture()) {
        // A still screen is not drawn again: an idle game costs next to nothing.
        if (!lastChanged_) {
            ++framesSkipped_;
            return;
        }
        shownHash_ = hash;
        shownValid_ = true;
    }
    ++framesDrawn_;
    if (Retained()) {
        DrawDamaged();
    } else {
        DrawFrame();
    }
    Present();
    Font::Trim();
    if (++frames_ % kSweepEvery == 0) SweepCache();
}

void SdlRenderer::DrawFrame() {
    SetClip(-1);
    const auto& items = list_.Items();
    size_t first = 0;
    if (ownBlits_) {
        first = layers_.Begin(BaseHash(), itemHashes_, *surface_);
        clearPending_ = first == 0;
    } else {
        Clear();
    }
    reach_.Restart(target_, scale_);
    for (size_t i = first; i < items.size(); ++i) {
        if (i == layers_.SavePoint()) SaveLayer();
        PaintItem(items[i], nullptr);
    }
    if (ownBlits_ && layers_.SavePoint() == items.size()) SaveLayer();
    ClearIfPending();  // a frame that drew nothing still shows the clear
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::DrawDamaged() {
    const auto& items = list_.Items();
    const auto& known = damage_.Match(BaseHash(), itemHashes_);
    auto& bounds = damage_.Bounds();
    BoundsPainter measure(target_, scale_);
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    for (size_t i = 0; i < items.size(); ++i) {
        if (known[i]) continue;
        const size_t textures = measure.Textures().size();
        measure.Reset();
        items[i].graphic->Paint(measure, items[i].ctx);
        bounds[i] = measure.Bounds();
        if (Hollow(measure.Pieces(), bounds[i])) damage_.SetPieces(i, measure.Pieces());
        // Nothing of a masked item lands outside its mask.
        if (items[i].mask >= 0) {
            const SDL_Rect box = MaskBox(items[i].mask);
            if (!SDL_IntersectRect(&bounds[i], &box, &bounds[i])) bounds[i] = {0, 0, 0, 0};
        }
        // Off the window (a panel waiting to slide in) nothing of it is drawn: its
        // pictures are decoded when it comes into view, not on the way to the first frame.
        if (!SDL_HasIntersection(&bounds[i], &whole)) measure.ForgetTexturesFrom(textures);
    }
    Texture::LoadAll(measure.Textures());

    // The still picture follows the items in it like the window follows all of them: what
    // changed there is drawn again into it, where it was and where it is.
    if (!still_ || still_->w != surface_->w || still_->h != surface_->h) {
        if (still_) SDL_FreeSurface(still_);
        still_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32,
                                                surface_->format->format);
        stillDamage_.Invalidate();
    }
    ChooseStill(bounds);
    if (!damage_.Matched()) stillDamage_.Invalidate();
    stillHashes_.clear();
    for (size_t i : stillIndex_) stillHashes_.push_back(itemHashes_[i]);
    stillDamage_.Match(BaseHash(), stillHashes_);
    for (size_t k = 0; k < stillIndex_.size(); ++k)
        stillDamage_.Bounds()[k] = bounds[stillIndex_[k]];
    stillRects_ = still_ ? stillDamage_.Damage(whole) : std::vector<SDL_Rect>{};
    // What the still layer's damage draws, the window's need not draw again.
    presentRects_ = damage_.Damage(whole, stillRects_);

    damageInexact_ = false;
    // Where the still layer changed, it is drawn anew, kept, and the other items follow.
    for (const SDL_Rect& r : stillRects_) DrawAnew(r, bounds);
    for (const SDL_Rect& r : presentRects_) {
        BeginRect(r, still_ != nullptr);
        PaintLayer(bounds, false);  // without a still picture, every item is outside it
    }
    presentRects_.insert(presentRects_.end(), stillRects_.begin(), stillRects_.end());
    if (damageInexact_) {
        // SDL cuts a stretched picture at the clip before stretching it: where the damage
        // cut one that its own clip did not, the frame is drawn again in full.
        presentRects_.assign(1, whole);
        DrawAnew(whole, bounds);
    }
    ClearIfPending();
    damage_.Validate();
    if (still_) stillDamage_.Validate();
    damageRect_ = whole;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::ChooseStill(const std::vector<SDL_Rect>& bounds) {
    // An item may be in the layer only if nothing outside it lies under it: then every
    // pixel is the layer's items in their order, topped by the others in theirs, and a
    // copy of the layer plus the others draws what the whole list draws. Whether an item
    // lies under another is told by their boxes. An item joins once it has stood still
    // for kStillAfter drawn frames and nothing outside the layer lies under it; it stays
    // while it does not change and nothing outside comes under it. One that had to leave
    // waits as long again before it comes back, so a neighbour that a wobbling picture
    // touches now and then costs the layer two redraws of its box per wait, not one a
    // frame (a one-off change costs two as well: when it leaves and when it comes back).
    const size_t n = bounds.size();
    const std::vector<int>& last = damage_.LastIndex();
    inStill_.swap(lastInStill_);
    steady_.swap(lastSteady_);
    inStill_.assign(n, 0);
    steady_.assign(n, 0);
    stillIndex_.clear();
    moving_.clear();
    movingColumns_ = (surface_->w + DamageTracker::kTile - 1) / DamageTracker::kTile;
    movingRows_ = (surface_->h + DamageTracker::kTile - 1) / DamageTracker::kTile;
    movingTiles_.assign(static_cast<size_t>(movingColumns_) * static_cast<size_t>(movingRows_), 0);
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    for (size_t i = 0; i < n; ++i) {
        const int was = last[i];
        const bool known = was >= 0 && static_cast<size_t>(was) < lastSteady_.size();
        steady_[i] = known ? std::min(lastSteady_[static_cast<size_t>(was)] + 1, kStillAfter) : 0;
        const bool wasStill = known && lastInStill_[static_cast<size_t>(was)];
        SDL_Rect in;  // nothing of an item lands outside the target
        const bool onTarget = SDL_IntersectRect(&bounds[i], &whole, &in);
        if (useStill_ && still_ && (wasStill || steady_[i] >= kStillAfter) &&
            !(onTarget && UnderMoving(in))) {
            inStill_[i] = 1;
            stillIndex_.push_back(i);
            continue;
        }
        if (wasStill) steady_[i] = 0;
        if (!onTarget) continue;
        // A ring (the glow round the board while it fades) lies only where its pieces are:
        // what it frames stays in the layer.
        const std::span<const SDL_Rect> pieces = damage_.PiecesOf(i);
        if (pieces.empty()) AddMoving(in);
        for (const SDL_Rect& p : pieces) {
            SDL_Rect part;
            if (SDL_IntersectRect(&p, &in, &part)) AddMoving(part);
        }
    }
}

void SdlRenderer::AddMoving(const SDL_Rect& in) {
    moving_.push_back(in);
    const TileSpan t = TilesOf(in);
    for (int r = t.r0; r <= t.r1; ++r)
        std::fill_n(movingTiles_.begin() + r * movingColumns_ + t.c0, t.c1 - t.c0 + 1, uint8_t{1});
}

bool SdlRenderer::UnderMoving(const SDL_Rect& in) const {
    if (moving_.empty()) return false;
    const TileSpan t = TilesOf(in);
    bool touched = false;
    for (int r = t.r0; r <= t.r1 && !touched; ++r) {
        const auto row = movingTiles_.begin() + r * movingColumns_;
        touched = std::any_of(row + t.c0, row + t.c1 + 1, [](uint8_t v) { return v != 0; });
    }
    if (!touched) return false;
    return std::any_of(moving_.begin(), moving_.end(),
                       [&](const SDL_Rect& m) { return SDL_HasIntersection(&m, &in); });
}

void SdlRenderer::BeginRect(const SDL_Rect& r, bool fromStill) {
    ClearIfPending();  // the last rectangle's, when nothing was drawn in it
    damageRect_ = r;
    SetClip(-1);
    if (!fromStill) {
        clearPending_ = true;
        return;
    }
    SDL_RenderFlush(renderer_);
    CopyRect(*still_, *surface_, r);
}

void SdlRenderer::DrawAnew(const SDL_Rect& r, const std::vector<SDL_Rect>& bounds) {
    BeginRect(r, false);
    PaintLayer(bounds, true);
    KeepStill(r);
    PaintLayer(bounds, false);
}

void SdlRenderer::PaintLayer(const std::vector<SDL_Rect>& bounds, bool still) {
    const auto& items = list_.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if ((inStill_[i] != 0) != still) continue;
        if (!SDL_HasIntersection(&bounds[i], &damageRect_)) continue;
        PaintItem(items[i], &bounds[i]);
    }
}

void SdlRenderer::KeepStill(const SDL_Rect& r) {
    ClearIfPending();
    SDL_RenderFlush(renderer_);
    if (still_) CopyRect(*surface_, *still_, r);
}

void SdlRenderer::Present() {
    if (path_ == Path::Accelerated) {
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_RenderFlush(renderer_);
    if (!Retained()) return;
    for (SDL_Rect r : presentRects_) {
        if (stage_) SDL_BlitSurface(stage_, &r, windowSurface_, &r);
    }
    if (path_ == Path::WindowSurface && !presentRects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, presentRects_.data(),
                                     static_cast<int>(presentRects_.size()));
}

void SdlRenderer::Clear() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (const Camera* cam = Camera::Main()) {
        const SDL_Color bg = ToSdl(cam->backgroundColor.WithAlpha(1));
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
        const SDL_FRect view{target_.x, target_.y, target_.w, target_.h};
        SDL_RenderFillRectF(renderer_, &view);
    }
    SetClip(currentClip_, currentPiece_);
}

void SdlRenderer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    if (Retained()) {
        ClearDamage();
    } else {
        Clear();
    }
}

void SdlRenderer::ClearDamage() {
    SDL_RenderFlush(renderer_);  // SDL's own draws land first
    const SDL_Rect r = damageRect_;
    SDL_Rect view{0, 0, 0, 0};
    Uint32 inside = 0;
    if (const Camera* cam = Camera::Main()) {
        // Cut to whole pixels as SDL's software renderer cuts a filled rectangle.
        const SDL_Rect v{static_cast<int>(target_.x), static_cast<int>(target_.y),
                         std::max(1, static_cast<int>(target_.w)),
                         std::max(1, static_cast<int>(target_.h))};
        if (!SDL_IntersectRect(&v, &r, &view)) view = {0, 0, 0, 0};
        const SDL_Color bg = ToSdl(cam->backgroundColor.WithAlpha(1));
        inside = SDL_MapRGBA(surface_->format, bg.r, bg.g, bg.b, 255);
    }
    const Uint32 outside = SDL_MapRGBA(surface_->format, 0, 0, 0, 255);
    auto* row =
        static_cast<uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(r.y) * surface_->pitch;
    for (int y = r.y; y < r.y + r.h; ++y, row += surface_->pitch) {
        auto* px = reinterpret_cast<Uint32*>(row);
        if (y < view.y || y >= view.y + view.h || view.w == 0) {
            std::fill(px + r.x, px + r.x + r.w, outside);
            continue;
        }
        std::fill(px + r.x, px + view.x, outside);
        std::fill(px + view.x, px + view.x + view.w, inside);
        std::fill(px + view.x + view.w, px + r.x + r.w, outside);
    }
}

void SdlRenderer::SaveLayer() {
    ClearIfPending();
    SDL_RenderFlush(renderer_);
    layers_.Save(*surface_);
}

SDL_Rect SdlRenderer::TargetRect(const MaskEdges& e) const {
    // Each edge rounded on its own: rectangles that meet in screen points meet in pixels.
    const Vec2 topLeft = ToTarget({e.x0, e.y1});
    const Vec2 bottomRight = ToTarget({e.x1, e.y0});
    const int x0 = static_cast<int>(std::lround(topLeft.x)),
              y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x)),
              y1 = static_cast<int>(std::lround(bottomRight.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect SdlRenderer::MaskBox(int mask) const {
    const DrawMask& m = list_.Masks()[static_cast<size_t>(mask)];
    return m.count > 0 ? TargetRect(m.bounds) : SDL_Rect{0, 0, 0, 0};
}

void SdlRenderer::PaintItem(const DrawItem& item, const SDL_Rect* box) {
    if (item.mask < 0) {
        if (item.clip != currentClip_) SetClip(item.clip);
        item.graphic->Paint(*this, item.ctx);
        return;
    }
    // Drawn once inside each piece of its mask that it reaches; the pieces do not overlap,
    // so no pixel is blended twice.
    const DrawMask& m = list_.Masks()[static_cast<size_t>(item.mask)];
    SDL_Rect reach{0, 0, 0, 0};
    if (box) {
        reach = *box;
    } else if (m.count > 1) {
        reach_.Reset();
        item.graphic->Paint(reach_, item.ctx);
        reach = reach_.Bounds();
    }
    exactClip_ = true;
    for (size_t k = m.first; k < m.first + m.count; ++k) {
        const MaskEdges& piece = list_.MaskPieces()[k];
        if (box || m.count > 1) {
            const SDL_Rect p = TargetRect(piece);
            if (!SDL_HasIntersection(&p, &reach)) continue;
        }
        SetClip(item.clip, &piece);
        if (clipW_ <= 0 || clipH_ <= 0) continue;
        item.graphic->Paint(*this, item.ctx);
    }
    exactClip_ = false;
    currentClip_ = kClipUnknown;
    currentPiece_ = nullptr;
}

void SdlRenderer::SetClip(int clip, const MaskEdges* piece) {
    currentClip_ = clip;
    currentPiece_ = piece;
    const SDL_Rect whole{0, 0, surface_ ? surface_->w : 0, surface_ ? surface_->h : 0};
    const bool damage = Retained() && !SDL_RectEquals(&damageRect_, &whole);
    SDL_Rect r = whole;
    if (clip >= 0) {
        const Rect& c = list_.Clips()[static_cast<size_t>(clip)];
        r = TargetRect({c.x, c.y, c.x + c.w, c.y + c.h});
    }
    if (piece) {
        const SDL_Rect p = TargetRect(*piece);
        if (!SDL_IntersectRect(&r, &p, &r)) r = {0, 0, 0, 0};
    }
    // Where SDL's software renderer clips the item itself: its rectangle inside the surface.
    if (!SDL_IntersectRect(&r, &whole, &itemClip_)) itemClip_ = {0, 0, 0, 0};
    SDL_Rect in = itemClip_;
    if (damage && !SDL_IntersectRect(&itemClip_, &damageRect_, &in)) in = {0, 0, 0, 0};
    clipX_ = in.x, clipY_ = in.y, clipW_ = in.w, clipH_ = in.h;
    if (clip < 0 && !piece && !damage) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip would switch clipping off in SDL; a one-pixel sliver off the view
    // hides everything instead.
    SDL_Rect sdl = damage ? in : r;
    if (sdl.w == 0 || sdl.h == 0) sdl = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

namespace {
bool IsOpaque(const SDL_Surface* s) {
    if (s->format->format != kPictureFormat || SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}
}  // namespace

SdlRenderer::Cached& SdlRenderer::Entry(const std::shared_ptr<Texture>& texture, int level) {
    const uint64_t key = (texture->Id() << 5) | static_cast<uint64_t>(level);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    SDL_Surface* pixels = texture->Level(level);
    return cache_.emplace(key, Cached{texture, nullptr, pixels && IsOpaque(pixels), false})
        .first->second;
}

SDL_Texture* SdlRenderer::Upload(const std::shared_ptr<Texture>& texture, int level) {
    Cached& entry = Entry(texture, level);
    // A failed upload is remembered too, so it is not retried (and logged) every frame.
    if (entry.uploaded) return entry.texture;
    entry.uploaded = true;
    SDL_Surface* pixels = LevelPixels(texture, level);
    SDL_Texture* t = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, entry.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else if (pixels) {
        Log::Errorf("Texture %s could not be uploaded: %s", texture->Path().c_str(),
                    SDL_GetError());
    }
    entry.texture = t;
    return t;
}

SDL_Surface* SdlRenderer::LevelPixels(const std::shared_ptr<Texture>& texture, int level) {
    SDL_Surface* pixels = texture->Level(level);
    if (!pixels || pixels->format->format == kPictureFormat) return pixels;
    const uint64_t key = (texture->Id() << 5) | static_cast<uint64_t>(level);
    if (auto it = converted_.find(key); it != converted_.end()) return it->second.pixels;
    // Reordering the channels once here spares SDL doing it for every pixel of every draw.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(pixels, kPictureFormat, 0);
    converted_.emplace(key, Converted{texture, copy});
    return copy;
}

void SdlRenderer::SweepCache() {
    if (surface_) stretched_.SetBudget(StretchCache::BudgetFor(surface_->w, surface_->h));
    stretched_.Sweep(frames_);
    for (auto* converted : {&converted_, &premultiplied_}) {
        std::erase_if(*converted, [](auto& entry) {
            if (!entry.second.owner.expired()) return false;
            SDL_FreeSurface(entry.second.pixels);
            return true;
        });
    }
    std::erase_if(cache_, [this](auto& entry) {
        if (!entry.second.owner.expired()) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

void SdlRenderer::DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                            const Transform2D& t, Color tint) {
    if (!texture || tint.a <= 0 || src.w <= 0 || src.h <= 0 || local.w == 0 || local.h == 0) return;
    {
        // Draw only the part of `src` that has visible pixels, over the matching part of `local`.
        // Found where the pixels are decoded, and known after the full size is let go.
        const Rect& c = texture->ContentBounds();
        const float cx0 = std::max(src.x, c.x), cy0 = std::max(src.y, c.y);
        const float cx1 = std::min(src.x + src.w, c.x + c.w),
                    cy1 = std::min(src.y + src.h, c.y + c.h);
        if (cx1 <= cx0 || cy1 <= cy0) return;
        if (cx0 > src.x || cy0 > src.y || cx1 < src.x + src.w || cy1 < src.y + src.h) {
            const float fx0 = (cx0 - src.x) / src.w, fx1 = (cx1 - src.x) / src.w;
            const float fyTop = (cy0 - src.y) / src.h, fyBottom = (cy1 - src.y) / src.h;
            const float top = local.y + local.h * (1 - fyTop),
                        bottom = local.y + local.h * (1 - fyBottom);
            local = {local.x + fx0 * local.w, bottom, (fx1 - fx0) * local.w, top - bottom};
            src = {cx0, cy0, cx1 - cx0, cy1 - cy0};
        }
    }
    // The transform as rotation × scale (no shear). With a mirror, the decomposition
    // with the smaller turn is taken, so a flipped sprite is a plain flip, not a 180°
    // turn plus a flip.
    const float det = t.a * t.d - t.b * t.c;
    float sx = std::hypot(t.a, t.b);
    if (sx < 1e-6f || std::fabs(det) < 1e-9f) return;
    float angle = std::atan2(t.b, t.a);
    if (det < 0 && std::fabs(angle) > kPi / 2) {
        sx = -sx;
        angle = std::atan2(-t.b, -t.a);
    }
    const float sy = det / sx;
    const float k = scale_;
    const float xa = local.x * sx * k, xb = (local.x + local.w) * sx * k;
    const float ya = local.y * sy * k, yb = (local.y + local.h) * sy * k;
    const float left = std::min(xa, xb), top = -std::max(ya, yb);
    const float w = std::fabs(xb - xa), h = std::fabs(yb - ya);
    const Vec2 origin = ToTarget({t.tx, t.ty});
    SDL_FRect dst{origin.x + left, origin.y + top, w, h};

    const float texelScale = slicedUnitsPerTexel_ > 0
                                 ? slicedUnitsPerTexel_ * std::min(std::fabs(sx), std::fabs(sy)) * k
                                 : std::min(w / src.w, h / src.h);
    const int level = Texture::LevelFor(texelScale, texture->LevelCount());
    const float f = 1.f / static_cast<float>(1 << level);
    const int x0 = static_cast<int>(std::lround(src.x * f)),
              y0 = static_cast<int>(std::lround(src.y * f));
    const int x1 = static_cast<int>(std::lround((src.x + src.w) * f));
    const int y1 = static_cast<int>(std::lround((src.y + src.h) * f));
    const SDL_Rect s{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};

    const SDL_Color c = ToSdl(tint);
    const bool opaque = Entry(texture, level).opaque;
    const double degrees = -static_cast<double>(angle) * 180.0 / kPi;
    int flip = SDL_FLIP_NONE;
    if (sx < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (sy < 0) flip |= SDL_FLIP_VERTICAL;
    if (std::fabs(degrees) < 0.01 && flip == SDL_FLIP_NONE) {
        // Drawn texel for pixel (text, UI art at its size): land on whole pixels, so
        // the linear filter does not soften it.
        if (std::fabs(w - static_cast<float>(s.w)) < 0.01f &&
            std::fabs(h - static_cast<float>(s.h)) < 0.01f) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        } else {
            // Edges on whole pixels, each rounded on its own: pictures that meet at an
            // edge (the nine pieces of a sliced panel under a fractional scale) then meet
            // without a gap or an overlap, where cutting the corner and the size down one
            // by one would open a seam of a pixel between them.
            const float x1 = std::round(dst.x + dst.w), y1 = std::round(dst.y + dst.h);
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            dst.w = x1 - dst.x;
            dst.h = y1 - dst.y;
            if (dst.w <= 0 || dst.h <= 0) return;
        }
        if (ownBlits_ && OwnCopy(texture, level, s, dst, c, opaque)) return;
        if (exactClip_ && path_ != Path::Accelerated &&
            SdlStretchedThenCut(texture, level, s, dst, c, opaque))
            return;
        // Only what SDL draws is uploaded to it: the own blits read the texture's pixels.
        SDL_Texture* tex = Upload(texture, level);
        if (!tex) return;
        ClearIfPending();
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        if (opaque)
            SDL_SetTextureBlendMode(tex, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, tex, &s, &dst);
        return;
    }
    // A plain mirror is the stretched copy read backwards; a turn is resampled.
    if (std::fabs(degrees) < 0.01) {
        if (ownTurns_ &&
            OwnCopy(texture, level, s, dst, c, opaque, (flip & SDL_FLIP_HORIZONTAL) != 0,
                    (flip & SDL_FLIP_VERTICAL) != 0))
            return;
    } else if (ownTurns_ && OwnTurned(texture, level, s, src, local, t, c)) {
        return;
    }
    SDL_Texture* tex = Upload(texture, level);
    if (!tex) return;
    ClearIfPending();
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Turned or mirrored, even an opaque picture leaves corners that must stay see-through.
    if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const SDL_FPoint centre{-left, -top};
    SDL_RenderCopyExF(renderer_, tex, &s, &dst, degrees, &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

bool SdlRenderer::OwnTurned(const std::shared_ptr<Texture>& texture, int level, const SDL_Rect& s,
                            Rect src, Rect local, const Transform2D& t, const SDL_Color& c) {
    SDL_Surface* straight = LevelPixels(texture, level);
    if (!straight || !SoftwareBlit::Handles(*straight, *surface_)) return false;
    const uint64_t key = (texture->Id() << 5) | static_cast<uint64_t>(level);
    auto it = premultiplied_.find(key);
    if (it == premultiplied_.end())
        it = premultiplied_.emplace(key, Converted{texture, SoftwareBlit::Premultiplied(*straight)})
                 .first;
    SDL_Surface* pixels = it->second.pixels;
    if (!pixels) return false;
    // Level texels to target pixels: texel to the local rectangle (v down, y up), local
    // to screen points by `t`, screen points to target pixels.
    const double f = 1.0 / static_cast<double>(1 << level), k = scale_;
    const double pu = local.w / (src.w * f), p0 = local.x - src.x * local.w / src.w;
    const double qv = -local.h / (src.h * f), q0 = local.y + local.h + src.y * local.h / src.h;
    SoftwareBlit::Affine m;
    m.a = k * t.a * pu, m.b = k * t.c * qv, m.c = target_.x + k * (t.a * p0 + t.c * q0 + t.tx);
    m.d = -k * t.b * pu, m.e = -k * t.d * qv;
    m.f = target_.y + target_.h - k * (t.b * p0 + t.d * q0 + t.ty);
    ClearIfPending();
    SDL_RenderFlush(renderer_);  // SDL's own draws land first
    const SDL_Rect clip{clipX_, clipY_, clipW_, clipH_};
    SoftwareBlit::DrawMapped(*pixels, s, *surface_, m, clip, {c.r, c.g, c.b, c.a, true});
    return true;
}

bool SdlRenderer::SdlStretchedThenCut(const std::shared_ptr<Texture>& texture, int level,
                                      const SDL_Rect& s, const SDL_FRect& dst, const SDL_Color& c,
                                      bool opaque) {
    // What SDL's software renderer does with a stretched picture that crosses the surface's
    // edge, done here for one that a mask cuts: stretched whole by SDL into a scratch
    // surface, then blitted by SDL inside the clip. The own blits are held to this.
    SDL_Surface* pixels = LevelPixels(texture, level);
    if (!pixels) return false;
    const SDL_Rect bounds{0, 0, pixels->w, pixels->h};
    SDL_Rect from{};
    if (!SDL_IntersectRect(&s, &bounds, &from)) return true;
    const SDL_FRect view{0, 0, static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    if (to.w == from.w && to.h == from.h) return false;  // a plain copy, exact under any clip
    if (to.w <= 0 || to.h <= 0) return true;
    SDL_Surface* scratch = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, kPictureFormat);
    if (!scratch) return false;
    const bool ok = SDL_SoftStretchLinear(pixels, &from, scratch, nullptr) == 0;
    if (ok) {
        ClearIfPending();
        SDL_RenderFlush(renderer_);  // SDL's own draws land first
        SDL_SetSurfaceColorMod(scratch, c.r, c.g, c.b);
        SDL_SetSurfaceAlphaMod(scratch, c.a);
        SDL_SetSurfaceBlendMode(scratch,
                                opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect kept{};
        SDL_GetClipRect(surface_, &kept);
        const SDL_Rect clip{clipX_, clipY_, clipW_, clipH_};
        SDL_SetClipRect(surface_, &clip);
        SDL_BlitSurface(scratch, nullptr, surface_, &to);
        SDL_SetClipRect(surface_, &kept);
    }
    SDL_FreeSurface(scratch);
    return ok;
}

bool SdlRenderer::OwnCopy(const std::shared_ptr<Texture>& texture, int level, const SDL_Rect& s,
                          const SDL_FRect& dst, const SDL_Color& c, bool opaque, bool mirrorX,
                          bool mirrorY) {
    SDL_Surface* pixels = LevelPixels(texture, level);
    if (!pixels || !SoftwareBlit::Handles(*pixels, *surface_)) return false;
    // What SDL_RenderCopyF does first: the source rectangle cut to the texture, and
    // nothing drawn when the destination misses the view.
    const SDL_Rect bounds{0, 0, pixels->w, pixels->h};
    SDL_Rect from{};
    if (!SDL_IntersectRect(&s, &bounds, &from)) return true;
    const SDL_FRect view{0, 0, static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
    if (!SDL_HasIntersectionF(&dst, &view)) return true;
    // The software renderer truncates each of the four numbers on its own.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                      static_cast<int>(dst.h)};
    const BlitStyle style{c.r, c.g, c.b, c.a, !(opaque && c.a == 255)};
    const SDL_Rect clip{clipX_, clipY_, clipW_, clipH_};
    const SDL_Surface* src = pixels;
    if (to.w != from.w || to.h != from.h) {
        if (to.w <= 0 || to.h <= 0) return false;
        // A stretched picture inside the surface that the clip cuts is cut before SDL
        // stretches it, which moves its filter taps: that case stays with SDL.
        const bool offSurface =
            to.x < 0 || to.y < 0 || to.x + to.w > surface_->w || to.y + to.h > surface_->h;
        const bool inClip = Inside(to, itemClip_);
        // A mirrored one is stretched whole and then cut, which the cache reproduces, and
        // so is one under a mask, which never changes the pixels it lets through.
        if (!offSurface && !inClip && !mirrorX && !mirrorY && !exactClip_) {
            if (Retained() && !Inside(to, damageRect_)) damageInexact_ = true;
            return false;
        }
        src = stretched_.Get(texture, level, *pixels, from, to.w, to.h, frames_);
        if (!src) return false;
        from = {0, 0, to.w, to.h};
    }
    if (clearPending_) {
        // A picture that replaces every pixel being drawn (the surface, or the damage
        // rectangle) makes the clear needless.
        const SDL_Rect area = Retained() ? damageRect_ : SDL_Rect{0, 0, surface_->w, surface_->h};
        const bool covers = !style.blend && SDL_RectEquals(&clip, &area) && to.x <= area.x &&
                            to.y <= area.y && to.x + from.w >= area.x + area.w &&
                            to.y + from.h >= area.y + area.h;
        if (covers) {
            clearPending_ = false;
        } else {
            ClearIfPending();
        }
    }
    SDL_RenderFlush(renderer_);  // SDL's own draws land first
    SoftwareBlit::Draw(*src, from, *surface_, {to.x, to.y}, clip, style, mirrorX, mirrorY);
    return true;
}

void SdlRenderer::DrawPolygon(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                              const Vec2* points, int count, const Transform2D& t, Color tint) {
    if (!texture || count < 3 || tint.a <= 0 || local.w == 0 || local.h == 0) return;
    SDL_Texture* tex = Upload(texture, 0);
    if (!tex) return;
    const float tw = static_cast<float>(std::max(1, texture->Width()));
    const float th = static_cast<float>(std::max(1, texture->Height()));
    const SDL_Color c = ToSdl(tint);
    auto vertex = [&](Vec2 p) {
        const Vec3 s = t.Apply(Vec3(p));
        const Vec2 at = ToTarget(s.xy());
        const float u = (src.x + (p.x - local.x) / local.w * src.w) / tw;
        const float v = (src.y + (1 - (p.y - local.y) / local.h) * src.h) / th;
        return SDL_Vertex{{at.x, at.y}, c, {u, v}};
    };
    vertices_.clear();
    for (int i = 1; i + 1 < count; ++i) {
        vertices_.push_back(vertex(points[0]));
        vertices_.push_back(vertex(points[i]));
        vertices_.push_back(vertex(points[i + 1]));
    }
    ClearIfPending();
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

bool SdlRenderer::SavePng(const std::string& path) {
    if (!renderer_) return false;
    if (window_) {
        // What a window shows cannot be read back reliably after it was presented, so
        // the picture is drawn again offscreen at the game view's size.
        Scene* scene = Scene::Current();
        if (!scene) return false;
        auto offscreen = Offscreen(Screen::Width(), Screen::Height());
        offscreen->Render(*scene);
        return offscreen->SavePng(path);
    }
    SDL_RenderFlush(renderer_);
    std::string why;
    if (!PngFile::Save(*surface_, path, &why)) {
        Log::Errorf("Screenshot %s could not be written: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace gt
