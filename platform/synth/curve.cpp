/*
 * Turns JSON into breakpoint curves and looks up their value at a given time. ReadCurve checks
 * times and values once, while reading, and At relies on that order when it walks the points to
 * find the pair around the time asked for.
 */
#include "platform/synth/curve.h"

#include <cmath>

namespace Synth {

// The curve's value at `t` seconds.
double Curve::At(double t) const {
    if (points.empty()) return 0.0;
    if (t <= points.front().first) return points.front().second;
    if (t >= points.back().first) return points.back().second;
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& [t1, v1] = points[i];
        // The first point not earlier than t ends the segment. Two points at one time make a step:
        // with [1, 5] and [1, 9] inside a curve, t = 1 gives 5 and later times start from 9.
        if (t > t1) continue;
        const auto& [t0, v0] = points[i - 1];
        double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
        // Equal steps in time give equal ratios, so halfway from 100 to 400 is 200, not 250. Both
        // values must be above zero for the logarithms.
        if (logarithmic) return std::exp(std::log(v0) + (std::log(v1) - std::log(v0)) * x);
        return v0 + (v1 - v0) * x;
    }
    return points.back().second;
}

// Reads a curve from a number (constant) or a list of [seconds, value] pairs.
Curve ReadCurve(const Json& j, const char* key, double fallback, double lo, double hi,
                bool logarithmic, const std::string& where) {
    Curve c;
    c.logarithmic = logarithmic;
    auto it = j.find(key);
    auto check = [&](double v) {
        // NaN fails both comparisons, so the negated test refuses it too.
        if (!(v >= lo && v <= hi)) {
            Fail(where, std::string("\"") + key + "\" value " + std::to_string(v) + " is outside " +
                            std::to_string(lo) + " .. " + std::to_string(hi));
        }
        return v;
    };
    if (it == j.end()) {
        c.points.push_back({0.0, fallback});
    } else if (it->is_number()) {
        c.points.push_back({0.0, check(it->get<double>())});
    } else if (it->is_array() && !it->empty()) {
        double last = -1.0;
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                Fail(where, std::string("\"") + key + "\" wants [seconds, value] pairs");
            }
            double t = p[0].get<double>();
            if (t < last || t < 0)
                Fail(where, std::string("\"") + key + "\" times must ascend from 0");
            last = t;
            c.points.push_back({t, check(p[1].get<double>())});
        }
    } else {
        Fail(where, std::string("\"") + key + "\" must be a number or a list of [seconds, value]");
    }
    return c;
}

}  // namespace Synth
