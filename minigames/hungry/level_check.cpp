/*
 * Proves a level by playing it. CheckLevel first measures the layout, then moves a simulated
 * finger along HintPath and applies the stroke rule at each sample, with chicken indices as the
 * items and -1 for none. It returns at the first fault with solvable still false and a reason, so
 * the measurements are complete only when the layout loops have run through.
 */
#include "minigames/hungry/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "minigames/hungry/stroke_rules.h"

namespace Hungry {

namespace {
float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}
// The chickens whose colliders hold `p` (edges included), lowest index first.
std::vector<int> ChickensAt(const Level& level, Point p) {
    std::vector<int> out;
    for (size_t i = 0; i < level.Points.size(); ++i)
        if (Distance(level.Points[i], p) <= kChickenRadius) out.push_back(static_cast<int>(i));
    return out;
}
}  // namespace

bool PlaysClosed(const Level& level) {
    return level.ClosePath && level.Points.size() > 2;
}

std::vector<Point> HintPath(const Level& level) {
    std::vector<Point> path = level.Points;
    if (PlaysClosed(level)) path.push_back(level.Points[0]);
    return path;
}

float DistanceToSegment(Point p, Point a, Point b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    // t is the place along the segment nearest to p, 0 at a and 1 at b. For p (3, 1) and a segment
    // from (0, 0) to (2, 0) it is 6 / 4 = 1.5, clamped to 1, so the distance is taken to b, about
    // 1.41. Equal ends would divide by zero, so t is then 0.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    return Distance(p, {a.x + t * dx, a.y + t * dy});
}

CheckResult CheckLevel(const Level& level, float step) {
    CheckResult r;
    const int n = static_cast<int>(level.Points.size());
    r.chickens = n;
    r.tightest = 1e9f;
    r.spacing = 1e9f;
    if (n == 0) {
        r.reason = "it has no chickens";
        return r;
    }
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            float d = Distance(level.Points[i], level.Points[j]);
            r.spacing = std::min(r.spacing, d);
            if (d <= 2 * kChickenRadius) {
                r.reason = "chickens " + std::to_string(i) + " and " + std::to_string(j) +
                           " overlap (" + Fixed(d) + " apart)";
                return r;
            }
        }
    const std::vector<Point> path = HintPath(level);
    const bool closed = PlaysClosed(level);
    for (size_t s = 0; s + 1 < path.size(); ++s) {
        // The last segment of a closed path ends on chicken 0: four points give five path entries,
        // and s = 3 leads from 3 to 0.
        int from = static_cast<int>(s), to = closed && s + 2 == path.size() ? 0 : from + 1;
        for (int c = 0; c < n; ++c) {
            if (c == from || c == to) continue;
            float gap = DistanceToSegment(level.Points[c], path[s], path[s + 1]) - kChickenRadius;
            if (gap <= 0) {
                r.reason = "the segment from chicken " + std::to_string(from) + " to " +
                           std::to_string(to) + " passes over chicken " + std::to_string(c);
                return r;
            }
            r.tightest = std::min(r.tightest, gap);
            if (gap < kChickenSize) ++r.closePasses;
        }
    }
    // The finger down on chicken 0 and along the path: every touch by the game's rule.
    std::vector<int> exists, selects;
    for (int i = 0; i < n; ++i) exists.push_back(i);
    if (closed) exists.push_back(0);
    int at = -1;
    auto touch = [&](Point p) {
        for (int h : ChickensAt(level, p))
            if (MayJoin(at, h, selects, exists, -1)) Join(at, h, selects, exists);
    };
    touch(path[0]);
    for (size_t s = 0; s + 1 < path.size(); ++s) {
        float len = Distance(path[s], path[s + 1]);
        // Rounding up keeps samples no more than step apart: length 0.05 with step 0.02 gives 3
        // steps. The step must be above zero.
        int steps = std::max(1, static_cast<int>(std::ceil(len / step)));
        // k starts at 1 because the segment's first point has already been touched.
        for (int k = 1; k <= steps; ++k) {
            float t = static_cast<float>(k) / steps;
            touch({path[s].x + t * (path[s + 1].x - path[s].x),
                   path[s].y + t * (path[s + 1].y - path[s].y)});
        }
    }
    if (!exists.empty()) {
        r.reason =
            "following the hint leaves " + std::to_string(exists.size()) + " chicken(s) to join";
        return r;
    }
    std::vector<int> order;
    for (int i = 0; i < n; ++i) order.push_back(i);
    if (closed) order.push_back(0);
    // Joining everything is not enough; a closed level of three must give exactly 0, 1, 2, 0.
    if (selects != order) {
        r.reason = "following the hint joins the chickens out of the path's order";
        return r;
    }
    r.solvable = true;
    return r;
}

}  // namespace Hungry
