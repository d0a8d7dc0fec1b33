// Measurements of a rendered clip, for checking that a sound is what its name says and that it
// sits where the mix wants it.
#pragma once

#include "platform/synth/synth_types.h"

namespace Synth {

struct ClipStats {
    double seconds = 0.0;     // length
    double peak = 0.0;        // largest |sample|
    double truePeak = 0.0;    // largest |value| between the samples too (4x oversampled)
    double rms = 0.0;         // plain RMS over the whole clip
    double dc = 0.0;          // mean sample value (DC offset), full scale = 1
    double lowShare = 0.0;    // share of the power below 25 Hz (DC included), 0..1
    double loudnessDb = 0.0;  // BS.1770 integrated loudness, LUFS (see MeasureLoudness)
    double centroidHz = 0.0;  // spectral centroid, power-weighted over the clip
    double seamJump = 0.0;    // |last sample - first sample|
};

// Measures `b`: length, peak, true peak, RMS, DC, the power below 25 Hz, loudness (its blocks wrapping
// when `loop`), spectral centroid (FFT frames of 2048 samples) and the jump across the seam.
ClipStats AnalyseClip(const Buffer& b, bool loop = false);

// The power spectrum of `b` averaged over Hann-windowed FFT frames of `frame` samples (a power
// of two), half overlapping: `frame / 2 + 1` bins from 0 Hz to half the sample rate.
std::vector<double> PowerSpectrum(const Buffer& b, size_t frame);

}  // namespace Synth
