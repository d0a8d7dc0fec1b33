// The tail's curve: a Catmull-Rom spline through its joints, measured by length.
#include "tools/quibrig/tail_curve.h"

#include <cmath>

namespace quibrig {

namespace {

const int kFine = 400;  // samples per span when measuring

// The spline between joints i and i + 1 at u (0..1); the ends repeat their neighbours.
Point SplineAt(int i, double u) {
    const auto& p = TailJoints();
    const int n = static_cast<int>(p.size());
    auto at = [&](int k) {
        // Beyond either end the neighbour is reflected through the end joint: before (528, 690)
        // and (600, 672) comes (456, 708).
        if (k < 0) return Point{2 * p[0].x - p[1].x, 2 * p[0].y - p[1].y};
        if (k >= n) return Point{2 * p[n - 1].x - p[n - 2].x, 2 * p[n - 1].y - p[n - 2].y};
        return p[k];
    };
    const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const double u2 = u * u, u3 = u2 * u;
    auto f = [&](double a, double b, double c, double d) {
        // At u = 0 this gives b and at u = 1 it gives c, so the curve passes through the joints
        // and neighbouring spans meet without a gap.
        return 0.5 * (2 * b + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u2 +
                      (-a + 3 * b - 3 * c + d) * u3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// The curve sampled finely, with the running length at each sample.
struct Fine {
    std::vector<Point> pts;
    std::vector<double> len;
    std::vector<double> joint;  // length at each joint
};

const Fine& Measured() {
    // Built on first use and kept, so the callers share one measurement and the returned reference
    // stays valid.
    static const Fine fine = [] {
        Fine f;
        const int spans = static_cast<int>(TailJoints().size()) - 1;
        double total = 0;
        for (int i = 0; i < spans; ++i) {
            f.joint.push_back(total);
            // Later spans skip k = 0, which is the previous span's last point; a repeat would add
            // a zero-length step with no direction. Four spans give 4 * 400 + 1 = 1601 samples.
            for (int k = (i == 0 ? 0 : 1); k <= kFine; ++k) {
                const Point q = SplineAt(i, static_cast<double>(k) / kFine);
                if (!f.pts.empty())
                    total += std::hypot(q.x - f.pts.back().x, q.y - f.pts.back().y);
                f.pts.push_back(q);
                f.len.push_back(total);
            }
        }
        f.joint.push_back(total);
        return f;
    }();
    return fine;
}

}  // namespace

const std::vector<Point>& TailJoints() {
    static const std::vector<Point> joints = {
        {528, 690}, {600, 672}, {652, 622}, {676, 552}, {662, 474}};
    return joints;
}

double TailLength() {
    return Measured().len.back();
}

std::vector<double> TailJointLengths() {
    return Measured().joint;
}

std::vector<TailStation> TailStations(int count) {
    const Fine& f = Measured();
    std::vector<TailStation> out;
    size_t k = 0;
    for (int i = 0; i <= count; ++i) {
        // count must be positive, since it divides the length.
        const double s = TailLength() * i / count;
        while (k + 2 < f.len.size() && f.len[k + 1] < s) ++k;
        const double span = f.len[k + 1] - f.len[k];
        const double t = span > 0 ? (s - f.len[k]) / span : 0;
        const Point a = f.pts[k], b = f.pts[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
        out.push_back({{a.x + dx * t, a.y + dy * t}, {dx / d, dy / d}, s});
    }
    return out;
}

}  // namespace quibrig
