// The living-room ball's flight rules as plain functions: the strength a drag gathers, the
// fling it gives, and one physics step with its wall bounce.
#pragma once

#include "platform/math.h"

namespace Home::BallFlight {

// What a fling starts with.
struct Fling {
    float speed = 0;              // canvas units per second
    float accelerate = 0;         // braking, canvas units per second squared
    float moveTime = 0;           // seconds of coasting at full speed before the braking
    platform::Vector2 direction;  // unit vector (zero for a drag that did not move)
};

// The fling from the drag's strength `magnitude` and the last frame's displacement: speed
// 100 per unit of strength up to 20000, braking a third of the speed but at least 2000,
// coasting 0.002 s per unit up to 1 s.
Fling FromDrag(float magnitude, platform::Vector2 lastDisplacement);

// One held frame: the ball moved `d` canvas units since the last frame. A move at least as
// long as the strength adds d * 50 * dt to it; a slower one takes it towards 0 by up to
// (maxMagnitude - d) * 100 * dt.
void Gather(float& magnitude, float& maxMagnitude, float d, float dt);

// Where a step of the flight leaves the ball.
struct Step {
    platform::Vector2 position;
    platform::Vector2 direction;
    bool bounced = false;
};

// Moves the ball from `position` along `direction` by speed * step, then bounces off at most
// one wall of the box [min, max], tested right, top, left, bottom: the direction reflected
// about the wall's normal and the position put on the wall.
Step Move(platform::Vector2 position, platform::Vector2 direction, float speed, float step,
          platform::Vector2 min, platform::Vector2 max);

}  // namespace Home::BallFlight
