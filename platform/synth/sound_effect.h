// Sound effects: layers of voices, each one note, a short note pattern or a burst of repeats,
// placed at start offsets with their own gain, then an effect chain over the mix.
#pragma once

#include "platform/synth/json_fields.h"
#include "platform/synth/synth_types.h"

namespace Synth {

struct EffectRender {
    Buffer samples;     // not yet normalised
    bool loop = false;  // the clip is a seamless loop
};

// Renders an effect recipe ("kind": "effect"); throws SynthError naming `where`.
EffectRender RenderEffect(const Json& recipe, const std::string& where);

}  // namespace Synth
