#include "platform/synth/oscillator.h"

#include <cmath>

#include "platform/synth/synth_types.h"

namespace Synth {

namespace {

// The polyBLEP correction near a step at phase 0 of a unit-cycle waveform; `dt` is cycles per
// sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The fractional part of `x`, in [0, 1).
double Wrap(double x) {
    return x - std::floor(x);
}

}  // namespace

// Parses a wave name; false if unknown.
bool ParseWave(const std::string& name, Wave& out) {
    static const std::pair<const char*, Wave> kNames[] = {
        {"sine", Wave::Sine},         {"square", Wave::Square}, {"saw", Wave::Saw},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise},   {"pink", Wave::Pink},
        {"steps", Wave::Steps}};
    for (const auto& [n, w] : kNames) {
        if (name == n) {
            out = w;
            return true;
        }
    }
    return false;
}

Oscillator::Oscillator(Wave wave, uint64_t seed, double startPhase)
    : wave_(wave), rng_(seed), phase_(Wrap(startPhase)) {}

// Advances one sample at `freq` Hz and returns the next value in -1..1.
float Oscillator::Next(double freq, double phaseOffset, double pulseWidth) {
    double dt = std::fabs(freq) / kSampleRate;
    if (dt > 0.5) dt = 0.5;
    double p = Wrap(phase_ + phaseOffset);
    double v = 0.0;
    switch (wave_) {
        case Wave::Sine:
            v = std::sin(2.0 * kPi * p);
            break;
        case Wave::Square: {
            double pw = pulseWidth < 0.02 ? 0.02 : (pulseWidth > 0.98 ? 0.98 : pulseWidth);
            v = p < pw ? 1.0 : -1.0;
            v += PolyBlep(p, dt) - PolyBlep(Wrap(p - pw), dt);
            // A pulse of width pw averages 2 pw - 1: take that off, so narrow pulses carry
            // no DC offset.
            v -= 2.0 * pw - 1.0;
            break;
        }
        case Wave::Saw:
            v = 2.0 * p - 1.0 - PolyBlep(p, dt);
            break;
        case Wave::Triangle:
            v = 4.0 * std::fabs(p - 0.5) - 1.0;
            break;
        case Wave::Noise:
            v = rng_.Signed();
            break;
        case Wave::Pink: {
            // Paul Kellet's pink filter over white noise.
            double w = rng_.Signed();
            double* b = pink_;
            b[0] = 0.99886 * b[0] + w * 0.0555179;
            b[1] = 0.99332 * b[1] + w * 0.0750759;
            b[2] = 0.96900 * b[2] + w * 0.1538520;
            b[3] = 0.86650 * b[3] + w * 0.3104856;
            b[4] = 0.55000 * b[4] + w * 0.5329522;
            b[5] = -0.7616 * b[5] - w * 0.0168980;
            v = (b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362) * 0.2;
            b[6] = w * 0.115926;
            break;
        }
        case Wave::Steps:
            if (phase_ + dt >= 1.0 || held_ == 0.0) held_ = rng_.Signed();
            v = held_;
            break;
    }
    phase_ = Wrap(phase_ + dt);
    return static_cast<float>(v);
}

}  // namespace Synth
