#pragma once
// Orthographic camera looking down the depth axis. The view is orthographicSize
// world units from the centre to the top edge, Aspect() times that to the side.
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
    // A fixed aspect (width / height); the window is letterboxed to it.
    void SetAspect(float widthOverHeight);
    void ResetAspect();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // World units of the visible area.
    Vec2 ViewSize() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float aspect_ = 0;  // 0: the reference portrait aspect
};

}  // namespace gt
