/*
 * Ties each collider to the physics registry and builds its local shape. Enabling registers it,
 * and both disabling and destroying unregister it, so Unregister can run more than once for one
 * collider; LocalShape makes a fresh shape from the current fields on each call.
 */
#include "platform/collider2d.h"

#include "platform/physics2d.h"

namespace platform {

Collider2D::~Collider2D() {
    // The derived part is already gone here, so Unregister must not call LocalShape.
    Physics2D::Unregister(this);
}

void Collider2D::OnEnable() {
    Physics2D::Register(this);
}

void Collider2D::OnDisable() {
    Physics2D::Unregister(this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return Physics2D::ColliderContains(this, worldPoint);
}

ColliderShape CircleCollider2D::LocalShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = offset;
    s.radius = radius;
    return s;
}

ColliderShape BoxCollider2D::LocalShape() const {
    ColliderShape s;
    Vector2 h = size * 0.5f;
    s.points = {offset + Vector2{-h.x, -h.y}, offset + Vector2{h.x, -h.y},
                offset + Vector2{h.x, h.y}, offset + Vector2{-h.x, h.y}};
    return s;
}

ColliderShape PolygonCollider2D::LocalShape() const {
    ColliderShape s;
    s.points.reserve(points.size());
    for (Vector2 p : points) s.points.push_back(p + offset);
    return s;
}

}  // namespace platform
