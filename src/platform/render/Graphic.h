#pragma once
// Base of every drawn component (world sprites, world text, UI images and texts):
// the tint that animations fade and the sort order that draw order starts from.
#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws later (on top)
};

}  // namespace gt
