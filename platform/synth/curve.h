// A breakpoint curve over time: [[t0, v0], [t1, v1], ...], held flat before the first point and
// after the last. Used for pitch (semitones), filter cutoffs (Hz) and pulse widths.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/synth/json_fields.h"

namespace Synth {

struct Curve {
    std::vector<std::pair<double, double>> points;  // (seconds, value), times ascending
    bool logarithmic = false;                       // interpolate in log space (for Hz)

    // True when the curve never changes.
    bool IsConstant() const { return points.size() <= 1; }

    // The curve's value at `t` seconds.
    double At(double t) const;
};

// Reads a curve from a number (constant) or a list of [seconds, value] pairs; values must lie in
// [lo, hi]. An absent key gives the constant `fallback`.
Curve ReadCurve(const Json& j, const char* key, double fallback, double lo, double hi,
                bool logarithmic, const std::string& where);

}  // namespace Synth
