/*
 * Checks the 2D physics queries (point, box, line) against circle, box and polygon colliders
 * placed in a fresh scene for each test. Small builders make the objects, and PointHit and BoxHit
 * reduce a hit to the object's name, so an expected "" means nothing was found. Tests move,
 * resize, disable or relayer colliders between two queries with no update call in between, so a
 * query has to work from the colliders' present state.
 */
#include "platform/physics2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

using namespace platform;

namespace {
// Layer names, the log sink, the loaded scene and the physics state are static, shared by the
// whole process, so the fixture sets them up and clears them around each test.
class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LayerMask::ResetNames();
        LayerMask::SetLayerName(8, "Face");
        LayerMask::SetLayerName(9, "Chicken");
        LayerMask::SetLayerName(20, "Arrow");  // past the 16 bits Box2D's own filter has
        SceneManager::Register("Physics2DTest", [] {});
        SceneManager::LoadSceneNow("Physics2DTest");
    }
    void TearDown() override {
        // Goes first: some tests install a sink that captures a local vector, which is already
        // destroyed when TearDown runs, so a line logged during shutdown would write into dead
        // memory.
        Log::SetSink({});
        Engine::Shutdown();
        Physics2D::Reset();
        LayerMask::ResetNames();
    }
    // The layer must have a name by now, as an unknown one would store -1. Depth starts at 0, so a
    // test that cares about z order sets it afterwards.
    static GameObject* Object(const std::string& name, Vector2 at, const std::string& layer) {
        GameObject* obj = GameObject::Create(name);
        obj->transform().localPosition = {at.x, at.y, 0};
        obj->layer = LayerMask::NameToLayer(layer);
        return obj;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector2 at, float radius,
                                    const std::string& layer) {
        auto* c = Object(name, at, layer)->AddComponent<CircleCollider2D>();
        c->radius = radius;
        return c;
    }
    // The size is the full width and height: {2, 1} at {5, 0} covers x 4 to 6 and y -0.5 to 0.5.
    static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size,
                              const std::string& layer) {
        auto* b = Object(name, at, layer)->AddComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    // The name of the object hit by a point test at `p`, or "" for none.
    static std::string PointHit(Vector2 p, int mask) {
        // A line whose two ends coincide stands in for a point, so the tests built on this also
        // cover Linecast at zero length.
        RaycastHit2D hit = Physics2D::Linecast(p, p, mask);
        return hit ? hit.collider->gameObject()->name : "";
    }
    static std::string BoxHit(Vector2 origin, Vector2 size, float angle, int mask) {
        // With no direction and no distance the box stays where it is, which makes the cast an
        // overlap test at rest.
        RaycastHit2D hit = Physics2D::BoxCast(origin, size, angle, {0, 0}, 0, mask);
        return hit ? hit.collider->gameObject()->name : "";
    }
};
}  // namespace

TEST_F(Physics2DTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Face"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Chicken");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    std::vector<std::string> warnings;
    // Installed after the lookups above, so the counts below cover only the GetMask calls and the
    // rename that follow.
    Log::SetSink([&](LogLevel, const std::string& line) { warnings.push_back(line); });
    EXPECT_EQ(LayerMask::GetMask("Face", "Arrow"), (1 << 8) | (1 << 20));
    EXPECT_EQ(LayerMask::GetMask("Face", "Nope"), 1 << 8) << "unknown names are left out";
    EXPECT_EQ(warnings.size(), 1u);
    // A mask is an int with one bit per layer, 0 to 31, so 32 is the first index that has no bit.
    LayerMask::SetLayerName(32, "TooFar");
    EXPECT_EQ(LayerMask::NameToLayer("TooFar"), -1);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(Physics2DTest, PointTestsRespectTheMask) {
    Circle("Face", {0, 0}, 1, "Face");
    Box("Chick", {5, 0}, {2, 1}, "Chicken");
    Box("Arrow", {10, 0}, {1, 4}, "Arrow");
    int face = LayerMask::GetMask("Face"), chick = LayerMask::GetMask("Chicken");
    int arrow = LayerMask::GetMask("Arrow"), all = LayerMask::kAllLayers;
    struct Case {
        Vector2 p;
        int mask;
        const char* expected;
    };
    // The circle's edge is bracketed on the diagonal: (0.7, 0.7) lies 0.99 from the centre, (0.72,
    // 0.72) lies 1.02. The point {5, 0} is inside Chick, yet the mask of the two other layers must
    // miss it.
    const Case cases[] = {
        {{0, 0}, face, "Face"},         {{0.7f, 0.7f}, face, "Face"},
        {{0.72f, 0.72f}, face, ""},     {{0, 0}, chick, ""},
        {{5.9f, 0.4f}, chick, "Chick"}, {{6.1f, 0}, chick, ""},
        {{5, 0}, face | arrow, ""},     {{10, 1.9f}, arrow, "Arrow"},
        {{10, 1.9f}, all, "Arrow"},     {{1, 0}, face, "Face"},  // edges count
        {{6, 0.5f}, chick, "Chick"},    {{20, 20}, all, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p.ToString() + " mask " + std::to_string(c.mask));
        EXPECT_EQ(PointHit(c.p, c.mask), c.expected);
        // OverlapPoint is a separate entry point and has to agree with the zero-length line in
        // every case.
        Collider2D* over = Physics2D::OverlapPoint(c.p, c.mask);
        EXPECT_EQ(over ? over->gameObject()->name : "", c.expected);
    }
}

TEST_F(Physics2DTest, ASwitchedOffColliderIsNotHit) {
    CircleCollider2D* c = Circle("Face", {0, 0}, 1, "Face");
    int mask = LayerMask::GetMask("Face");
    ASSERT_EQ(PointHit({0, 0}, mask), "Face");
    c->SetEnabled(false);
    EXPECT_EQ(PointHit({0, 0}, mask), "");
    // The collider's own test takes no mask, and it too must report nothing while the component is
    // off.
    EXPECT_FALSE(c->OverlapPoint({0, 0}));
    c->SetEnabled(true);
    EXPECT_EQ(PointHit({0, 0}, mask), "Face");
    c->gameObject()->SetActive(false);
    EXPECT_EQ(PointHit({0, 0}, mask), "");
    EXPECT_EQ(BoxHit({0, 0}, {3, 3}, 0, mask), "");
    c->gameObject()->SetActive(true);
    EXPECT_EQ(PointHit({0, 0}, mask), "Face");
    // The pointer c dangles from here on, so the remaining checks go through the static queries
    // only.
    GameObject::DestroyImmediate(c->gameObject());
    EXPECT_EQ(PointHit({0, 0}, mask), "");
    EXPECT_EQ(Physics2D::ColliderCount(), 0);
}

TEST_F(Physics2DTest, CollidersFollowTheirTransforms) {
    GameObject* parent = GameObject::Create("Character");
    CircleCollider2D* mouth = Circle("mouth", {0, 3.3f}, 0.75f, "Face");
    mouth->transform().SetParent(&parent->transform(), false);
    int mask = LayerMask::GetMask("Face");
    EXPECT_EQ(PointHit({0, 3.3f}, mask), "mouth");
    parent->transform().localPosition = {2, -1, 0};
    EXPECT_EQ(PointHit({0, 3.3f}, mask), "") << "the old place is empty";
    // The parent's (2, -1) plus the local (0, 3.3) puts the centre at (2, 2.3).
    EXPECT_EQ(PointHit({2, 2.3f}, mask), "mouth");
    // A fatter mouth, higher up, through the collider's own fields and offset.
    mouth->radius = 1.0f;
    mouth->offset = {0, 0.2f};
    // The centre is now (2, 2.5). The point is 0.9 away, inside the new radius of 1 but outside
    // the former 0.75.
    EXPECT_EQ(PointHit({2.9f, 2.5f}, mask), "mouth");
    // Scaled with the parent: the radius grows by the larger axis.
    parent->transform().localScale = {2, 1, 1};
    // The x scale of 2 makes the radius 2, so a point 1.9 to the side is inside. The centre keeps
    // its height because the y scale is still 1.
    EXPECT_EQ(PointHit({2 + 1.9f, 3.3f + 0.2f - 1}, mask), "mouth");
    // Rotated a quarter turn: the mouth swings round to the left of the parent.
    parent->transform().localScale = {1, 1, 1};
    parent->transform().localRotation = Quaternion::Euler(0, 0, 90);
    // A quarter turn takes the local centre (0, 3.5) to (-3.5, 0). Adding the parent's (2, -1)
    // gives (-1.5, -1), the point asked for.
    EXPECT_EQ(PointHit({2 - 3.5f, -1}, mask), "mouth");
    EXPECT_EQ(PointHit({2, 2.5f}, mask), "");
    // Moved to another layer: another mask finds it.
    mouth->gameObject()->layer = LayerMask::NameToLayer("Arrow");
    EXPECT_EQ(PointHit({2 - 3.5f, -1}, mask), "");
    EXPECT_EQ(PointHit({2 - 3.5f, -1}, LayerMask::GetMask("Arrow")), "mouth");
}

TEST_F(Physics2DTest, RotatedBoxes) {
    BoxCollider2D* box = Box("Board", {0, 0}, {4, 1}, "Default");
    box->transform().localRotation = Quaternion::Euler(0, 0, 45);
    int mask = LayerMask::GetMask("Default");
    EXPECT_EQ(PointHit({1.9f, 0}, mask), "") << "where the unturned box would be";
    // This point is 1.84 along the turned board, whose half length is 2. Its mirror image at
    // (-1.3, 1.3) is as far off sideways, where the half width is only 0.5.
    EXPECT_EQ(PointHit({1.3f, 1.3f}, mask), "Board");
    EXPECT_EQ(PointHit({-1.3f, -1.3f}, mask), "Board");
    EXPECT_EQ(PointHit({-1.3f, 1.3f}, mask), "");
    // A query box turned the same way lies along the board; unturned, it reaches past it.
    EXPECT_EQ(BoxHit({1.7f, 1.7f}, {1, 0.2f}, 45, mask), "Board");
    EXPECT_EQ(BoxHit({0.9f, -0.9f}, {0.2f, 0.2f}, 0, mask), "");
    // The centre (0.9, -0.9) is 1.27 from the board's long axis, so 0.77 from its edge. Turned by
    // -45 the query box reaches only 0.1 that way; turned by 45 it reaches 1.0 and hits.
    EXPECT_EQ(BoxHit({0.9f, -0.9f}, {0.2f, 2.0f}, -45, mask), "") << "parallel beside the board";
    EXPECT_EQ(BoxHit({0.9f, -0.9f}, {0.2f, 2.0f}, 45, mask), "Board") << "across the board";
}

TEST_F(Physics2DTest, BoxOverlapAtRestCountsTouchingAndHonoursTheMask) {
    Box("Trap", {0, 0}, {1, 1}, "Arrow");
    Circle("Stuck", {3, 0}, 0.5f, "Arrow");
    Box("Other", {0, 3}, {1, 1}, "Default");
    int arrows = LayerMask::GetMask("Arrow");
    EXPECT_EQ(BoxHit({1.0f, 0}, {1, 1}, 0, arrows), "Trap") << "edges touching";
    EXPECT_EQ(BoxHit({1.05f, 0}, {1, 1}, 0, arrows), "");
    // Another touch: the query's right side and the circle's left edge both lie at x = 2.5.
    EXPECT_EQ(BoxHit({2.2f, 0}, {0.6f, 0.2f}, 0, arrows), "Stuck");
    EXPECT_EQ(BoxHit({0, 3}, {1, 1}, 0, arrows), "");
    EXPECT_EQ(BoxHit({0, 3}, {1, 1}, 0, LayerMask::kAllLayers), "Other");
    // The query spans x 0 to 3, so it takes in Trap, which ends at 0.5, and Stuck, which begins at
    // 2.5.
    auto all = Physics2D::OverlapBoxAll({1.5f, 0}, {3, 1}, 0, arrows);
    ASSERT_EQ(all.size(), 2u);
}

TEST_F(Physics2DTest, BoxCastAlongADirectionFindsTheFirstCollider) {
    Box("near", {5, 0}, {1, 1}, "Default");
    Box("far", {9, 0}, {1, 1}, "Default");
    RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "near");
    // The moving box leads with its side at x = 0.5 and near begins at 4.5, so it travels 4. A
    // cast of length 3 stops at 3.5 and misses.
    EXPECT_NEAR(hit.distance, 4.0f, 0.05f);
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 20, LayerMask::kAllLayers));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 3, LayerMask::kAllLayers))
        << "too short";
}

TEST_F(Physics2DTest, LinecastsFindTheNearestAlongTheLine) {
    Circle("a", {5, 0}, 1, "Default");
    Circle("b", {10, 0}, 1, "Default");
    RaycastHit2D hit = Physics2D::Linecast({0, 0}, {20, 0}, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "a");
    // The line enters the circle at 5 - 1 = 4, and the normal there points back towards the start.
    EXPECT_NEAR(hit.point.x, 4, 1e-4f);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    // Run backwards, the same line must give b, which shows that the result depends on distance
    // along the line and not on creation order.
    hit = Physics2D::Linecast({20, 0}, {0, 0}, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "b");
    hit = Physics2D::Linecast({10, 0}, {0, 0}, LayerMask::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject()->name, "b") << "starting inside one";
    EXPECT_EQ(hit.distance, 0);
    EXPECT_FALSE(Physics2D::Linecast({0, 2}, {20, 2}, LayerMask::kAllLayers));
}

TEST_F(Physics2DTest, OverlappingCollidersComeLowestZFirst) {
    // Created first but placed deeper, so plain creation order would give the wrong answer.
    CircleCollider2D* back = Circle("back", {0, 0}, 2, "Chicken");
    back->transform().localPosition.z = 1;
    Circle("front", {0, 0}, 1, "Chicken");
    int mask = LayerMask::GetMask("Chicken");
    EXPECT_EQ(PointHit({0, 0}, mask), "front");
    auto all = Physics2D::OverlapPointAll({0, 0}, mask);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject()->name, "front");
    EXPECT_EQ(all[1]->gameObject()->name, "back");
    // Outside front's radius of 1 but within back's 2, so the deeper collider shows.
    EXPECT_EQ(PointHit({1.5f, 0}, mask), "back");
}

TEST_F(Physics2DTest, ConcaveAndFlippedPolygons) {
    // An L: the notch at the top right is outside.
    auto* l = Object("L", {0, 0}, "Default")->AddComponent<PolygonCollider2D>();
    l->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    int mask = LayerMask::kAllLayers;
    EXPECT_EQ(PointHit({0.5f, 1.5f}, mask), "L");
    EXPECT_EQ(PointHit({1.5f, 0.5f}, mask), "L");
    EXPECT_EQ(PointHit({1.5f, 1.5f}, mask), "");
    // Mirrored by a negative scale: the arm now points left.
    l->transform().localScale = {-1, 1, 1};
    // Mirroring also reverses the winding of the outline, so the shape must work for clockwise
    // points as well.
    EXPECT_EQ(PointHit({-1.5f, 0.5f}, mask), "L");
    EXPECT_EQ(PointHit({1.5f, 0.5f}, mask), "");
    // A round outline of many points (more than one convex piece may hold).
    auto* round = Object("round", {10, 0}, "Default")->AddComponent<PolygonCollider2D>();
    round->points.clear();
    // One point every 15 degrees on a unit circle. The diagonal falls on the vertex i = 3, where
    // the outline reaches the full radius: (0.72, 0.72) at 1.02 is out, (0.69, 0.69) at 0.98 is
    // in.
    for (int i = 0; i < 24; ++i)
        round->points.push_back({std::cos(i * kPi / 12), std::sin(i * kPi / 12)});
    EXPECT_EQ(PointHit({10.9f, 0}, mask), "round");
    EXPECT_EQ(PointHit({10.72f, 0.72f}, mask), "");
    EXPECT_EQ(PointHit({10.69f, 0.69f}, mask), "round");
    EXPECT_EQ(PointHit({10, -0.95f}, mask), "round");
}

TEST_F(Physics2DTest, ShapesWithoutAreaAreLeftOutWithAWarning) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel, const std::string& line) { warnings.push_back(line); });
    Box("flat", {0, 0}, {2, 0}, "Default");
    auto* line = Object("line", {5, 0}, "Default")->AddComponent<PolygonCollider2D>();
    // Three points on one straight line enclose nothing, although their number would do for a
    // triangle.
    line->points = {{0, 0}, {1, 0}, {2, 0}};
    BoxCollider2D* squashed = Box("squashed", {10, 0}, {1, 1}, "Default");
    squashed->transform().localScale = {0, 1, 1};
    EXPECT_EQ(PointHit({0, 0}, LayerMask::kAllLayers), "");
    EXPECT_EQ(PointHit({5.5f, 0}, LayerMask::kAllLayers), "");
    EXPECT_EQ(PointHit({10, 0}, LayerMask::kAllLayers), "");
    // Three queries over three bad shapes leave three warnings in all, so a shape is not reported
    // again by each query.
    EXPECT_EQ(warnings.size(), 3u);
    // Growing back to a real size brings it into the queries.
    squashed->transform().localScale = {1, 1, 1};
    EXPECT_EQ(PointHit({10, 0}, LayerMask::kAllLayers), "squashed");
}
