/*
 * Turns a recipe into a loudness tier, the tier into numeric limits, and compares a clip's
 * measurements with those limits. CheckMix takes its limits from TargetFor and its measurements
 * from one AnalyseClip call, then words each miss as a text for the caller. A bad tier name
 * throws, while a clip that misses its limits is only reported.
 */
#include "platform/synth/mix_check.h"

#include <cmath>
#include <cstdio>

#include "platform/synth/loudness.h"

namespace Synth {

namespace {

// `value` printed with `digits` decimals.
std::string Num(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

// The tier's name as recipes spell it.
const char* TierName(MixTier tier) {
    switch (tier) {
        case MixTier::Interface: return "interface";
        case MixTier::Action: return "action";
        case MixTier::Reward: return "reward";
        case MixTier::Music: return "music";
    }
    return "action";
}

// The tier of a recipe.
MixTier ReadTier(const Json& j, const std::string& where) {
    // The object test comes first because value() throws on any other JSON type. A music recipe
    // returns here, so its "tier" field is never read.
    if (j.is_object() && j.value("kind", "") == "music") return MixTier::Music;
    const std::string name = ReadText(j, "tier", "action", where);
    // Music is left out, so "tier": "music" is refused; only "kind" selects that tier.
    for (MixTier t : {MixTier::Interface, MixTier::Action, MixTier::Reward})
        if (name == TierName(t)) return t;
    Fail(where, "\"tier\" must be \"interface\", \"action\" or \"reward\", not \"" + name + "\"");
}

// The targets of a tier.
MixTarget TargetFor(MixTier tier) {
    MixTarget t;
    switch (tier) {
        case MixTier::Interface: t.loudnessDb = kInterfaceLoudnessDb; break;
        case MixTier::Action: t.loudnessDb = kEffectLoudnessDb; break;
        case MixTier::Reward: t.loudnessDb = kRewardLoudnessDb; break;
        case MixTier::Music: t.loudnessDb = kMusicLoudnessDb; break;
    }
    t.toleranceDb = 1.0;
    t.truePeakDb = kTruePeakCeilingDb;
    t.maxDc = 0.001;  // -60 dB of full scale
    t.maxLowShare = 0.01;
    return t;
}

// What is wrong with clip `b` against the targets of its tier.
std::vector<std::string> CheckMix(const Buffer& b, MixTier tier, bool loop, ClipStats* stats) {
    std::vector<std::string> faults;
    // Returns before `stats` is written, so the caller's struct keeps its old contents for an
    // empty clip.
    if (b.empty()) {
        faults.push_back("the clip is empty");
        return faults;
    }
    const MixTarget t = TargetFor(tier);
    const ClipStats s = AnalyseClip(b, loop);
    if (stats) *stats = s;
    // The tests are independent, so one clip can collect several faults. An action clip aims at
    // -17 LUFS: -17.8 passes, -18.2 is reported.
    if (std::fabs(s.loudnessDb - t.loudnessDb) > t.toleranceDb) {
        faults.push_back("loudness " + Num(s.loudnessDb, 1) + " LUFS, the " + TierName(tier) +
                         " tier wants " + Num(t.loudnessDb, 1) + " +- " + Num(t.toleranceDb, 1));
    }
    if (GainToDb(s.truePeak) > t.truePeakDb) {
        faults.push_back("true peak " + Num(GainToDb(s.truePeak), 2) +
                         " dBTP, above the ceiling of " + Num(t.truePeakDb, 2));
    }
    // The offset may have either sign; the message keeps it, so -0.002 prints as -0.20 %.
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
