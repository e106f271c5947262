/*
 * Converts between world units, viewport fractions (0 to 1 across the view) and screen points, and
 * keeps the list of enabled cameras that Main() takes the front of. The screen conversions go
 * through the viewport ones, which rest on ViewSize(), so a fixed aspect reaches them all.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/scene/SceneObject.h"

namespace gt {
namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cams;
    return cams;
}
}  // namespace

Camera* Camera::Main() {
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    return aspect_ > 0 ? aspect_ : Screen::Aspect();
}

void Camera::SetAspect(float widthOverHeight) {
    // Zero, negative and NaN widths all end as 0, which sends Aspect() back to the screen's own.
    aspect_ = widthOverHeight > 0 ? widthOverHeight : 0;
}

void Camera::ResetAspect() {
    SetAspect(0);
}

Vec2 Camera::ViewSize() const {
    return {2 * orthographicSize * Aspect(), 2 * orthographicSize};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    const Vec3 c = Owner().Position();
    const Vec2 size = ViewSize();
    // With orthographicSize 5 and aspect 0.5 the view is 5 by 10, so v.x = 1 lies 2.5 right of the
    // centre.
    return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    const Vec3 c = Owner().Position();
    const Vec2 size = ViewSize();
    return {(w.x - c.x) / size.x + 0.5f, (w.y - c.y) / size.y + 0.5f, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    // At least 1, or an empty screen would divide by zero.
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()),
            v.z};
}

}  // namespace gt
