// Music: a tempo, a number of bars, named instruments and note patterns, and tracks that play
// sequences of patterns (chords, bass, melody, arpeggios, drums), with swing. The result is a
// seamless loop: everything that rings past the last bar wraps onto the first.
#pragma once

#include "platform/synth/json_fields.h"
#include "platform/synth/synth_types.h"

namespace Synth {

// Renders a music recipe ("kind": "music") to one loop, not yet normalised; throws SynthError
// naming `where`.
Buffer RenderMusic(const Json& recipe, const std::string& where);

// Moves beat position `beat` by `swing` (0 straight .. 1 heavy): each off-beat eighth is
// delayed by up to a quarter of a beat, the on-beat eighths stretching to make room.
double SwingBeat(double beat, double swing);

}  // namespace Synth
