// Where arrows and traps sit on the target, in world units, shared by the scene (the
// colliders) and the build's level check (the room an arrow needs). Positions are relative
// to the target's centre with the target unturned; an arrow (and a trap of angle 0) points
// straight down, so its shapes lie below the centre.
#pragma once

namespace CrazyArrow::Geometry {

// The target's wooden rim, where arrow heads go in.
constexpr float kRimRadius = 1.49f;
// The part of a stuck arrow's shaft just outside the rim: what a later arrow must not touch.
constexpr float kArrowBoxCenterY = -1.90f;
constexpr float kArrowBoxWidth = 0.16f;
constexpr float kArrowBoxHeight = 0.80f;
// A trap: a spike standing on the rim.
constexpr float kTrapBoxCenterY = -1.68f;
constexpr float kTrapBoxWidth = 0.30f;
constexpr float kTrapBoxHeight = 0.40f;
// Where an arrow waits to be thrown, and how far below its own position its head is.
constexpr float kOriginY = -2.f;
constexpr float kHeadDepth = 1.30f;  // the head's distance from the target's centre when stuck

}  // namespace CrazyArrow::Geometry
