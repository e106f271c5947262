#pragma once
// Routes the pointer to the UI once a frame. A press goes to the front-most raycast
// target under it (the canvas with the higher sortOrder first, then what is drawn
// later in the hierarchy) and from there to the nearest interactable PointerHandler at
// or above it; a target with no handler (a full-screen blocker) simply eats the press.
// A drag goes to the nearest handler that wants drags once the pointer has moved more
// than kDragThreshold reference pixels (at once for handlers that drag at once), and
// takes the press away from a button it began on. World code asks PressStartedOnUi()
// so that a tap on a panel does not also reach the board behind it.
#include "platform/core/Math.h"

namespace gt {

class UIGraphic;
class PointerHandler;

class UiEvents {
public:
    static constexpr float kDragThreshold = 8;  // reference pixels

    // The engine calls this in every frame after input is read and before Update
    // (start of phase 4). A second call in the same frame does nothing.
    static void Process();

    // Front-most raycast-target UI graphic under a screen point, or null.
    static UIGraphic* Raycast(Vec2 screen);
    static bool IsPointerOverUi();
    // The press being held (or released this frame) began on a raycast target.
    static bool PressStartedOnUi();
    // The handler holding the current press, or null.
    static PointerHandler* PressedHandler();
    // Forgets the current press (a new engine calls it implicitly).
    static void Reset();
};

}  // namespace gt
