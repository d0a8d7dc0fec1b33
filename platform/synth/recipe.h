// A sound recipe, whole: read the JSON, render the effect or the music, normalise its loudness
// and limit its peaks. This is the synthesiser's entry point.
#pragma once

#include <string>

#include "platform/synth/json_fields.h"
#include "platform/synth/synth_types.h"

namespace Synth {

struct Rendered {
    Buffer samples;           // normalised, every |sample| <= kPeakCeiling
    bool loop = false;        // a seamless loop (all music, and looping effects)
    bool music = false;       // rendered by the music sequencer
    double loudnessDb = 0.0;  // loudness reached, LUFS (see MeasureLoudness)
    double limiterDb = 0.0;   // deepest cut the peak limiter made, dB
};

// Renders recipe `j`; `where` names it in errors. Throws SynthError.
Rendered RenderRecipe(const Json& j, const std::string& where);

// Reads and renders the recipe file at `path`; every error names the file. Throws SynthError.
Rendered RenderRecipeFile(const std::string& path);

}  // namespace Synth
