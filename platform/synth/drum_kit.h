// The drum kit of the music tracks, synthesised from noise and sine: kick, snare, hats, shaker,
// clap, crash and two toms.
#pragma once

#include <cstdint>
#include <string>

#include "platform/synth/synth_types.h"

namespace Synth {

// Renders one hit of drum `name` (a pattern's drum name) at `velocity` 0..1, its noise seeded by
// `seed`; `tone` scales the pitch of the tuned drums (1 = the kit's own tuning). Throws
// SynthError for an unknown name.
Buffer RenderDrum(const std::string& name, double velocity, uint64_t seed, double tone = 1.0);

}  // namespace Synth
