// Whether a Hungry level can be solved by its own hint path: the finger follows the path's
// straight segments from chicken 0 (and back to it on a closed level), touching the field
// every `step` world units, and each touch is played by the game's own stroke rule
// (stroke_rules.h) against the chickens' colliders. The level is solvable when that stroke
// joins every chicken. On top: no two chickens overlap, and no segment passes over the
// collider of a chicken other than its two ends. Plain code: the build runs it over every
// level.
#pragma once

#include <string>
#include <vector>

#include "minigames/hungry/level_data.h"

namespace Hungry {

struct CheckResult {
    bool solvable = false;
    std::string reason;  // why not, when not
    int chickens = 0;
    // The smallest gap between a segment and the collider of a chicken it passes (world
    // units; a large number when there is none to pass).
    float tightest = 0;
    // The smallest distance between two chickens' centres.
    float spacing = 0;
    // Segment passes within one chicken's width of another chicken's collider: how much the
    // path threads between the chickens.
    int closePasses = 0;
};

// The hint's path: the points, and point 0 again on a closed level of three or more.
std::vector<Point> HintPath(const Level& level);
// Whether the level is played closed (a closed level of two points or fewer is open).
bool PlaysClosed(const Level& level);
// The distance from `p` to the segment from `a` to `b`.
float DistanceToSegment(Point p, Point a, Point b);
// Proves `level` as described above; `step` is the finger's sampling along the path.
CheckResult CheckLevel(const Level& level, float step = 0.02f);

}  // namespace Hungry
