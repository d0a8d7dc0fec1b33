// 2D physics queries over the colliders of the loaded scenes, on Box2D.
//
// Every enabled collider is a static body in one Box2D world, its category bits the bit of
// its object's layer. Before each query the bodies are brought up to date with their
// transforms, so a query always sees where objects are now; no simulation step runs.
//
//   if (auto hit = Physics2D::Linecast(p, p, faceMask)) { ... hit.collider ... }
#pragma once

#include <vector>

#include "platform/collider2d.h"
#include "platform/layer_mask.h"
#include "platform/math.h"

namespace platform {

// What a query hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;       // world point of the hit
    Vector2 normal;      // surface normal at the hit (zero when the query started inside)
    float distance = 0;  // world units travelled before the hit
    float fraction = 0;  // distance as a fraction of the query's length
    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

class Physics2D {
  public:
    // The first collider on the line from `start` to `end` in `layerMask`, a collider that
    // holds `start` first. start == end is a point test. Among colliders at the same
    // distance, the lowest world z wins.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                                 int layerMask = LayerMask::kDefaultRaycastLayers);
    // The collider in `layerMask` that holds `point` (the lowest world z), or null.
    static Collider2D* OverlapPoint(Vector2 point,
                                    int layerMask = LayerMask::kDefaultRaycastLayers);
    // Every collider in `layerMask` that holds `point`, lowest world z first.
    static std::vector<Collider2D*> OverlapPointAll(
        Vector2 point, int layerMask = LayerMask::kDefaultRaycastLayers);
    // A box of `size` centred at `origin`, turned `angleDeg` degrees, moved `distance`
    // along `direction`: the first collider in `layerMask` it touches. distance 0 (or a
    // zero direction) tests the box where it stands; shapes that only touch count.
    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angleDeg, Vector2 direction,
                                float distance, int layerMask = LayerMask::kDefaultRaycastLayers);
    // Every collider in `layerMask` that overlaps the box where it stands, lowest world z first.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 origin, Vector2 size, float angleDeg,
                                                  int layerMask = LayerMask::kDefaultRaycastLayers);

    // Brings every body up to date with its transform (queries do this themselves).
    static void SyncTransforms();
    // How many colliders take part in queries.
    static int ColliderCount();
    // Removes every body (tests and shutdown); enabled colliders join again when re-enabled.
    static void Reset();

    // Internal, for Collider2D: joins and leaves the queries; the exact point test.
    static void Register(Collider2D* c);
    static void Unregister(const Collider2D* c);
    static bool ColliderContains(const Collider2D* c, Vector2 point);
};

}  // namespace platform
