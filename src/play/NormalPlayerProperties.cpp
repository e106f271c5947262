#include "play/NormalPlayerProperties.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace gt {

void NormalPlayerProperties::Start() {
    originalPosition = Owner().LocalPosition();
}

void NormalPlayerProperties::HidePlayer() {
    Owner().SetActive(false);
}

void NormalPlayerProperties::ShowPlayer(int dir) {
    const int facing = static_cast<int>(direction);
    // Mirrored exactly when the pictures face away from dir; a second call with the same
    // dir leaves the mirroring as it is instead of undoing it.
    const bool mirror = facing != 0 && facing != dir;
    if (mirror != mirrored_) {
        changeDirection(-1);
        mirrored_ = mirror;
    }
    Owner().SetActive(true);
}

void NormalPlayerProperties::changeDirection(float flip) {
    Vec3 s = Owner().LocalScale();
    s.x *= flip;
    Owner().SetLocalScale(s);
}

void NormalPlayerProperties::ResetPlayer() {
    Owner().SetLocalPosition(originalPosition);
    Owner().SetLocalScale(originalScale);
    mirrored_ = false;
    HidePlayer();
}

void NormalPlayerProperties::GetOriginalScale() {
    originalScale = Owner().LocalScale();
}

void NormalPlayerProperties::SetRenderersEnabled(bool on) {
    SpriteRenderer::EnableAllIn(Owner(), on);
}

}  // namespace gt
