// The filters: one-pole low and high pass, and resonant biquad low, high and band pass.
#pragma once

#include <string>

namespace Synth {

enum class FilterType { Lowpass1, Highpass1, Lowpass, Highpass, Bandpass };

// Parses "lowpass1", "highpass1", "lowpass", "highpass", "bandpass"; false if unknown.
bool ParseFilterType(const std::string& name, FilterType& out);

// One filter with its state; the cutoff may change between samples.
class Filter {
  public:
    explicit Filter(FilterType type, double q = 0.707);

    // Sets the cutoff (or centre) frequency in Hz, clamped to a safe range.
    void SetCutoff(double hz);

    // Filters one sample.
    float Process(float x);

  private:
    FilterType type_;
    double q_;
    double a1_ = 0, a2_ = 0, b0_ = 1, b1_ = 0, b2_ = 0;  // biquad, normalised
    double z1_ = 0, z2_ = 0;                             // transposed direct form II state
    double pole_ = 0, y1_ = 0;                           // one-pole
};

}  // namespace Synth
