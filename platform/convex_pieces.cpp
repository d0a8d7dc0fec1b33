/*
 * Splits a polygon outline into convex pieces by ear clipping. ConvexPieces first cleans the
 * outline, gives up on one with almost no area, turns it counter-clockwise, and returns it whole
 * if it is convex and small enough; otherwise it cuts off triangles until one remains. The corner
 * and containment tests depend on that winding, so the reversal has to come before them.
 */
#include "platform/convex_pieces.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Cross product of (b - a) and (c - a): positive when a, b, c turn left.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The outline without repeated points and without points on a straight run.
std::vector<Vector2> Clean(const std::vector<Vector2>& in, float eps) {
    std::vector<Vector2> pts;
    for (Vector2 p : in)
        if (pts.empty() || Vector2::Distance(pts.back(), p) > eps) pts.push_back(p);
    while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= eps) pts.pop_back();
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i],
                    c = pts[(i + 1) % pts.size()];
            float scale = std::max(Vector2::Distance(a, b), Vector2::Distance(b, c));
            // The tolerance grows with the longer edge, as the cross product does. For (0,0),
            // (1,0), (2,0) the product is 0 and the middle point goes.
            if (std::fabs(Cross(a, b, c)) <= eps * scale) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
                // Removing a point gives its neighbours new corners that may now be straight, so
                // the scan starts over.
                break;
            }
        }
    }
    return pts;
}
}  // namespace

// Shoelace sum: twice the area, positive for a counter-clockwise outline. A unit square gives 2 or
// -2.
float SignedArea2(const std::vector<Vector2>& outline) {
    float a = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

bool IsConvex(const std::vector<Vector2>& outline) {
    size_t n = outline.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float c = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
        int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        // Straight corners have no say, but an outline of nothing else leaves `sign` at 0 and does
        // not count as convex.
        if (s == 0) continue;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& outline,
                                               int maxVertices) {
    std::vector<std::vector<Vector2>> pieces;
    std::vector<Vector2> pts = Clean(outline, 1e-5f);
    if (pts.size() < 3 || std::fabs(SignedArea2(pts)) <= 1e-9f) return pieces;
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
        pieces.push_back(pts);
        return pieces;
    }
    // Ear clipping: cut off a convex corner whose triangle holds no other point.
    std::vector<Vector2> ring = pts;
    // Each cut removes one point, so an L of 6 corners gives 3 cuts and a last triangle, 4 pieces.
    while (ring.size() > 3) {
        size_t n = ring.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                // Points on the triangle's edge count as inside, which keeps a cut from running
                // through another vertex.
                if (InTriangle(ring[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) break;  // a self-crossing outline: keep the pieces found so far
    }
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > 0) pieces.push_back(ring);
    return pieces;
}

}  // namespace platform
