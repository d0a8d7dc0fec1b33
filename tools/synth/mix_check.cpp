#include "tools/synth/mix_check.h"

#include <cmath>
#include <cstdio>

#include "tools/synth/loudness.h"

namespace Synth {

namespace {

// `value` printed with `digits` decimals.
std::string Num(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

// The targets of music or of effects.
MixTarget TargetFor(bool music) {
    MixTarget t;
    t.loudnessDb = music ? kMusicLoudnessDb : kEffectLoudnessDb;
    t.toleranceDb = 1.0;
    // One step of 16-bit rounding above the limiter's ceiling.
    t.peakCeiling = kPeakCeiling + 1.0 / 32768.0;
    t.maxDc = 0.001;  // -60 dB of full scale
    t.maxLowShare = 0.01;
    return t;
}

// What is wrong with clip `b` against the targets of its kind.
std::vector<std::string> CheckMix(const Buffer& b, bool music, bool loop, ClipStats* stats) {
    std::vector<std::string> faults;
    if (b.empty()) {
        faults.push_back("the clip is empty");
        return faults;
    }
    const MixTarget t = TargetFor(music);
    const ClipStats s = AnalyseClip(b, loop);
    if (stats) *stats = s;
    if (std::fabs(s.loudnessDb - t.loudnessDb) > t.toleranceDb) {
        faults.push_back("loudness " + Num(s.loudnessDb, 1) + " LUFS, the mix wants " +
                         Num(t.loudnessDb, 1) + " +- " + Num(t.toleranceDb, 1));
    }
    if (s.peak > t.peakCeiling) {
        faults.push_back("peak " + Num(GainToDb(s.peak), 2) + " dBFS, above the ceiling of " +
                         Num(GainToDb(kPeakCeiling), 2));
    }
    if (std::fabs(s.dc) > t.maxDc) {
        faults.push_back("DC offset " + Num(s.dc * 100.0, 2) + " % of full scale (at most " +
                         Num(t.maxDc * 100.0, 2) + ")");
    }
    if (s.lowShare > t.maxLowShare) {
        faults.push_back(Num(s.lowShare * 100.0, 1) + " % of the power below 25 Hz (at most " +
                         Num(t.maxLowShare * 100.0, 1) + ")");
    }
    return faults;
}

}  // namespace Synth
