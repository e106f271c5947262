#pragma once
// The star effect that brings the star jewel onto the board: it heads for the origin of
// its layer, then follows the star's slot, and shows the star's picture when it arrives.
// Its animation's "FinishAnim" event asks for the instruction panel, which pauses play
// until the player closes it.
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class StarMove : public Behaviour {
public:
    static constexpr float kSpeedX = 6;  // units per second sideways
    static constexpr float kSpeedY = 8;  // and up or down
    static constexpr float kSnap = 0.15f;

    float X = -1;  // target on each axis; -1 = none
    float Y = -1;
    bool actived = false;
    Ref<SceneObject> Instruction;
    Ref<SceneObject> NoSelect;  // the board's blocker; the level's state switches it

    void Start() override;
    void Update() override;
    void OnAnimationEvent(const std::string& name) override;

    void MoveToX(float x);
    void MoveToY(float y);
    void FinishAnim();
    Routine showingInstruction();
    void closeInstruction();

private:
    Routine Flight();
};

}  // namespace gt
