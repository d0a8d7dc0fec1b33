/*
 * Filters a signal one sample at a time. SetCutoff turns the type, frequency and q into
 * coefficients, and Process applies them to the running state. Changing the cutoff leaves that
 * state alone, so it can move in the middle of a sound.
 */
#include "platform/synth/filter.h"

#include <cmath>

#include "platform/synth/synth_types.h"

namespace Synth {

// Parses a filter type name; false if unknown.
bool ParseFilterType(const std::string& name, FilterType& out) {
    static const std::pair<const char*, FilterType> kNames[] = {
        {"lowpass1", FilterType::Lowpass1},
        {"highpass1", FilterType::Highpass1},
        {"lowpass", FilterType::Lowpass},
        {"highpass", FilterType::Highpass},
        {"bandpass", FilterType::Bandpass}};
    // The output is written only on a match, so ReadFx can try a name here and go on to other
    // effect types.
    for (const auto& [n, t] : kNames) {
        if (name == n) {
            out = t;
            return true;
        }
    }
    return false;
}

// The floor on q keeps the division by 2q finite, and the first SetCutoff gives Process valid
// coefficients from the start.
Filter::Filter(FilterType type, double q) : type_(type), q_(q < 0.1 ? 0.1 : q) {
    SetCutoff(1000.0);
}

// Sets the cutoff (or centre) frequency in Hz, clamped to a safe range.
void Filter::SetCutoff(double hz) {
    if (hz < 10.0) hz = 10.0;
    if (hz > 0.45 * kSampleRate) hz = 0.45 * kSampleRate;
    if (type_ == FilterType::Lowpass1 || type_ == FilterType::Highpass1) {
        // This is the share of the remaining gap closed per sample. At the highest cutoff it is 1
        // - exp(-0.9 pi), about 0.94, so a step never overshoots.
        pole_ = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate);
        return;
    }
    // The biquads of Robert Bristow-Johnson's audio-EQ cookbook.
    double w = 2.0 * kPi * hz / kSampleRate;
    double cs = std::cos(w), alpha = std::sin(w) / (2.0 * q_);
    double a0 = 1.0 + alpha;
    double b0, b1, b2;
    if (type_ == FilterType::Lowpass) {
        b0 = (1.0 - cs) / 2.0, b1 = 1.0 - cs, b2 = (1.0 - cs) / 2.0;
    } else if (type_ == FilterType::Highpass) {
        b0 = (1.0 + cs) / 2.0, b1 = -(1.0 + cs), b2 = (1.0 + cs) / 2.0;
    } else {
        // With these values the gain at the centre frequency is 1 whatever q is.
        b0 = alpha, b1 = 0.0, b2 = -alpha;
    }
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2.0 * cs / a0, a2_ = (1.0 - alpha) / a0;
}

// Filters one sample.
float Filter::Process(float x) {
    if (type_ == FilterType::Lowpass1 || type_ == FilterType::Highpass1) {
        y1_ += pole_ * (x - y1_);
        return static_cast<float>(type_ == FilterType::Lowpass1 ? y1_ : x - y1_);
    }
    double y = b0_ * x + z1_;
    // This needs the z2_ of the previous sample, so it must run before z2_ is updated.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    if (std::fabs(z1_) < 1e-25) z1_ = 0.0;  // keep silence free of slow denormals
    if (std::fabs(z2_) < 1e-25) z2_ = 0.0;
    return static_cast<float>(y);
}

}  // namespace Synth
