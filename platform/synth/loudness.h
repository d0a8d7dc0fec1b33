// Loudness measurement (ITU-R BS.1770), normalisation and the peak limiter that keeps every
// clip from clipping.
#pragma once

#include "platform/synth/synth_types.h"

namespace Synth {

// The mix's loudness in tiers (LUFS, mono: a full-scale 1 kHz sine reads -3): interface
// ticks and taps under the actions, rewards and jingles over them, music under them all.
constexpr double kInterfaceLoudnessDb = -21.0;
constexpr double kEffectLoudnessDb = -17.0;  // the actions: what the player does to Quib
constexpr double kRewardLoudnessDb = -14.0;
constexpr double kMusicLoudnessDb = -25.0;
// Every clip is high-passed here to take away DC and rumble nobody hears.
constexpr double kRumbleHz = 20.0;
// No shipped sound exceeds this level anywhere, between its samples included: -1 dBTP
// (true peak, measured 4x oversampled).
constexpr double kTruePeakCeilingDb = -1.0;
// What the synthesiser holds its output to, in true peak: a dB under the ceiling, for
// the 16-bit rounding and the encoder's ringing around a transient.
constexpr double kSynthTruePeakDb = -2.0;
// The sample-peak ceiling the limiter starts from (-1 dB of full scale).
constexpr double kPeakCeiling = 0.891;
// The deepest cut the limiter may make to bring a sound to its loudness; a recipe that needs
// more is too peaky for the mix (its transient would be flattened) and fails the build.
constexpr double kMostLimiterDb = 6.0;

// The integrated loudness of `b` in LUFS after ITU-R BS.1770-4: K-weighting (the head's
// high shelf and the low-frequency roll-off), 400 ms blocks every 100 ms, an absolute gate at
// -70 LUFS and a relative gate 10 LU under the mean. A clip shorter than one block counts as
// one block padded with silence, as a meter hears it. `loop` lets the blocks wrap across the
// seam, as a looping clip is heard. A silent buffer gives -200.
double MeasureLoudness(const Buffer& b, bool loop = false);

// The largest absolute sample value of `b`.
double PeakLevel(const Buffer& b);

// The true peak of `b` (linear, full scale = 1): the largest |value| of the signal between
// its samples as well, found by 4x oversampling with a windowed-sinc interpolator, as
// BS.1770's true-peak meter does. `loop` lets the interpolation wrap across the seam.
double TruePeak(const Buffer& b, bool loop = false);

// Limits `b` so no sample exceeds `ceiling`, with a short look-ahead and smooth recovery;
// `loop` treats the buffer as circular so the gain is continuous across the seam. Returns the
// deepest gain reduction applied, in dB (0 when nothing was over).
double LimitPeaks(Buffer& b, double ceiling, bool loop);

// What normalising did to a clip.
struct Normalised {
    double loudnessDb = -200.0;  // loudness reached (below the target when the limiter held
                                 // a very peaky sound down)
    double limiterDb = 0.0;      // deepest cut the limiter made, dB
};

// Limits `b` so its true peak stays at or under `ceiling` (linear): LimitPeaks with a
// sample ceiling lowered until the peaks between samples fit too. Returns the deepest cut in
// dB, the lowering included.
double LimitTruePeaks(Buffer& b, double ceiling, bool loop);

// Scales `b` to `targetDb` loudness and limits its true peaks to `ceiling` (linear).
Normalised Normalise(Buffer& b, double targetDb, double ceiling, bool loop);

// Removes DC and sub-audio rumble: a second-order Butterworth high pass at `hz`. A loop is
// filtered as the endless signal it stands for (the filter runs over it twice and the second
// pass is kept), so the seam stays smooth.
void RemoveRumble(Buffer& b, double hz, bool loop);

}  // namespace Synth
