// The ball's flight rules on their own: the fling a strength gives, how a drag gathers
// strength, and which wall a step bounces off when it reaches a corner.
#include "home/ball_flight.h"

#include <gtest/gtest.h>

#include <cmath>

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
