#pragma once
// The movement utility: straight-line moves of objects, the fall of a jewel, and the
// list join that match lists are built with.
#include <vector>

#include "platform/core/Math.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

namespace gt {

class JewelObj;
class SceneObject;

class Ulti {
public:
    // l1 reversed, then bonus if there is one, then l2 in order.
    static std::vector<JewelObj*> ListPlus(const std::vector<JewelObj*>& l1,
                                           const std::vector<JewelObj*>& l2, JewelObj* bonus);

    // Linear moves in the parent's space over `duration` seconds, ending exactly at the
    // target with the object's animation component switched off. A new move of an object
    // replaces the one it is making. The first form switches the object on and keeps its
    // depth; the others hold depth `z`, the last one starting from `startpos`.
    static void MoveTo(SceneObject* obj, Vec2 NewPos, float duration);
    static void MoveTo(SceneObject* obj, Vec2 NewPos, float duration, float z);
    static void MoveTo(SceneObject* obj, Vec2 startpos, Vec2 NewPos, float duration, float z);

    // The fall of a jewel to board position NewPos at `speed` cells a second: untouchable
    // while it falls, snapped onto its cell, bounced and checked for lines on landing,
    // touchable again 0.2 s later. Ends quietly if the jewel is destroyed meanwhile.
    static Routine IEDrop(Ref<SceneObject> obj, Vec2 NewPos, float speed);
};

}  // namespace gt
