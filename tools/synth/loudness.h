// Loudness measurement, normalisation and the peak limiter that keeps every clip from clipping.
#pragma once

#include "tools/synth/synth_types.h"

namespace Synth {

// The loudness target of effects and of music, dB of gated, weighted RMS (full-scale sine = -3).
constexpr double kEffectLoudnessDb = -16.0;
constexpr double kMusicLoudnessDb = -19.0;
// No output sample ever exceeds this level (-1 dB of full scale).
constexpr double kPeakCeiling = 0.891;

// The loudness of `b` in dB: the RMS over 100 ms windows after a weighting that discounts deep
// bass and favours presence (like broadcast loudness meters), averaging only the windows
// within 10 dB of the mean so pauses do not count. A silent buffer gives -200.
double MeasureLoudness(const Buffer& b);

// The largest absolute sample value of `b`.
double PeakLevel(const Buffer& b);

// Limits `b` so no sample exceeds `ceiling`, with a short look-ahead and smooth recovery;
// `loop` treats the buffer as circular so the gain is continuous across the seam.
void LimitPeaks(Buffer& b, double ceiling, bool loop);

// Scales `b` to `targetDb` loudness and limits its peaks to `ceiling`. Returns the loudness
// reached (below the target when the limiter had to hold a very peaky sound down).
double Normalise(Buffer& b, double targetDb, double ceiling, bool loop);

}  // namespace Synth
