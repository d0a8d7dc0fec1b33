// Measurements of a rendered clip, for checking that a sound is what its name says.
#pragma once

#include "tools/synth/synth_types.h"

namespace Synth {

struct ClipStats {
    double seconds = 0.0;     // length
    double peak = 0.0;        // largest |sample|
    double rms = 0.0;         // plain RMS over the whole clip
    double centroidHz = 0.0;  // spectral centroid, power-weighted over the clip
    double seamJump = 0.0;    // |last sample - first sample|
};

// Measures `b`: length, peak, RMS, spectral centroid (FFT frames of 2048 samples) and the jump
// across the loop seam.
ClipStats AnalyseClip(const Buffer& b);

}  // namespace Synth
