/*
 * Turns a finger's drag into a throw and moves the ball one step at a time, keeping no state of
 * its own. Hold takes the held frames and feeds Gather, which moves the strength up or down; at
 * the lift LiftDirection gives the heading and FromDrag makes the fling from both. Move then
 * advances the ball with its bounces, and RestClear picks the stopping place.
 */
#include "home/ball_flight.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Home::BallFlight {

using platform::Vector2;

namespace {
// v reflected about the unit normal n.
Vector2 Reflect(Vector2 v, Vector2 n) {
    const float dot = v.x * n.x + v.y * n.y;
    return v - n * (2 * dot);
}


// The unit vector of a movement, zero for one of at most kMinMove.
Vector2 Unit(Vector2 v) {
    const float len = v.Magnitude();
    return len > kMinMove ? v / len : Vector2{0, 0};
}

// Whether p lies inside [min, max] (edges included).
bool Inside(Vector2 p, Vector2 min, Vector2 max) {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

// Where the segment from a to b first enters `box` from outside: its share t in (0, 1] and
// the normal of the side it crosses; false when it does not enter.
bool Enters(Vector2 a, Vector2 b, const Box& box, float& t, Vector2& normal) {
    if (box.Contains(a)) return false;  // leaving a box (or resting on its side) is free
    // Each axis gives the span of t in which the path lies between the box's two sides; the latest
    // entry and the earliest exit bound the overlap. From (0, 5) to (10, 5), a box from (4, 0) to
    // (6, 10) gives enter 0.4, leave 0.6 and normal (-1, 0).
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    Vector2 side;
    const float from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
    const float lo[2] = {box.min.x, box.min.y}, hi[2] = {box.max.x, box.max.y};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(delta[axis]) < 1e-9f) {
            if (from[axis] <= lo[axis] || from[axis] >= hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - from[axis]) / delta[axis];
        float t1 = (hi[axis] - from[axis]) / delta[axis];
        const float sign = delta[axis] > 0 ? -1.f : 1.f;  // the side faces the way back
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            side = axis == 0 ? Vector2{sign, 0} : Vector2{0, sign};
        }
        leave = std::min(leave, t1);
    }
    // With enter equal to leave the path touches a corner at most; below 0 the box lies behind the
    // start, and above 1 the move stops short of it.
    if (!(enter < leave) || enter < 0 || enter > 1) return false;
    t = enter;
    normal = side;
    return true;
}
}  // namespace

Fling FromDrag(float magnitude, Vector2 direction) {
    Fling f;
    // Strength 50 gives speed 5000, braking 2000 (a third would be 1667) and 0.1 s of coasting.
    // From 200 to 500 extra strength adds coasting alone.
    f.speed = std::min(magnitude * 100.f, 20000.f);
    f.accelerate = std::max(f.speed / 3.f, 2000.f);
    f.moveTime = std::min(magnitude * 0.002f, 1.f);
    f.direction = Unit(direction);
    return f;
}

void Gather(float& magnitude, float& maxMagnitude, float d, float dt) {
    if (d >= magnitude) {
        maxMagnitude = std::max(maxMagnitude, d);
        magnitude += d * 50.f * dt;
    } else {
        // The strength can grow past maxMagnitude, so d may be above the peak and still below the
        // strength. The negative drop is then cut to 0, or a slower move would add strength.
        const float drop = (maxMagnitude - d) * 100.f * dt;
        magnitude = std::max(0.f, magnitude - std::max(0.f, drop));
    }
}

void Hold(Drag& drag, float& magnitude, float& maxMagnitude, Vector2 displacement, float dt) {
    const float d = displacement.Magnitude();
    if (d > kMinMove) {
        // After two still frames of 0.02 s, a move of 30 in the third counts as three moves of 10,
        // so maxMagnitude sees no false peak of 30.
        const int frames = drag.waiting + 1;
        const float each = (drag.waitingTime + dt) / frames;
        for (int i = 0; i < frames; ++i) Gather(magnitude, maxMagnitude, d / frames, each);
        drag.lastMove = displacement;
        drag.sinceMove = 0;
        drag.waiting = 0;
        drag.waitingTime = 0;
        return;
    }
    drag.sinceMove += dt;
    if (drag.sinceMove <= kRecent + 1e-4f) {
        ++drag.waiting;
        drag.waitingTime += dt;
        return;
    }
    // The finger rests: the frames it waited were still ones, and so is this one.
    for (int i = 0; i < drag.waiting; ++i)
        Gather(magnitude, maxMagnitude, 0, drag.waitingTime / drag.waiting);
    drag.waiting = 0;
    drag.waitingTime = 0;
    Gather(magnitude, maxMagnitude, 0, dt);
}

Vector2 LiftDirection(const Drag& drag, Vector2 liftDisplacement, float dt) {
    if (liftDisplacement.Magnitude() > kMinMove) return Unit(liftDisplacement);
    // Hold has not counted the lift frame, so its dt is added here.
    if (drag.sinceMove + dt > kRecent + 1e-4f) return {0, 0};
    return Unit(drag.lastMove);
}

Step Move(Vector2 position, Vector2 direction, float speed, float step, Vector2 min, Vector2 max,
          std::span<const Box> keepOut) {
    Step s;
    s.direction = direction;
    Vector2 q = position + direction.Normalized() * (speed * step);
    // The walls form an else chain: a step past a corner turns the ball at one wall and leaves the
    // other coordinate to a later step.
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
    } else {
        for (const Box& box : keepOut) {
            float t = 0;
            Vector2 n;
            if (!Enters(position, q, box, t, n)) continue;
            s.direction = Reflect(direction, n);
            // The rest of the step is dropped at the contact. The ball ends on the side, which
            // Contains treats as outside.
            q = position + (q - position) * t;
            s.bounced = true;
            break;
        }
    }
    s.position = q;
    return s;
}

Vector2 RestClear(Vector2 position, Vector2 min, Vector2 max, std::span<const Box> keepOut) {
    // std::clamp needs a low bound no higher than the high one, so a max below min is raised to
    // min.
    const Vector2 p{std::clamp(position.x, min.x, std::max(min.x, max.x)),
                    std::clamp(position.y, min.y, std::max(min.y, max.y))};
    auto clear = [&](Vector2 q) {
        if (!Inside(q, min, max)) return false;
        for (const Box& b : keepOut)
            if (b.Contains(q)) return false;
        return true;
    };
    if (clear(p)) return p;
    Vector2 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const Box& b : keepOut) {
        if (!b.Contains(p)) continue;
        // Points on a side do not count as inside this box. In a box from (0, 0) to (10, 4), p at
        // (3, 3) is 3, 7, 3 and 1 away from them and goes to (3, 4).
        const Vector2 candidates[] = {{b.min.x, p.y}, {b.max.x, p.y}, {p.x, b.min.y}, {p.x, b.max.y}};
        for (Vector2 q : candidates) {
            const float distance = (q - p).Magnitude();
            if (distance < bestDistance && clear(q)) {
                best = q;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace Home::BallFlight
