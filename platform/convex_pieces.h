// Splitting a polygon outline into convex pieces small enough for the physics shapes.
#pragma once

#include <vector>

#include "platform/math.h"

namespace platform {

// Twice the signed area of the outline: positive when counter-clockwise.
float SignedArea2(const std::vector<Vector2>& outline);

// Whether the outline (either winding) is convex; collinear points are allowed.
bool IsConvex(const std::vector<Vector2>& outline);

// Convex pieces covering a simple outline (either winding): the outline itself when it is
// convex with at most `maxVertices` points, else triangles by ear clipping. Repeated and
// collinear points are dropped; a degenerate outline gives no pieces.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               int maxVertices = 8);

}  // namespace platform
