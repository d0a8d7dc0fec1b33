/*
 * Computes the ball's motion without keeping any state: Gather updates a drag's strength, FromDrag
 * turns that strength into a fling, and Move advances a position by one step. The caller holds
 * strength, peak, position and direction between calls.
 */
#include "home/ball_flight.h"

#include <algorithm>

namespace Home::BallFlight {

using platform::Vector2;

namespace {
// v reflected about the unit normal n.
Vector2 Reflect(Vector2 v, Vector2 n) {
    const float dot = v.x * n.x + v.y * n.y;
    return v - n * (2 * dot);
}
}  // namespace

Fling FromDrag(float magnitude, Vector2 lastDisplacement) {
    Fling f;
    // A magnitude of 90 gives speed 9000, braking 3000 and 0.18 s of coasting; at 30 the speed is
    // 3000 and the 2000 floor sets the braking.
    f.speed = std::min(magnitude * 100.f, 20000.f);
    f.accelerate = std::max(f.speed / 3.f, 2000.f);
    f.moveTime = std::min(magnitude * 0.002f, 1.f);
    const float len = lastDisplacement.Magnitude();
    // A nearly zero length is not divided by.
    f.direction = len > 1e-5f ? lastDisplacement / len : Vector2{0, 0};
    return f;
}

void Gather(float& magnitude, float& maxMagnitude, float d, float dt) {
    if (d >= magnitude) {
        maxMagnitude = std::max(maxMagnitude, d);
        magnitude += d * 50.f * dt;
    } else {
        // With strength 100, peak 40, d 10 and dt 0.02 the drop is 60, leaving 40. A negative
        // drop, when d exceeds the peak, counts as 0.
        const float drop = (maxMagnitude - d) * 100.f * dt;
        magnitude = std::max(0.f, magnitude - std::max(0.f, drop));
    }
}

Step Move(Vector2 position, Vector2 direction, float speed, float step, Vector2 min, Vector2 max) {
    Step s;
    s.direction = direction;
    Vector2 q = position + direction.Normalized() * (speed * step);
    if (q.x >= max.x) {
        s.direction = Reflect(direction, {-1, 0});
        q.x = max.x;
        s.bounced = true;
    } else if (q.y >= max.y) {
        s.direction = Reflect(direction, {0, -1});
        q.y = max.y;
        s.bounced = true;
    } else if (q.x <= min.x) {
        s.direction = Reflect(direction, {1, 0});
        q.x = min.x;
        s.bounced = true;
    } else if (q.y <= min.y) {
        s.direction = Reflect(direction, {0, 1});
        q.y = min.y;
        s.bounced = true;
    }
    s.position = q;
    return s;
}

}  // namespace Home::BallFlight
