#pragma once
// Draws a frame into a window (letterboxed: black bars, the game in Screen::Viewport()) or
// offscreen into an ARGB8888 surface (screenshots, the frame benchmark; needs no display and
// no SDL video). A window with an accelerated SDL renderer draws through it; without one
// (a software-only display, or as a fallback anywhere) the window draws like the offscreen
// renderer, with the own blits, straight into the window surface in that surface's pixel
// layout, and presents it. Sprites are filtered linearly and blended with straight alpha;
// a sprite drawn well below its size samples a smaller level of its texture. Textures are
// uploaded on first use and kept per Texture::Id() until the Texture is gone. With the
// own blits, unturned pictures skip SDL's per-draw work (see Blits) and give the same
// pixels, bit for bit, whatever the surface's channel order.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/BoundsPainter.h"
#include "platform/render/DamageTracker.h"
#include "platform/render/DrawList.h"
#include "platform/render/LayerCache.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/StretchCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_FRect;
struct SDL_Rect;

namespace gt {

class SdlRenderer : public Renderer, private Painter {
public:
    // How an offscreen renderer puts pictures on its surface.
    enum class Blits {
        // Pictures through SoftwareBlit, each stretched size made once (StretchCache),
        // mirrored ones read backwards, turned ones resampled (DrawMapped), and leading
        // draw items that did not change restored from the last frame (LayerCache);
        // polygons through SDL.
        Own,
        // Everything but turned and mirrored pictures through SDL's software renderer: the
        // reference Own is held to pixel for pixel. Those are drawn as Own draws them.
        SdlExceptTurnsAndMirrors,
        // Everything through SDL, turns and mirrors too: what the own ones are held to,
        // loosely (SDL turns and flips about a rounded centre, with its own filter).
        SdlOnly,
    };
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, Blits blits = Blits::Own);
    // Draws with the own blits into a surface the caller keeps (32-bit, 8-bit channels in
    // any order): what a window without an accelerated renderer does, minus the window.
    static std::unique_ptr<SdlRenderer> OnSurface(SDL_Surface* target);
    ~SdlRenderer() override;

    // How this renderer reaches the screen, for the log and the tests.
    enum class Path { Offscreen, Accelerated, WindowSurface, Surface };
    Path GetPath() const { return path_; }

    void Render(Scene& scene) override;
    void Look(Scene& scene) override;
    bool SavePng(const std::string& path) override;
    void Invalidate() override {
        shownValid_ = false;
        damage_.Invalidate();
        stillDamage_.Invalidate();
    }
    // Window frames drawn and skipped because nothing on screen had changed.
    int64_t FramesDrawn() const { return framesDrawn_; }
    int64_t FramesSkipped() const { return framesSkipped_; }
    // Without the still layer every damaged rectangle is drawn from the clear up (for
    // benchmarks that compare the two).
    void UseStillLayer(bool on) {
        useStill_ = on;
        stillDamage_.Invalidate();
    }
    // How many draw items the window path's still layer holds (0: none yet).
    size_t StillItems() const { return stillIndex_.size(); }
    bool LastFrameChanged() const override { return lastChanged_; }

    // The offscreen pixels (null for a window renderer), complete after Render.
    SDL_Surface* Pixels() const { return surface_; }
    size_t CachedTextures() const { return cache_.size(); }
    bool IsReady() const { return renderer_ != nullptr; }

private:
    SdlRenderer();

    float PixelScale() const override { return scale_; }
    void DrawImage(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                   const Transform2D& toScreen, Color tint) override;
    void DrawPolygon(const std::shared_ptr<Texture>& texture, Rect src, Rect local,
                     const Vec2* points, int count, const Transform2D& toScreen,
                     Color tint) override;

    // Builds and hashes the frame and says whether it differs from the screen; false when
    // there is nothing to draw into (LastFrameChanged then stays true).
    bool BuildFrame(Scene& scene, uint64_t* hash);
    bool OpenAccelerated();
    // (Re)binds the window surface, which SDL replaces when the window changes size.
    bool BindWindowSurface();
    // Draws into `target`, directly when the own blits can, else through a stage.
    bool Bind(SDL_Surface* target);
    void Present();
    void DropTextures();
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture, int level);
    // A level of a texture in the layout of the surface drawn into.
    SDL_Surface* LevelPixels(const std::shared_ptr<Texture>& texture, int level);
    // The own path for an unturned picture; false when only SDL can draw it exactly.
    bool OwnCopy(const std::shared_ptr<Texture>& texture, int level, const SDL_Rect& src,
                 const SDL_FRect& dst, const SDL_Color& tint, bool opaque, bool mirrorX = false,
                 bool mirrorY = false);
    // SDL's own stretch and blit for a stretched picture that a mask cuts, when SDL draws.
    bool SdlStretchedThenCut(const std::shared_ptr<Texture>& texture, int level, const SDL_Rect& s,
                             const SDL_FRect& dst, const SDL_Color& tint, bool opaque);
    // The own path for a turned picture (`s`: `src` in the level's texels).
    bool OwnTurned(const std::shared_ptr<Texture>& texture, int level, const SDL_Rect& s, Rect src,
                   Rect local, const Transform2D& toScreen, const SDL_Color& tint);
    // The picture is kept between frames (windows and caller surfaces): only damage is drawn.
    bool Retained() const { return path_ == Path::WindowSurface || path_ == Path::Surface; }
    // A window, or a surface standing for one, shows its last picture until the next.
    bool KeepsPicture() const { return window_ || path_ == Path::Surface; }
    void FitTarget();
    void DrawFrame();
    void DrawDamaged();
    // Chooses the items the still layer holds this frame (see ENGINE.md, "Still layer"):
    // those that stood still for a while and that nothing outside the layer lies under.
    void ChooseStill(const std::vector<SDL_Rect>& bounds);
    // Whether `in` (inside the target) meets an item outside the still layer met so far in
    // this frame's order.
    bool UnderMoving(const SDL_Rect& in) const;
    void AddMoving(const SDL_Rect& part);  // of an item outside the layer, inside the target
    // Starts drawing inside `r`: from the still picture, or over a fresh clear (waiting for
    // the first draw, which may cover `r` and make it needless).
    void BeginRect(const SDL_Rect& r, bool fromStill);
    // Draws the items in the still layer (or those outside it) that touch the rectangle
    // begun, inside it only.
    void PaintLayer(const std::vector<SDL_Rect>& bounds, bool still);
    // Keeps `r` of the target, as it stands, in the still picture.
    void KeepStill(const SDL_Rect& r);
    // Draws `r` from the clear up, keeps it in the still picture once the still layer's
    // items are drawn, then draws the others.
    void DrawAnew(const SDL_Rect& r, const std::vector<SDL_Rect>& bounds);
    void Clear();
    // The clear of the damage rectangle alone: black around the game view, the camera's
    // colour inside it, each pixel filled once.
    void ClearDamage();
    // Offscreen, the clear waits for the first draw: a background that covers the whole
    // surface replaces it.
    void ClearIfPending();
    void SaveLayer();
    // Clips to scroll view `clip` (-1: none), inside mask piece `piece` when given, and
    // inside the damage being drawn.
    void SetClip(int clip, const MaskEdges* piece = nullptr);
    // Draws one item: a masked one once inside each piece of its mask that it reaches
    // (`box`: where it lands, when known).
    void PaintItem(const DrawItem& item, const SDL_Rect* box);
    SDL_Rect TargetRect(const MaskEdges& e) const;  // screen points to target pixels
    SDL_Rect MaskBox(int mask) const;
    void SweepCache();
    Vec2 ToTarget(Vec2 screen) const;

    struct Cached {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
        // Without a single transparent pixel (backgrounds): copied without blending unless
        // a fade asks for it, which is several times faster.
        bool opaque = false;
        bool uploaded = false;  // to SDL, which only the pictures SDL draws need
    };
    Cached& Entry(const std::shared_ptr<Texture>& texture, int level);
    struct Converted {
        std::weak_ptr<Texture> owner;
        SDL_Surface* pixels = nullptr;
    };
    Path path_ = Path::Offscreen;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // drawn into (with the own blits or SDL's software)
    bool ownsSurface_ = true;
    SDL_Surface* windowSurface_ = nullptr;  // the window's (or the caller's) surface
    // A target whose layout the own blits cannot take is drawn through this one.
    SDL_Surface* stage_ = nullptr;
    std::unordered_map<uint64_t, Cached> cache_;
    std::unordered_map<uint64_t, Converted> converted_;
    std::unordered_map<uint64_t, Converted> premultiplied_;  // what turned pictures read
    DrawList list_;
    // Fills itemHashes_ and returns the hash of the whole frame.
    uint64_t HashFrame();
    uint64_t BaseHash() const;
    std::vector<uint64_t> itemHashes_;
    bool ownBlits_ = false;
    bool ownTurns_ = false;  // turned and mirrored pictures through the own blits
    StretchCache stretched_;
    LayerCache layers_;
    DamageTracker damage_;
    SDL_Rect damageRect_{0, 0, 0, 0};  // what this pass draws in, the whole surface if all
    // The still layer of the window path: the target as the clear and the items in the
    // layer alone draw it (one surface of the target's size and layout, 1.5 MB at
    // 480 x 800). A damaged rectangle is a copy of it plus the items outside the layer;
    // where the layer's items come, go or change, it is drawn again (stillDamage_).
    SDL_Surface* still_ = nullptr;
    DamageTracker stillDamage_;
    std::vector<uint64_t> stillHashes_;
    std::vector<size_t> stillIndex_;  // the layer's items, in drawing order
    std::vector<SDL_Rect> stillRects_;
    bool useStill_ = true;
    // Drawn frames an item stands still, with nothing outside the layer under it, before
    // it joins the layer: joining redraws the layer where it lies.
    static constexpr int kStillAfter = 32;
    std::vector<uint8_t> inStill_, lastInStill_;  // per item of this frame and the last
    std::vector<int> steady_, lastSteady_;        // drawn frames each item has stood still
    // This frame's items outside the layer so far, in the order met, and the tiles of
    // kTile pixels they touch (a quick first answer for UnderMoving).
    std::vector<SDL_Rect> moving_;
    std::vector<uint8_t> movingTiles_;
    int movingColumns_ = 0, movingRows_ = 0;
    bool damageInexact_ = false;
    SDL_Rect itemClip_{0, 0, 0, 0};  // the current item's own clip inside the surface
    std::vector<SDL_Rect> presentRects_;
    bool clearPending_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;  // the current clip in target pixels
    uint64_t shownHash_ = 0;                             // what the window shows now
    bool shownValid_ = false;
    int64_t framesDrawn_ = 0;
    int64_t framesSkipped_ = 0;
    bool lastChanged_ = true;
    std::vector<SDL_Vertex> vertices_;
    Rect target_{};                          // the game view in target pixels (y down)
    float scale_ = 1;                        // target pixels per screen point
    static constexpr int kClipUnknown = -2;  // after a masked item: the next one sets its own
    int currentClip_ = -1;
    const MaskEdges* currentPiece_ = nullptr;
    // While a masked item is drawn: its pictures are stretched whole and then cut.
    bool exactClip_ = false;
    BoundsPainter reach_{{}, 1};  // where a masked item lands, to skip the pieces it misses
    int64_t frames_ = 0;
};

}  // namespace gt
