// The mix's targets for every built sound, and the check the build runs on each file: DC,
// rumble, true peak and loudness. The effects sit in three tiers of loudness (interface
// ticks and taps, actions, rewards and jingles), the music under them all.
#pragma once

#include <string>
#include <vector>

#include "platform/synth/clip_analysis.h"
#include "platform/synth/json_fields.h"
#include "platform/synth/synth_types.h"

namespace Synth {

enum class MixTier { Interface, Action, Reward, Music };

struct MixTarget {
    double loudnessDb;   // LUFS
    double toleranceDb;  // allowed distance from it, LU
    double truePeakDb;   // largest true peak, dBTP
    double maxDc;        // largest |mean sample|
    double maxLowShare;  // largest share of the power below 25 Hz
};

// The tier's name as recipes spell it ("interface", "action", "reward", "music").
const char* TierName(MixTier tier);
// The tier of recipe `j`: music for "kind": "music", otherwise its "tier" ("action" when
// absent); throws a SynthError naming `where` for an unknown tier.
MixTier ReadTier(const Json& j, const std::string& where);

// The targets of a tier.
MixTarget TargetFor(MixTier tier);

// What is wrong with clip `b` (a loop when `loop`) against the targets of its tier, one text
// per fault; empty when it passes. `stats` receives the measurements when not null.
std::vector<std::string> CheckMix(const Buffer& b, MixTier tier, bool loop,
                                  ClipStats* stats = nullptr);

}  // namespace Synth
