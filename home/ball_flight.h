// The living-room ball's flight rules as plain functions: the strength a drag gathers, the
// direction the finger gives it, the fling, one physics step with its bounce off the walls and
// the controls in the room, and where a ball that stops comes to rest.
#pragma once

#include <span>

#include "platform/math.h"

namespace Home::BallFlight {

// What a fling starts with.
struct Fling {
    float speed = 0;              // canvas units per second
    float accelerate = 0;         // braking, canvas units per second squared
    float moveTime = 0;           // seconds of coasting at full speed before the braking
    platform::Vector2 direction;  // unit vector (zero for a drag that did not move)
};

// The fling from the drag's strength `magnitude` and the finger's direction (any length):
// speed 100 per unit of strength up to 20000, braking a third of the speed but at least
// 2000, coasting 0.002 s per unit up to 1 s.
Fling FromDrag(float magnitude, platform::Vector2 direction);

// One held frame: the ball moved `d` canvas units since the last frame. A move at least as
// long as the strength adds d * 50 * dt to it; a slower one takes it towards 0 by up to
// (maxMagnitude - d) * 100 * dt.
void Gather(float& magnitude, float& maxMagnitude, float d, float dt);

// A movement at most this long (canvas units) is no movement.
inline constexpr float kMinMove = 1e-5f;
// How recent (seconds) the finger's last movement must be to give the fling its direction.
// Frames without movement within this time of the last one are not yet taken as the finger
// resting: a finger pauses a frame before it lifts, and a busy phone reports its moves less
// often than it draws frames.
inline constexpr float kRecent = 0.1f;

// What a drag remembers of the finger's movement.
struct Drag {
    platform::Vector2 lastMove;  // the last movement longer than kMinMove (zero: none)
    float sinceMove = 0;         // seconds since it (or since the finger landed)
    int waiting = 0;             // frames without movement since then, not yet counted
    float waitingTime = 0;       // their seconds
};

// One held frame in which the ball moved by `displacement` over `dt` seconds. A movement
// after frames without one counts as that many frames of equal moves (sparse reports give the
// strength an even drag gives); frames without movement count as the finger resting (d = 0)
// only once kRecent has passed without a movement.
void Hold(Drag& drag, float& magnitude, float& maxMagnitude, platform::Vector2 displacement,
          float dt);

// The fling's direction at the lift: the lift frame's own movement if it has one, else the
// last movement within kRecent of the lift (`dt`: the lift frame's seconds); zero when the
// finger gave none.
platform::Vector2 LiftDirection(const Drag& drag, platform::Vector2 liftDisplacement, float dt);

// Where a step of the flight leaves the ball.
struct Step {
    platform::Vector2 position;
    platform::Vector2 direction;
    bool bounced = false;
};

// A box the ball's centre keeps out of (a control grown by the ball's half size).
struct Box {
    platform::Vector2 min, max;
    bool Contains(platform::Vector2 p) const {
        return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
    }
};

// Moves the ball from `position` along `direction` by speed * step, then bounces off at most
// one wall of the box [min, max], tested right, top, left, bottom: the direction reflected
// about the wall's normal and the position put on the wall. With no wall reached, the first
// of `keepOut` that the move enters (from outside) bounces it the same way off the side it
// crossed, the ball put where it met that side.
Step Move(platform::Vector2 position, platform::Vector2 direction, float speed, float step,
          platform::Vector2 min, platform::Vector2 max, std::span<const Box> keepOut = {});

// Where a ball stopping at `position` comes to rest: inside [min, max] and, if it stopped
// over one of `keepOut`, moved out across that box's nearest side that leaves it clear of
// them all and inside [min, max] (left where it is when none does).
platform::Vector2 RestClear(platform::Vector2 position, platform::Vector2 min,
                            platform::Vector2 max, std::span<const Box> keepOut);

}  // namespace Home::BallFlight
