// A sound shipped as its recipe instead of its recording: the browser's download carries the
// small JSON recipes (assets/audio/**/*.json) and the game renders each with the same
// synthesiser the build uses (platform/synth/), normalised and peak-limited as the build's
// sound is, then rounded to 16 bits as the build's WAV is, at the mixer's rate.
//
//   std::string recipe = RecipeFor("/assets/audio/music/Whack.ogg");  // ".../Whack.json" or ""
//   auto clip = SynthesiseSound(recipe, 48000);  // never null; empty (one error) on failure
#pragma once

#include <string>

#include "platform/audio/audio_clip.h"

namespace platform {

// The recipe beside sound file `path` (its name with ".json"), when `path` itself is missing
// and the recipe is there; empty otherwise.
std::string RecipeFor(const std::string& path);

// Renders the recipe file at `recipePath` into a mono clip (named after the file without its
// folder and extension), resampled to `targetRate` when it is above 0. A recipe that cannot be
// read or rendered logs one error naming it and gives an empty clip. Rendered music is kept
// (16-bit, 5 MB a minute) so that a scene entered again does not render it again; effects are
// kept by their owner.
AudioClipPtr SynthesiseSound(const std::string& recipePath, int targetRate = 0);

// Forgets the kept music (tests).
void ForgetSynthesisedSounds();

}  // namespace platform
