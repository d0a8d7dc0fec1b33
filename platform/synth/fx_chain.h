// Effects applied to a whole bus (an effect's mix, a music track, the music's master): echo,
// a small reverb, filters, drive, bitcrush and gain. All but drive and bitcrush are linear, so
// a loop can fold their tails back onto its start.
#pragma once

#include <string>
#include <vector>

#include "platform/synth/filter.h"
#include "platform/synth/json_fields.h"
#include "platform/synth/synth_types.h"

namespace Synth {

enum class FxType { Delay, Reverb, Filter, Drive, Bitcrush, Gain };

struct FxSpec {
    FxType type = FxType::Gain;
    double time = 0.25;      // delay: seconds between echoes
    double feedback = 0.35;  // delay: level of each echo relative to the one before
    double mix = 0.3;        // delay, reverb: wet level added to the dry signal
    double damping = 0.3;    // delay, reverb: high-frequency loss per pass, 0..1
    double size = 0.5;       // reverb: room size 0..1
    FilterType filter = FilterType::Lowpass;
    double cutoff = 2000.0;  // filter: Hz
    double q = 0.707;        // filter: resonance
    double amount = 1.0;     // drive amount
    int bits = 8;            // bitcrush depth
    int rateDivide = 1;      // bitcrush sample-and-hold
    double gain = 1.0;       // gain (linear)
};

// Reads a list of effects; delay times may be given in "beats" of `secondsPerBeat`.
std::vector<FxSpec> ReadFxChain(const Json& list, double secondsPerBeat, const std::string& where);

// Seconds the chain keeps ringing after its input falls silent.
double FxTailSeconds(const std::vector<FxSpec>& chain);

// Runs `buffer` through the chain in place.
void ApplyFx(Buffer& buffer, const std::vector<FxSpec>& chain);

}  // namespace Synth
