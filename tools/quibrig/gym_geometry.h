// Where the gym figure's arms and bar are (shared art frame, y down), and how thick his arms
// are at each gym level. The pieces and the bones both read these.
#pragma once

#include "tools/quibrig/tail_curve.h"

namespace quibrig {

// The left arm at rest: shoulder, elbow and hand (the right arm mirrors it about x = 400).
constexpr Point kShoulderL{300, 500}, kElbowL{236, 596}, kHandL{214, 706};
// Half the thickness of the upper arm and the forearm, and the biceps' bulge, by gym level.
constexpr double kUpperR[4] = {19, 23, 27, 32};
constexpr double kForeR[4] = {17, 19, 22, 25};
constexpr double kBiceps[4] = {0, 10, 17, 24};
// The pull-up bar: its height above the floor (skeleton units), its half-length and where
// the paws grip it (from the middle).
constexpr double kBarHeight = 620, kBarHalf = 330, kGripX = 236;

// How far out the fat figure's shoulders sit.
constexpr double kFatShoulder = 84;

// A point mirrored about the frame's middle.
constexpr Point MirrorX(Point p) {
    return {800 - p.x, p.y};
}

}  // namespace quibrig
