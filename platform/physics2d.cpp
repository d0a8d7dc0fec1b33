#include "platform/physics2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/convex_pieces.h"
#include "platform/log.h"

namespace platform {
namespace {
// Half size of the box that finds candidates around a query point (world units).
constexpr float kPointBox = 0.001f;
// Smallest area of a convex piece that Box2D is given (world units squared).
constexpr float kMinPieceArea = 1e-5f;

// One collider's body and what it was last built from.
struct Entry {
    Collider2D* collider = nullptr;
    b2Body* body = nullptr;
    uint64_t order = 0;  // registration order, the last tie-break
    // Box2D's category bits are 16 wide; the layer's bit (of 32) is kept here instead.
    int category = 0;
    float z = 0;  // world z, for ordering hits
    bool built = false;
    ColliderShape shape;   // the local shape the fixtures were made from
    float linear[4] = {};  // body-local linear part of the world matrix they were made with
};

struct World {
    b2World world{b2Vec2(0, 0)};
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextOrder = 0;
};

// Never destroyed: colliders may leave the queries during static destruction.
World*& TheWorld() {
    static World* w = new World();
    return w;
}

Entry* Find(const Collider2D* c) {
    for (auto& e : TheWorld()->entries)
        if (e->collider == c) return e.get();
    return nullptr;
}

b2Vec2 B2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(1.f, std::max(std::fabs(a), std::fabs(b)));
}

// The piece with points closer than Box2D's weld distance merged; empty if too small to keep.
std::vector<b2Vec2> Weldable(const std::vector<Vector2>& piece) {
    std::vector<b2Vec2> out;
    const float weld = b2_linearSlop;  // twice Box2D's own weld distance, to stay clear of it
    for (Vector2 p : piece) {
        bool dup = false;
        for (b2Vec2 q : out)
            if (b2DistanceSquared(B2(p), q) < weld * weld) dup = true;
        if (!dup) out.push_back(B2(p));
    }
    if (out.size() < 3) return {};
    std::vector<Vector2> pts;
    for (b2Vec2 q : out) pts.push_back(V2(q));
    if (std::fabs(SignedArea2(pts)) * 0.5f < kMinPieceArea) return {};
    return out;
}

// Rebuilds the fixtures of `e` from its local shape seen through the linear part `L`
// (row-major 2x2, body-local). `lossy` is the world scale along the object's axes.
void BuildFixtures(Entry& e, const ColliderShape& shape, const float L[4], Vector2 lossy) {
    for (b2Fixture* f = e.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        e.body->DestroyFixture(f);
        f = next;
    }
    auto apply = [&](Vector2 p) {
        return Vector2{L[0] * p.x + L[1] * p.y, L[2] * p.x + L[3] * p.y};
    };
    b2FixtureDef def;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&e);
    def.isSensor = true;
    bool any = false;
    if (shape.kind == ColliderShape::Kind::Circle) {
        float r = shape.radius * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
        if (r > 0) {
            b2CircleShape circle;
            circle.m_p = B2(apply(shape.center));
            circle.m_radius = r;
            def.shape = &circle;
            e.body->CreateFixture(&def);
            any = true;
        }
    } else {
        std::vector<Vector2> outline;
        for (Vector2 p : shape.points) outline.push_back(apply(p));
        for (const auto& piece : ConvexPieces(outline, b2_maxPolygonVertices)) {
            std::vector<b2Vec2> pts = Weldable(piece);
            if (pts.empty()) continue;
            b2PolygonShape poly;
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            poly.m_radius = 0;  // exact edges: no simulation needs the skin
            def.shape = &poly;
            e.body->CreateFixture(&def);
            any = true;
        }
    }
    if (!any && e.collider->gameObject())
        Log::Warning("Physics2D: the collider of \"" + e.collider->gameObject()->Path() +
                     "\" has no area at its current scale; queries will not find it");
}

// Brings one body up to date: layer, pose, and the fixtures when shape or scale changed.
void Sync(Entry& e) {
    Collider2D* c = e.collider;
    GameObject* obj = c->gameObject();
    int layer = obj->layer;
    if (layer < 0 || layer >= LayerMask::kLayerCount) layer = 0;
    e.category = 1 << layer;
    Matrix4 m = c->transform().localToWorldMatrix();
    float a = m.m[0][0], b = m.m[0][1], cc = m.m[1][0], d = m.m[1][1];
    float angle = (a == 0 && cc == 0) ? 0.f : std::atan2(cc, a);
    float cs = std::cos(angle), sn = std::sin(angle);
    float L[4] = {cs * a + sn * cc, cs * b + sn * d, -sn * a + cs * cc, -sn * b + cs * d};
    b2Vec2 pos(m.m[0][3], m.m[1][3]);
    e.z = m.m[2][3];
    if (e.body->GetPosition() != pos || e.body->GetAngle() != angle)
        e.body->SetTransform(pos, angle);
    ColliderShape shape = c->LocalShape();
    bool same = e.built && shape == e.shape;
    for (int i = 0; i < 4 && same; ++i) same = Near(L[i], e.linear[i]);
    if (same) return;
    Vector2 lossy{std::sqrt(a * a + cc * cc), std::sqrt(b * b + d * d)};
    BuildFixtures(e, shape, L, lossy);
    e.shape = std::move(shape);
    std::copy(L, L + 4, e.linear);
    e.built = true;
}

Entry* EntryOf(b2Fixture* f) {
    return reinterpret_cast<Entry*>(f->GetUserData().pointer);
}

// Lowest world z first, then the order the colliders joined.
bool Before(const Entry* x, const Entry* y) {
    return x->z != y->z ? x->z < y->z : x->order < y->order;
}

// Collects the colliders in a mask whose fixtures pass `test`, from an AABB query.
template <class Test>
struct Collect : b2QueryCallback {
    int mask;
    Test test;
    std::vector<Entry*> hits;
    Collect(int m, Test t) : mask(m), test(t) {}
    bool ReportFixture(b2Fixture* f) override {
        Entry* e = EntryOf(f);
        if ((e->category & mask) == 0) return true;
        if (std::find(hits.begin(), hits.end(), e) != hits.end()) return true;
        if (test(f)) hits.push_back(e);
        return true;
    }
};

// Every collider in `mask` holding `p`, lowest z first.
std::vector<Entry*> PointHits(Vector2 p, int mask) {
    Physics2D::SyncTransforms();
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - kPointBox, p.y - kPointBox);
    box.upperBound = b2Vec2(p.x + kPointBox, p.y + kPointBox);
    auto test = [p](b2Fixture* f) { return f->TestPoint(B2(p)); };
    Collect<decltype(test)> q(mask, test);
    TheWorld()->world.QueryAABB(&q, box);
    std::sort(q.hits.begin(), q.hits.end(), Before);
    return q.hits;
}

// A query box: its shape (centred at the origin) and where it stands.
struct QueryBox {
    b2PolygonShape shape;
    b2Transform xf;
};

QueryBox MakeBox(Vector2 origin, Vector2 size, float angleDeg) {
    QueryBox q;
    float hx = std::max(std::fabs(size.x) * 0.5f, 1e-4f),
          hy = std::max(std::fabs(size.y) * 0.5f, 1e-4f);
    q.shape.SetAsBox(hx, hy);
    q.shape.m_radius = 0;
    q.xf.Set(B2(origin), angleDeg * kDeg2Rad);
    return q;
}

// Every collider in `mask` overlapping the box where it stands, lowest z first.
std::vector<Entry*> BoxHits(const QueryBox& box, int mask) {
    Physics2D::SyncTransforms();
    b2AABB aabb;
    box.shape.ComputeAABB(&aabb, box.xf, 0);
    auto test = [&box](b2Fixture* f) {
        return b2TestOverlap(&box.shape, 0, f->GetShape(), 0, box.xf, f->GetBody()->GetTransform());
    };
    Collect<decltype(test)> q(mask, test);
    TheWorld()->world.QueryAABB(&q, aabb);
    std::sort(q.hits.begin(), q.hits.end(), Before);
    return q.hits;
}

// The closest point of entry `e`'s fixtures to the box (a point inside both when they overlap).
Vector2 ClosestPoint(const Entry& e, const QueryBox& box) {
    Vector2 best = V2(box.xf.p);
    float bestDistance = INFINITY;
    for (const b2Fixture* f = e.body->GetFixtureList(); f; f = f->GetNext()) {
        b2DistanceInput in;
        in.proxyA.Set(&box.shape, 0);
        in.proxyB.Set(f->GetShape(), 0);
        in.transformA = box.xf;
        in.transformB = e.body->GetTransform();
        in.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        if (out.distance < bestDistance) {
            bestDistance = out.distance;
            best = V2(out.pointB);
        }
    }
    return best;
}
}  // namespace

void Physics2D::Register(Collider2D* c) {
    if (!c || Find(c)) return;
    World* w = TheWorld();
    auto e = std::make_unique<Entry>();
    e->collider = c;
    e->order = w->nextOrder++;
    b2BodyDef def;
    def.type = b2_staticBody;
    e->body = w->world.CreateBody(&def);
    Sync(*e);
    w->entries.push_back(std::move(e));
}

void Physics2D::Unregister(const Collider2D* c) {
    World* w = TheWorld();
    for (auto it = w->entries.begin(); it != w->entries.end(); ++it) {
        if ((*it)->collider != c) continue;
        w->world.DestroyBody((*it)->body);
        w->entries.erase(it);
        return;
    }
}

bool Physics2D::ColliderContains(const Collider2D* c, Vector2 point) {
    Entry* e = Find(c);
    if (!e) return false;
    Sync(*e);
    for (const b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext())
        if (f->TestPoint(B2(point))) return true;
    return false;
}

void Physics2D::SyncTransforms() {
    for (auto& e : TheWorld()->entries) Sync(*e);
}

int Physics2D::ColliderCount() {
    return static_cast<int>(TheWorld()->entries.size());
}

void Physics2D::Reset() {
    World*& w = TheWorld();
    delete w;
    w = new World();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto hits = PointHits(point, layerMask);
    return hits.empty() ? nullptr : hits.front()->collider;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Entry* e : PointHits(point, layerMask)) out.push_back(e->collider);
    return out;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    RaycastHit2D hit;
    Vector2 d = end - start;
    auto inside = PointHits(start, layerMask);
    if (!inside.empty()) {
        hit.collider = inside.front()->collider;
        hit.point = start;
        hit.normal = -d.Normalized();
        return hit;
    }
    if (d.x * d.x + d.y * d.y < 1e-12f) return hit;  // a point test that found nothing
    struct Ray : b2RayCastCallback {
        int mask;
        Entry* best = nullptr;
        float fraction = 2;
        b2Vec2 point, normal;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            Entry* e = EntryOf(f);
            if ((e->category & mask) == 0) return -1;
            bool closer =
                t < fraction - 1e-6f || (std::fabs(t - fraction) <= 1e-6f && Before(e, best));
            if (closer) {
                best = e;
                fraction = t;
                point = p;
                normal = n;
            }
            return 1;  // keep the whole segment: equal distances are ordered by z
        }
    } ray;
    ray.mask = layerMask;
    TheWorld()->world.RayCast(&ray, B2(start), B2(end));
    if (!ray.best) return hit;
    hit.collider = ray.best->collider;
    hit.point = V2(ray.point);
    hit.normal = V2(ray.normal);
    hit.fraction = ray.fraction;
    hit.distance = ray.fraction * d.Magnitude();
    return hit;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angleDeg, Vector2 direction,
                                float distance, int layerMask) {
    RaycastHit2D hit;
    QueryBox box = MakeBox(origin, size, angleDeg);
    auto start = BoxHits(box, layerMask);
    Vector2 dir = direction.Normalized();
    if (!start.empty()) {
        hit.collider = start.front()->collider;
        hit.point = ClosestPoint(*start.front(), box);
        hit.normal = -dir;
        return hit;
    }
    if (distance <= 0 || (dir.x == 0 && dir.y == 0)) return hit;
    // The box swept along the direction: candidates from the swept bounds, then shape casts.
    b2Vec2 travel = B2(dir * distance);
    b2AABB a0, a1;
    box.shape.ComputeAABB(&a0, box.xf, 0);
    b2Transform endXf = box.xf;
    endXf.p += travel;
    box.shape.ComputeAABB(&a1, endXf, 0);
    a0.Combine(a1);
    auto any = [](b2Fixture*) { return true; };
    Collect<decltype(any)> q(layerMask, any);
    TheWorld()->world.QueryAABB(&q, a0);
    float bestLambda = 2;
    for (Entry* e : q.hits) {
        for (const b2Fixture* f = e->body->GetFixtureList(); f; f = f->GetNext()) {
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), 0);
            in.proxyB.Set(&box.shape, 0);
            in.transformA = e->body->GetTransform();
            in.transformB = box.xf;
            in.translationB = travel;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            bool closer = out.lambda < bestLambda - 1e-6f ||
                          (hit.collider && std::fabs(out.lambda - bestLambda) <= 1e-6f &&
                           Before(e, Find(hit.collider)));
            if (!closer) continue;
            bestLambda = out.lambda;
            hit.collider = e->collider;
            hit.point = V2(out.point);
            hit.normal = V2(out.normal);
            hit.fraction = out.lambda;
            hit.distance = out.lambda * distance;
        }
    }
    return hit;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 origin, Vector2 size, float angleDeg,
                                                  int layerMask) {
    std::vector<Collider2D*> out;
    for (Entry* e : BoxHits(MakeBox(origin, size, angleDeg), layerMask)) out.push_back(e->collider);
    return out;
}

}  // namespace platform
