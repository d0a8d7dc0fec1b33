// The mix's targets for every built sound, and the check the build runs on each file: DC,
// rumble, peak and loudness. Effects share one loudness, music sits 8 LU under them.
#pragma once

#include <string>
#include <vector>

#include "tools/synth/clip_analysis.h"
#include "tools/synth/synth_types.h"

namespace Synth {

struct MixTarget {
    double loudnessDb;   // LUFS
    double toleranceDb;  // allowed distance from it, LU
    double peakCeiling;  // largest |sample|
    double maxDc;        // largest |mean sample|
    double maxLowShare;  // largest share of the power below 25 Hz
};

// The targets of music (true) or of effects (false).
MixTarget TargetFor(bool music);

// What is wrong with clip `b` (a loop when `loop`) against the targets of its kind, one text
// per fault; empty when it passes. `stats` receives the measurements when not null.
std::vector<std::string> CheckMix(const Buffer& b, bool music, bool loop,
                                  ClipStats* stats = nullptr);

}  // namespace Synth
