#include "scenes/EffectTemplates.h"

#include <memory>
#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sprites.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {

// Draw order of the effects: above the jewels (10), their cell overlays (20) and the
// crash bursts (30), below the touch blocker (100). The marks that sit on a jewel draw
// right around its picture.
enum Sort {
    kJewelGlow = 9,
    kJewelMark = 11,
    kJewelSpark = 12,
    kCrash = 30,
    kBreak = 41,
    kArrow = 42,
    kBolt = 43,
    kBoom = 44,
    kScore = 45,
    kStarWin = 46,
    kMiniStar = 47,
    kRedGlass = 90,
};

const Color kIceBlue{0.65f, 0.9f, 1, 1};
const Color kLockGold{1, 0.85f, 0.4f, 1};
const Color kBoltBlue{0.55f, 0.8f, 1, 1};

using ClipPtr = std::shared_ptr<const AnimationClip>;

SpriteRenderer* AddSprite(SceneObject* o, const std::string& sprite, int sortingOrder,
                          Color color = Color::White()) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(sprite);
    r->sortingOrder = sortingOrder;
    r->color = color;
    return r;
}

SceneObject* SpriteChild(SceneObject& root, const std::string& name, const std::string& sprite,
                         int sortingOrder, Color color = Color::White(), float scale = 1) {
    SceneObject* o = CreateObject(name, &root);
    AddSprite(o, sprite, sortingOrder, color);
    o->SetLocalScale({scale, scale, 1});
    return o;
}

// The clip plays whenever its object is switched on, which is how a timed effect starts
// and how a kept crash effect is replayed.
void AutoPlay(SceneObject& o, const ClipPtr& clip) {
    auto* anim = o.AddComponent<Animation>();
    anim->AddClip(clip);
    anim->playAutomatically = true;
}

// 0: one per board position; hidden until the first crash there switches it on.
Template CrashTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Burst", 0.35f)
                                    .Scale("", {{0, 0.4f}, {0.35f, 1.35f}})
                                    .Rotation("", {{0, 0}, {0.35f, 35}})
                                    .Alpha("", {{0, 1}, {0.15f, 0.9f}, {0.35f, 0}})
                                    .Build();
    return Template("Crash", [](SceneObject& root) {
        SceneObject* burst = SpriteChild(root, "Burst", "fx_crash", kCrash);
        AutoPlay(*burst, clip);
        root.SetActive(false);
    });
}

// 1: a white flash, the fireball and a shock ring, all over by BOOM_TIME.
Template BoomTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Boom", 0.5f)
                                    .Scale("Flash", {{0, 0.6f}, {0.25f, 2.6f}})
                                    .Alpha("Flash", {{0, 1}, {0.25f, 0}})
                                    .Scale("Fire", {{0, 0.5f}, {0.2f, 2.2f}, {0.5f, 2.8f}})
                                    .Rotation("Fire", {{0, 0}, {0.5f, 30}})
                                    .Alpha("Fire", {{0, 1}, {0.25f, 1}, {0.5f, 0}})
                                    .Scale("Ring", {{0, 0.4f}, {0.45f, 3.4f}})
                                    .Alpha("Ring", {{0, 0.9f}, {0.45f, 0}})
                                    .Build();
    return Template("Boom", [](SceneObject& root) {
        SpriteChild(root, "Ring", "fx_ring", kBoom, {1, 0.8f, 0.45f, 1});
        SpriteChild(root, "Fire", "fx_boom", kBoom);
        SpriteChild(root, "Flash", "fx_glow", kBoom, {1, 0.95f, 0.8f, 1});
        AutoPlay(root, clip);
    });
}

// 2: a soft glow behind the new power jewel and three sparks twinkling round it.
Template EnchantTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Enchant", 1.2f)
                                    .Loop()
                                    .Ambient()
                                    .Scale("Glow", {{0, 1.3f}, {0.6f, 1.6f}, {1.2f, 1.3f}})
                                    .Alpha("Glow", {{0, 0.45f}, {0.6f, 0.8f}, {1.2f, 0.45f}})
                                    .Alpha("Spark0", {{0, 1}, {0.4f, 0}, {0.8f, 0}, {1.2f, 1}})
                                    .Alpha("Spark1", {{0, 0}, {0.4f, 1}, {0.8f, 0}, {1.2f, 0}})
                                    .Alpha("Spark2", {{0, 0}, {0.4f, 0}, {0.8f, 1}, {1.2f, 0}})
                                    .Rotation("Spark0", {{0, 0}, {1.2f, 180}})
                                    .Rotation("Spark1", {{0, 0}, {1.2f, -180}})
                                    .Rotation("Spark2", {{0, 0}, {1.2f, 180}})
                                    .Build();
    return Template("Enchant", [](SceneObject& root) {
        root.SetLocalPosition({0, 0, -0.05f});
        SpriteChild(root, "Glow", "fx_glow", kJewelGlow, {1, 0.95f, 0.7f, 1});
        const Vec3 spots[] = {{0.32f, 0.3f, 0}, {-0.34f, 0.12f, 0}, {0.1f, -0.34f, 0}};
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = SpriteChild(root, "Spark" + std::to_string(i), "fx_spark", kJewelSpark,
                                         Color::White(), 0.6f);
            s->SetLocalPosition(spots[i]);
        }
        AutoPlay(root, clip);
    });
}

Template UnusedTemplate() {
    return Template("Unused", [](SceneObject&) {});
}

// 4: the score text rises from the jewel's cell and fades by SCORESHOW_TIME.
Template ScoreTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Score", 0.5f)
                                    .PositionY("Text", {{0, 0}, {0.5f, 0.7f}})
                                    .Scale("Text", {{0, 0.6f}, {0.1f, 1.15f}, {0.2f, 1}})
                                    .Alpha("Text", {{0, 1}, {0.3f, 1}, {0.5f, 0}})
                                    .Build();
    return Template("Score", [](SceneObject& root) {
        root.SetLocalPosition({0, 0, -2.5f});
        SceneObject* text = CreateObject("Text", &root);
        auto* t = text->AddComponent<TextMesh>();
        t->fontSize = 0.45f;
        t->color = {1, 0.93f, 0.45f, 1};
        t->outlineWidth = 0.04f;
        t->outlineColor = {0.35f, 0.15f, 0, 1};
        t->sortingOrder = kScore;
        AutoPlay(root, clip);
    });
}

// 5: the double arrow of a bonus row power, pulsing on the jewel's picture (turned
// upright by the caller for a column).
Template ThunderRowTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("ThunderRow", 0.8f)
                                    .Loop()
                                    .Ambient()
                                    .Scale("Mark", {{0, 0.9f}, {0.4f, 1.05f}, {0.8f, 0.9f}})
                                    .Alpha("Mark", {{0, 0.75f}, {0.4f, 1}, {0.8f, 0.75f}})
                                    .Build();
    return Template("ThunderRow", [](SceneObject& root) {
        root.SetLocalPosition({0, 0, -0.01f});
        SpriteChild(root, "Mark", "power_row", kJewelMark);
        AutoPlay(root, clip);
    });
}

// 6: two arrows racing out both ways along the row from the power jewel, over the
// whole board width, gone by FILEARROW_TIME.
Template FireArrowTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("FireArrow", 0.4f)
                                    .PositionX("Right", {{0, 0.5f}, {0.4f, 7.5f}})
                                    .PositionX("Left", {{0, -0.5f}, {0.4f, -7.5f}})
                                    .Alpha("Right", {{0, 1}, {0.3f, 1}, {0.4f, 0}})
                                    .Alpha("Left", {{0, 1}, {0.3f, 1}, {0.4f, 0}})
                                    .Scale("Flash", {{0, 0.5f}, {0.2f, 1.8f}})
                                    .Alpha("Flash", {{0, 1}, {0.2f, 0}})
                                    .Build();
    return Template("FireArrow", [](SceneObject& root) {
        SpriteChild(root, "Flash", "fx_glow", kArrow, kBoltBlue);
        SpriteChild(root, "Right", "fx_arrow", kArrow);
        SceneObject* left = SpriteChild(root, "Left", "fx_arrow", kArrow);
        left->GetComponent<SpriteRenderer>()->flipX = true;
        AutoPlay(root, clip);
    });
}

// 7: a small clock in the lower right corner of a time jewel's picture, ticking to
// and fro.
Template ClockTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Clock", 1.0f)
                                    .Loop()
                                    .Ambient()
                                    .Rotation("Face", {{0, -12}, {0.5f, 12}, {1.0f, -12}})
                                    .Scale("Face", {{0, 1}, {0.25f, 1.1f}, {0.5f, 1}, {1.0f, 1}})
                                    .Build();
    return Template("Clock", [](SceneObject& root) {
        root.SetLocalPosition({0.26f, -0.26f, -0.01f});
        SpriteChild(root, "Face", "fx_clock", kJewelSpark);
        AutoPlay(root, clip);
    });
}

// 8: the star-win burst; StarWinEffect animates it, fading the first child's picture. The
// glow behind the star fades with it over the same second, so nothing of the burst is
// left standing when it is removed.
Template StarWinTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Spin", 1.0f)
                                    .Rotation("", {{0, 0}, {1.0f, -120}})
                                    .Alpha("", {{0, 0.8f}, {1.0f, 0}})
                                    .Build();
    return Template("StarWin", [](SceneObject& root) {
        root.SetLocalPosition({0, 0, -3});
        SceneObject* star =
            SpriteChild(root, "Star", "fx_ministar", kStarWin, Color::White(), 1.4f);
        SceneObject* glow =
            SpriteChild(*star, "Glow", "fx_crash", kStarWin - 1, {1, 0.9f, 0.5f, 0.8f});
        glow->SetLocalScale({0.7f, 0.7f, 1});
        // On the glow itself: StarWinEffect plays its own clip on the root.
        AutoPlay(*glow, clip);
    });
}

// 9 and 10: a ring and four pieces flung out of the cell, gone by ICECRASH_TIME.
ClipPtr BreakClip(const char* name, float fall) {
    return AnimationClip::Builder(name, 0.5f)
        .Scale("Ring", {{0, 0.4f}, {0.4f, 1.9f}})
        .Alpha("Ring", {{0, 1}, {0.4f, 0}})
        .Position("Piece0", {{0, {-0.15f, 0.15f, 0}}, {0.5f, {-0.75f, 0.55f - fall, 0}}})
        .Position("Piece1", {{0, {0.15f, 0.15f, 0}}, {0.5f, {0.75f, 0.55f - fall, 0}}})
        .Position("Piece2", {{0, {-0.15f, -0.15f, 0}}, {0.5f, {-0.6f, -0.45f - fall, 0}}})
        .Position("Piece3", {{0, {0.15f, -0.15f, 0}}, {0.5f, {0.6f, -0.45f - fall, 0}}})
        .Rotation("Piece0", {{0, 0}, {0.5f, 160}})
        .Rotation("Piece1", {{0, 0}, {0.5f, -140}})
        .Rotation("Piece2", {{0, 0}, {0.5f, 120}})
        .Rotation("Piece3", {{0, 0}, {0.5f, -170}})
        .Alpha("Piece0", {{0, 1}, {0.3f, 1}, {0.5f, 0}})
        .Alpha("Piece1", {{0, 1}, {0.3f, 1}, {0.5f, 0}})
        .Alpha("Piece2", {{0, 1}, {0.3f, 1}, {0.5f, 0}})
        .Alpha("Piece3", {{0, 1}, {0.3f, 1}, {0.5f, 0}})
        .Build();
}

Template BreakTemplate(const char* name, const char* pieceSprite, Color tint, float pieceScale,
                       const ClipPtr& clip) {
    return Template(name, [=](SceneObject& root) {
        SpriteChild(root, "Ring", "fx_ring", kBreak, tint);
        for (int i = 0; i < 4; ++i) {
            SpriteChild(root, "Piece" + std::to_string(i), pieceSprite, kBreak, Color::White(),
                        pieceScale);
        }
        AutoPlay(root, clip);
    });
}

Template IceCrashTemplate() {
    static const ClipPtr clip = BreakClip("IceCrash", 0.2f);
    return BreakTemplate("IceCrash", "cell_ice", kIceBlue, 0.42f, clip);
}

Template LockCrashTemplate() {
    // Lock pieces are heavier than ice splinters: they drop further.
    static const ClipPtr clip = BreakClip("LockCrash", 0.6f);
    return BreakTemplate("LockCrash", "cell_lock", kLockGold, 0.45f, clip);
}

// 11: the bolt lies along +x (the picture is drawn upright), so the effects controller
// only has to turn it toward its target.
Template BoltTemplate() {
    static const ClipPtr clip = AnimationClip::Builder("Bolt", 0.1f)
                                    .Loop()
                                    .Alpha("Bolt", {{0, 1}, {0.05f, 0.55f}, {0.1f, 1}})
                                    .ScaleX("Bolt", {{0, 1}, {0.05f, 1.3f}, {0.1f, 1}})
                                    .Build();
    return Template("Bolt", [](SceneObject& root) {
        SceneObject* glow = SpriteChild(root, "Glow", "fx_glow", kBolt, kBoltBlue, 0.9f);
        glow->SetLocalPosition({0.3f, 0, 0});
        SceneObject* bolt = SpriteChild(root, "Bolt", "fx_bolt", kBolt);
        bolt->SetLocalRotation(90);
        bolt->SetLocalPosition({-0.6f, 0, 0});  // the head leads, the tail trails behind
        AutoPlay(root, clip);
    });
}

// 12: a spinning mini star; the sprite is on the root so its sort order can be set there.
Template MiniStarTemplate() {
    static const ClipPtr clip =
        AnimationClip::Builder("MiniStar", 0.6f).Loop().Rotation("", {{0, 0}, {0.6f, 360}}).Build();
    return Template("MiniStar", [](SceneObject& root) {
        AddSprite(&root, "fx_ministar", kMiniStar);
        AutoPlay(root, clip);
    });
}

// Switches the flash's animator off when the flash ends, so the next glass() can start
// it again from the beginning.
class RedGlassEnd : public Behaviour {
public:
    void OnAnimationEvent(const std::string& name) override {
        if (name != "DisableAnimator") return;
        if (auto* anim = Owner().GetComponent<Animation>()) anim->SetEnabled(false);
    }
};

}  // namespace

std::vector<Template> MakeEffectTemplates() {
    return {CrashTemplate(),   BoomTemplate(),       EnchantTemplate(),   UnusedTemplate(),
            ScoreTemplate(),   ThunderRowTemplate(), FireArrowTemplate(), ClockTemplate(),
            StarWinTemplate(), IceCrashTemplate(),   LockCrashTemplate(), BoltTemplate(),
            MiniStarTemplate()};
}

Animation* MakeRedGlass(SceneObject* parent, Vec3 center, Vec2 size) {
    static const ClipPtr clip = AnimationClip::Builder("RedGlass", 0.4f)
                                    .Alpha("", {{0, 0}, {0.08f, 1}, {0.4f, 0}})
                                    .Event(0.4f, "DisableAnimator")
                                    .Build();
    // The glow's picture reaches this far outside the play area (72 of its 128 px a unit).
    constexpr float kSpill = 72.f / 128;
    SceneObject* glass = CreateObject("RedGlass", parent);
    glass->SetLocalPosition(center);
    SpriteRenderer* glow = AddSprite(glass, "fx_edge_glow", kRedGlass, {1, 1, 1, 0});
    glow->drawMode = SpriteRenderer::DrawMode::Sliced;
    glow->fillCenter = false;  // clear inside the frame: the glow changes only its band
    glow->size = {size.x + 2 * kSpill, size.y + 2 * kSpill};
    glass->AddComponent<RedGlassEnd>();
    auto* anim = glass->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->playAutomatically = true;
    anim->SetEnabled(false);
    return anim;
}

}  // namespace gt
