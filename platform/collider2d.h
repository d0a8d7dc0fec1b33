// 2D colliders: shapes on an object that the physics queries find. A collider sits on its
// object's layer and follows the object's transform (world position, rotation about the
// screen normal, scale); switching the component or the object off takes it out of the
// queries. Shapes are in the object's local space, shifted by `offset`.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {

// A collider's shape in its object's local space.
struct ColliderShape {
    enum class Kind { Circle, Polygon } kind = Kind::Polygon;
    Vector2 center;               // circle centre
    float radius = 0;             // circle radius
    std::vector<Vector2> points;  // polygon outline, either winding, convex or not
    bool operator==(const ColliderShape&) const = default;
};

class Collider2D : public Component {
  public:
    Vector2 offset{0, 0};
    // Kept for scene data; queries hit triggers too.
    bool isTrigger = false;

    ~Collider2D() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // The shape in the object's local space (offset applied).
    virtual ColliderShape LocalShape() const = 0;
    // Whether the world point lies on this collider (edges included); false while it is off.
    bool OverlapPoint(Vector2 worldPoint) const;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    ColliderShape LocalShape() const override;
};

class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};
    ColliderShape LocalShape() const override;
};

class PolygonCollider2D : public Collider2D {
  public:
    // The outline in local units (a concave outline is split into convex pieces).
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    ColliderShape LocalShape() const override;
};

}  // namespace platform
