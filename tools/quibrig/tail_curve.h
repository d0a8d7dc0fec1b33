// Quib's tail as one smooth curve: the line through the tail's joints (shared art frame,
// y down), sampled at even steps of length. The tail picture is drawn straight along this
// length and bent back onto the curve by a mesh over the tail bones, so it has no joints.
#pragma once

#include <vector>

namespace quibrig {

struct Point {
    double x = 0, y = 0;
};

// The tail's joints in the shared frame: the root of tail1, tail2, tail3, tail4 and the tip.
const std::vector<Point>& TailJoints();
// One sample of the curve: where it is, its unit direction and its length from the root.
struct TailStation {
    Point at, dir;
    double s = 0;
};
// `count` + 1 samples at even lengths from the root to the tip (the tip included).
std::vector<TailStation> TailStations(int count);
// The curve's length from the root to the tip, and the length at each joint (five values).
double TailLength();
std::vector<double> TailJointLengths();
// The tail picture: its height across the tail, and how far it runs past the tip.
constexpr double kTailHeight = 60;
constexpr double kTailTipOver = 0;

}  // namespace quibrig
