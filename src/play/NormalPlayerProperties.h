#pragma once
// One ordinary character of the play scene, on its skeletal character's object: the way
// its pictures face, the names of its four animations, and the pose it goes back to.
// The effects controller shows one character an ordinary level, facing left.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

// The way a character's pictures face, as the x sign of its look.
enum class FaceDirection : int { Forward = 0, Left = -1, Right = 1 };

class NormalPlayerProperties : public Behaviour {
public:
    FaceDirection direction = FaceDirection::Forward;
    std::string idle;
    std::string matchMovement;
    std::string winMovement;
    std::string loseMovement;
    Vec3 originalPosition;
    Vec3 originalScale{1, 1, 1};

    void Start() override;

    void HidePlayer();
    // Shows the character facing dir (-1 left, 1 right): one whose pictures face the
    // other way is mirrored. Showing it again never mirrors it back.
    void ShowPlayer(int dir);
    // Multiplies the local x scale by flip.
    void changeDirection(float flip);
    // Back to where and how big it was, hidden.
    void ResetPlayer();
    void GetOriginalScale();
    // Whether ShowPlayer has mirrored the pictures.
    bool Mirrored() const { return mirrored_; }
    // Draws or hides the character without changing what it plays (the top of the
    // screen is hidden under the level's panels).
    void SetRenderersEnabled(bool on);

private:
    bool mirrored_ = false;
};

}  // namespace gt
