#include "meta/AutoStretchSprite.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void AutoStretchSprite::Awake() {
    Resize(KeepAspectRatio);
}

void AutoStretchSprite::Update() {
    if (ExecuteOnUpdate) Resize(KeepAspectRatio);
}

void AutoStretchSprite::Resize(bool keepAspect) {
    SceneObject& o = Owner();
    o.SetLocalScale({1, 1, 1});
    const auto* renderer = o.GetComponent<SpriteRenderer>();
    const Camera* cam = Camera::Main();
    if (!renderer || !renderer->sprite || !cam) return;
    const Rect bounds = renderer->WorldBounds();
    const float sw = bounds.w, sh = bounds.h;
    if (sw <= 0 || sh <= 0) return;
    // The camera's own view: on a tall screen its fixed aspect, not the screen's, is what
    // the picture has to cover.
    const Vec2 view = cam->ViewSize();
    const float vh = view.y, vw = view.x;
    Vec3 scale{1, 1, 1};
    if (!keepAspect) {
        scale.x = vw / sw;
        scale.y = vh / sh;
    } else {
        // One factor for both axes: the larger, so that the view is covered. Multiplying
        // one axis by the sprite's own height/width ratio again would distort any sprite
        // that is not square.
        const float a = vh / sh, b = vw / sw;
        scale.x = scale.y = std::max(a, b);
    }
    o.SetLocalScale(scale);
}

}  // namespace gt
