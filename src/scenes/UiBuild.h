#pragma once
// Small builders for the UI that scene builders lay out: every widget is an object
// with a RectTransform in reference pixels, placed by its offset from an anchor.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/ui/Button.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UIImage.h"
#include "platform/render/ui/UIText.h"

namespace gt::ui {

// The root of a screen-space canvas that fills the game view.
SceneObject* MakeCanvas(const std::string& name, int sortOrder);
SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size,
                      Vec2 anchor = {0.5f, 0.5f});
UIImage* MakeImage(const std::string& name, SceneObject* parent, const std::string& sprite, Vec2 at,
                   Vec2 size, Vec2 anchor = {0.5f, 0.5f});
// A bold label with a soft shadow that fits its box: it holds as many lines as the box's
// height takes at fontSize and shrinks (to 60 % at most) before it would leave the box.
UIText* MakeText(const std::string& name, SceneObject* parent, const std::string& text,
                 float fontSize, Vec2 at, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
// A sliced button face with a label; onClick is wired to `click` for the life of `owner`.
Button* MakeButton(const std::string& name, SceneObject* parent, const std::string& face,
                   const std::string& label, Vec2 at, Vec2 size, Object* owner,
                   std::function<void()> click);
// A button whose face carries a picture instead of a label; the picture lets presses
// through to the button. Returns the button; its picture is the child "Icon".
Button* MakeIconButton(const std::string& name, SceneObject* parent, const std::string& face,
                       const std::string& icon, Vec2 at, Vec2 size, Vec2 iconSize, Object* owner,
                       std::function<void()> click);
// A 480 x 800 frame for what is laid out for the reference screen: on a narrower screen it
// shrinks evenly (Resolution) about `pivot`, the point of the screen it keeps, so that
// whatever it holds stays whole. Lay its contents out as on the full 480 x 800 screen.
SceneObject* FitFrame(const std::string& name, SceneObject* parent, Vec2 pivot = {0.5f, 0.5f});
// A full-screen dimming layer that also eats every press behind it.
UIImage* MakeDimmer(const std::string& name, SceneObject* parent, float alpha);

}  // namespace gt::ui
