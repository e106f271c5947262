#pragma once
// Orthographic camera looking down the depth axis. The view is orthographicSize
// world units from the centre to the top edge, Aspect() times that to the side, and it
// always fills the game view: with the view's own aspect (the default) the picture keeps
// its proportions; a fixed aspect stretches it sideways to fill the view, as a phone's
// camera does.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Camera : public Behaviour {
public:
    // The camera that draws the world: the first one woken that is still enabled.
    static Camera* Main();

    float orthographicSize = 5;
    Color backgroundColor = Color::RGB(20, 24, 48);

    float Aspect() const;
    // A fixed aspect (width / height) instead of the game view's own.
    void SetAspect(float widthOverHeight);
    void ResetAspect();
    bool HasFixedAspect() const { return aspect_ > 0; }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // World units of the visible area.
    Vec2 ViewSize() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;  // 0: the game view's aspect
};

}  // namespace gt
