// The oscillators: band-limited (polyBLEP) square and saw, sine, triangle, and three noises.
#pragma once

#include <string>

#include "platform/synth/rng.h"

namespace Synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise, Pink, Steps };

// Parses a wave name ("sine", "square", "saw", "triangle", "noise", "pink", "steps"); false if
// unknown.
bool ParseWave(const std::string& name, Wave& out);

// One running oscillator. Noises ignore the frequency, except "steps": random levels held for
// one cycle each, the gritty noise of old sound chips.
class Oscillator {
  public:
    Oscillator(Wave wave, uint64_t seed, double startPhase = 0.0);

    // Advances one sample at `freq` Hz and returns the next value in -1..1; `phaseOffset` (in
    // cycles) is added for phase modulation and `pulseWidth` (0..1) shapes the square, which
    // stays centred on zero whatever its width.
    float Next(double freq, double phaseOffset, double pulseWidth);

  private:
    Wave wave_;
    Rng rng_;
    double phase_;
    double held_ = 0.0;
    double pink_[7] = {0, 0, 0, 0, 0, 0, 0};
};

}  // namespace Synth
