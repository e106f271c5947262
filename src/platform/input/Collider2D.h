#pragma once
// 2D touch areas. OverlapPoint answers "what is under the finger": the front-most
// enabled collider on an active object, front-most meaning what is drawn on top
// (higher sort order of the object's graphic, then nearer depth, then created later).
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"

namespace gt {

class Collider2D : public Behaviour {
public:
    Vec2 offset{};  // local units
    bool ContainsWorldPoint(Vec2 world) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool ContainsLocal(Vec2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vec2 local) const override;
};

class Physics2D {
public:
    static Collider2D* OverlapPoint(Vec2 world);
    // Every collider under the point, front-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);
};

}  // namespace gt
