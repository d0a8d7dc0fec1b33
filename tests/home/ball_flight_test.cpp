// The ball's flight rules on their own: the fling a strength gives, how a drag gathers
// strength, and which wall a step bounces off when it reaches a corner.
#include "home/ball_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using platform::Vector2;
namespace BF = Home::BallFlight;

TEST(BallFlight, AFlingsSpeedBrakingAndCoastingFollowItsStrength) {
    struct Case {
        float strength, speed, braking, coasting;
    };
    const Case cases[] = {
        {5, 500, 2000, 0.01f},            // weak: the braking floor
        {60, 6000, 2000, 0.12f},          // a third of 6000 is the floor itself
        {90, 9000, 3000, 0.18f},          // a third of the speed
        {300, 20000, 20000 / 3.f, 0.6f},  // the speed cap
        {1000, 20000, 20000 / 3.f, 1},    // the coasting cap
    };
    for (const Case& c : cases) {
        const BF::Fling f = BF::FromDrag(c.strength, {3, 4});
        EXPECT_FLOAT_EQ(f.speed, c.speed) << c.strength;
        EXPECT_FLOAT_EQ(f.accelerate, c.braking) << c.strength;
        EXPECT_FLOAT_EQ(f.moveTime, c.coasting) << c.strength;
        EXPECT_FLOAT_EQ(f.direction.x, 0.6f);
        EXPECT_FLOAT_EQ(f.direction.y, 0.8f);
    }
    EXPECT_EQ(BF::FromDrag(10, {1e-6f, 0}).direction, Vector2(0, 0)) << "no direction from no move";
}

TEST(BallFlight, ASteadySwipeBuildsStrengthAndSlowingDownLosesItFast) {
    float m = 0, max = 0;
    const float dt = 0.02f;
    BF::Gather(m, max, 20, dt);
    EXPECT_FLOAT_EQ(m, 20);  // 20 * 50 * 0.02
    BF::Gather(m, max, 20, dt);
    EXPECT_FLOAT_EQ(m, 40);
    BF::Gather(m, max, 20, dt);
    EXPECT_FLOAT_EQ(m, 40) << "moving as fast as before but slower than the strength: kept";
    BF::Gather(m, max, 5, dt);
    EXPECT_FLOAT_EQ(m, 10) << "(20 - 5) * 100 * 0.02 taken off";
    BF::Gather(m, max, 0, dt);
    EXPECT_FLOAT_EQ(m, 0) << "and never below 0";
    EXPECT_FLOAT_EQ(max, 20);
}

TEST(BallFlight, AStepIntoACornerBouncesOffOneWallRightTopLeftBottom) {
    const Vector2 min{-100, -200}, max{100, 200};
    const float s = std::sqrt(0.5f);
    struct Case {
        Vector2 from, direction;
        Vector2 bounced;  // the direction after the step
        Vector2 at;       // where the step leaves the ball
    };
    const Case cases[] = {
        {{95, 195}, {s, s}, {-s, s}, {100, 195 + 10 * s}},        // right before top
        {{-95, 195}, {-s, s}, {-s, -s}, {-95 - 10 * s, 200}},     // top before left
        {{-95, -195}, {-s, -s}, {s, -s}, {-100, -195 - 10 * s}},  // left before bottom
        {{95, -195}, {s, -s}, {-s, -s}, {100, -195 - 10 * s}},    // right before bottom
        {{0, 0}, {0, 1}, {0, 1}, {0, 10}},                        // no wall
    };
    for (const Case& c : cases) {
        const BF::Step st = BF::Move(c.from, c.direction, 500, 0.02f, min, max);
        EXPECT_NEAR(st.direction.x, c.bounced.x, 1e-5) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(st.direction.y, c.bounced.y, 1e-5) << c.from.x << "," << c.from.y;
        EXPECT_NEAR(st.position.x, c.at.x, 1e-3);
        EXPECT_NEAR(st.position.y, c.at.y, 1e-3);
        EXPECT_EQ(st.bounced, !(c.bounced == c.direction));
    }
    // The top waits for the next step.
    const BF::Step first = BF::Move({95, 195}, {s, s}, 500, 0.02f, min, max);
    const BF::Step second = BF::Move(first.position, first.direction, 500, 0.02f, min, max);
    EXPECT_NEAR(second.direction.y, -s, 1e-5);
    EXPECT_FLOAT_EQ(second.position.y, 200);
}

// A drag fed frame by frame: `moves` per frame (zero for a frame without movement), at 60
// frames a second; answers the strength and the direction the lift (without movement of its
// own) gives.
struct DragResult {
    float strength;
    Vector2 direction;
};
static DragResult Play(const std::vector<Vector2>& moves) {
    BF::Drag drag;
    float m = 0, max = 0;
    for (Vector2 d : moves) BF::Hold(drag, m, max, d, 1 / 60.f);
    return {m, BF::LiftDirection(drag, {0, 0}, 1 / 60.f)};
}

TEST(BallFlight, TheFlingsDirectionIsTheFingersLastMovementWithinATenthOfASecond) {
    const Vector2 right{30, 0}, none{0, 0};
    const std::vector<Vector2> even(8, right);
    const DragResult smooth = Play(even);
    ASSERT_GT(smooth.strength, 0);
    EXPECT_EQ(smooth.direction, Vector2(1, 0));

    // One still frame before the lift: the same strength, the same direction.
    std::vector<Vector2> paused = even;
    paused.push_back(none);
    EXPECT_FLOAT_EQ(Play(paused).strength, smooth.strength);
    EXPECT_EQ(Play(paused).direction, Vector2(1, 0));

    // Moves reported every third frame, three frames' worth each: as strong as the even drag.
    std::vector<Vector2> sparse;
    for (int i = 0; i < 8; ++i) {
        sparse.push_back(none);
        sparse.push_back(none);
        sparse.push_back(right * 3);
    }
    sparse.push_back(none);
    EXPECT_NEAR(Play(sparse).strength, smooth.strength, 1e-3);
    EXPECT_EQ(Play(sparse).direction, Vector2(1, 0));

    // The last movement decides, however short, as long as it is longer than the threshold.
    std::vector<Vector2> turned = even;
    turned.push_back({0, -0.5f});
    EXPECT_EQ(Play(turned).direction, Vector2(0, -1));
    turned.push_back({0, 5e-6f});  // jitter below the threshold does not count
    EXPECT_EQ(Play(turned).direction, Vector2(0, -1));

    // A finger that rests longer than a tenth of a second has lost its strength and gives no
    // direction: slowing down still costs the fling.
    std::vector<Vector2> rested = even;
    rested.insert(rested.end(), 7, none);
    EXPECT_FLOAT_EQ(Play(rested).strength, 0);
    EXPECT_EQ(Play(rested).direction, Vector2(0, 0));
    // A finger that slows (but still moves) loses strength as before.
    std::vector<Vector2> slowing = even;
    slowing.push_back({5, 0});
    EXPECT_LT(Play(slowing).strength, smooth.strength);

    // The lift frame's own movement is the latest of all.
    BF::Drag drag;
    float m = 0, max = 0;
    for (Vector2 d : even) BF::Hold(drag, m, max, d, 1 / 60.f);
    EXPECT_EQ(BF::LiftDirection(drag, {0, 12}, 1 / 60.f), Vector2(0, 1));
    // A drag that never moved has no direction.
    EXPECT_EQ(Play(std::vector<Vector2>(3, none)).direction, Vector2(0, 0));
}

TEST(BallFlight, TheBallBouncesOffTheControlsInTheRoomAndNeverRestsOverOne) {
    const Vector2 min{-400, -500}, max{400, 500};
    // A switch in the top-left corner and a card at the bottom right, grown by the ball's half
    // size (so they reach past the bounds).
    const BF::Box boxes[] = {{{-450, 300}, {-200, 550}}, {{100, -550}, {450, -200}}};
    struct Case {
        const char* what;
        Vector2 from, direction;
        Vector2 bounced, at;
        bool hit;
    };
    const Case cases[] = {
        {"up into the switch's bottom", {-300, 290}, {0, 1}, {0, -1}, {-300, 300}, true},
        {"left into the switch's right side", {-190, 400}, {-1, 0}, {1, 0}, {-200, 400}, true},
        {"down onto the card's top", {200, -190}, {0, -1}, {0, 1}, {200, -200}, true},
        {"past them both", {0, 0}, {0, 1}, {0, 1}, {0, 10}, false},
        {"out of a box it starts in", {200, -300}, {0, 1}, {0, 1}, {200, -290}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BF::Step st = BF::Move(c.from, c.direction, 500, 0.02f, min, max, boxes);
        EXPECT_EQ(st.bounced, c.hit);
        EXPECT_NEAR(st.direction.x, c.bounced.x, 1e-5);
        EXPECT_NEAR(st.direction.y, c.bounced.y, 1e-5);
        EXPECT_NEAR(st.position.x, c.at.x, 1e-3);
        EXPECT_NEAR(st.position.y, c.at.y, 1e-3);
    }
    // A fast ball cannot pass through a box within one step.
    const BF::Step fast = BF::Move({-300, 0}, {0, 1}, 20000, 0.02f, min, max, boxes);
    EXPECT_TRUE(fast.bounced);
    EXPECT_NEAR(fast.position.y, 300, 1e-3);
    // The walls come first: a step that reaches a wall ignores the boxes.
    const BF::Step wall = BF::Move({-395, 290}, {-std::sqrt(0.5f), std::sqrt(0.5f)}, 500, 0.02f,
                                   min, max, boxes);
    EXPECT_EQ(wall.position.x, -400);

    struct Rest {
        const char* what;
        Vector2 stop, rest;
    };
    const Rest rests[] = {
        {"in the open: where it stops", {0, 0}, {0, 0}},
        {"just inside the switch's bottom: below it", {-300, 310}, {-300, 300}},
        {"over the card near its left: beside it", {120, -400}, {100, -400}},
        {"past the bounds (let go over a bar): inside them", {0, 700}, {0, 500}},
        {"past the bounds over the switch: inside and clear", {-500, 350}, {-400, 300}},
    };
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.what);
        const Vector2 p = BF::RestClear(r.stop, min, max, boxes);
        EXPECT_NEAR(p.x, r.rest.x, 1e-3);
        EXPECT_NEAR(p.y, r.rest.y, 1e-3);
    }
}
