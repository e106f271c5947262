/*
 * Builds UI widgets out of scene objects and components, each builder resting on a simpler one: a
 * button starts as an image, an image starts as a rect, and a label or icon is a child made the
 * same way. Sized widgets pass through MakeRect, which sets size, anchor and offset, while the
 * canvas and the dimmer fill their parent instead. The image, text and button builders return the
 * component, so a caller reaches the scene object through Owner().
 */
#include "scenes/UiBuild.h"

#include <algorithm>

#include "meta/Resolution.h"

#include "platform/render/Sprites.h"
#include "platform/render/ui/Canvas.h"
#include "platform/scene/Scene.h"

namespace gt::ui {
namespace {
constexpr float kLineEm = 1.17f;
constexpr float kFitMinShare = 0.6f;
}  // namespace

SceneObject* MakeCanvas(const std::string& name, int sortOrder) {
    SceneObject* o = CreateObject(name);
    o->AddComponent<Canvas>()->sortOrder = sortOrder;
    o->AddComponent<RectTransform>()->fillParent = true;
    return o;
}

SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size,
                      Vec2 anchor) {
    SceneObject* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->size = size;
    rt->anchor = anchor;
    rt->SetAnchoredPosition(at);
    return o;
}

// An empty sprite name leaves the image without a sprite, as a plain area.
UIImage* MakeImage(const std::string& name, SceneObject* parent, const std::string& sprite, Vec2 at,
                   Vec2 size, Vec2 anchor) {
    SceneObject* o = MakeRect(name, parent, at, size, anchor);
    auto* img = o->AddComponent<UIImage>();
    if (!sprite.empty()) {
        img->sprite = Sprites::Get(sprite);
        const Sprite& s = *img->sprite;
        // One border above zero is enough to slice, which keeps the corners unstretched at any
        // size.
        if (s.borderL + s.borderR + s.borderB + s.borderT > 0) img->type = UIImage::Type::Sliced;
    }
    return img;
}

// A box 50 high at size 20 gives 50 / 23.4, cut to 2 lines; one 20 high gives 0, raised to 1. The
// division needs a fontSize above zero.
UIText* MakeText(const std::string& name, SceneObject* parent, const std::string& text,
                 float fontSize, Vec2 at, Vec2 size, Vec2 anchor) {
    SceneObject* o = MakeRect(name, parent, at, size, anchor);
    auto* t = o->AddComponent<UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->shadowOffset = {0, -2};
    // Every label keeps to its box: as many lines as the box holds at the asked size
    // (DejaVu's line is about 1.17 em), shrinking down to 60 % of it for longer texts.
    t->maxLines = std::max(1, static_cast<int>(size.y / (kLineEm * fontSize)));
    t->fitMinSize = kFitMinShare * fontSize;
    return t;
}

// The button shares its image's object and rect. A face 100 high gets 42 type in a box 90 high: 90
// / 49.1 is 1 line, and so at any height.
Button* MakeButton(const std::string& name, SceneObject* parent, const std::string& face,
                   const std::string& label, Vec2 at, Vec2 size, Object* owner,
                   std::function<void()> click) {
    UIImage* img = MakeImage(name, parent, face, at, size);
    auto* b = img->Owner().AddComponent<Button>();
    b->onClick.AddListener(owner, std::move(click));
    if (!label.empty())
        MakeText("Label", &img->Owner(), label, size.y * 0.42f, {0, 3}, size * 0.9f);
    return b;
}

Button* MakeIconButton(const std::string& name, SceneObject* parent, const std::string& face,
                       const std::string& icon, Vec2 at, Vec2 size, Vec2 iconSize, Object* owner,
                       std::function<void()> click) {
    // The empty label keeps MakeButton from adding a text child under the icon.
    Button* b = MakeButton(name, parent, face, "", at, size, owner, std::move(click));
    MakeImage("Icon", &b->Owner(), icon, {0, 0}, iconSize)->raycastTarget = false;
    return b;
}

SceneObject* FitFrame(const std::string& name, SceneObject* parent, Vec2 pivot) {
    // The same point serves as anchor and pivot, so the zero offset lays it on the matching point
    // of the parent.
    SceneObject* o = MakeRect(name, parent, {0, 0}, {480, 800}, pivot);
    o->GetComponent<RectTransform>()->pivot = pivot;
    o->AddComponent<Resolution>();
    return o;
}

UIImage* MakeDimmer(const std::string& name, SceneObject* parent, float alpha) {
    SceneObject* o = CreateObject(name, parent);
    o->AddComponent<RectTransform>()->fillParent = true;
    auto* img = o->AddComponent<UIImage>();
    img->color = Color(0.02f, 0.03f, 0.1f, alpha);
    return img;
}

}  // namespace gt::ui
