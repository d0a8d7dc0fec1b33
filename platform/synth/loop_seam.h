// Making a clip loop without a seam.
#pragma once

#include "platform/synth/synth_types.h"

namespace Synth {

// Cuts `b` to `length` samples, as a loop: the `crossfade` samples after the loop end are
// blended (equal power) into the first `crossfade` samples, and everything after that (reverb
// and echo tails, notes still ringing) is added back onto the start, wrapping as often as
// needed. A shorter buffer is padded with silence.
void FoldLoop(Buffer& b, size_t length, size_t crossfade);

// Trims the near-silent end of a one-shot (below -60 dB of its peak) and fades its last few
// milliseconds, so a clip never ends on a step.
void TrimTail(Buffer& b);

}  // namespace Synth
