// A sound shipped as its recipe instead of its recording: the browser's download carries the
// small JSON recipes (assets/audio/**/*.json) and the game renders each with the same
// synthesiser the build uses (platform/synth/), normalised and peak-limited as the build's
// sound is, then rounded to 16 bits as the build's WAV is, at the mixer's rate.
//
//   std::string recipe = RecipeFor("/assets/audio/music/Whack.ogg");  // ".../Whack.json" or ""
//   auto clip = SynthesiseSound(recipe, 48000);  // never null; empty (one error) on failure
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Where rendered sound outlives the run (the browser's storage): `read` fills `bytes` with what
// was kept under `key` and says whether there was anything; `write` keeps `bytes` under `key`
// (it may fail on its own, with its own log line). With no store every recipe is rendered.
struct RenderedSoundStore {
    std::function<bool(const std::string& key, std::string* bytes)> read;
    std::function<void(const std::string& key, const std::string& bytes)> write;
};
void SetRenderedSoundStore(RenderedSoundStore store);

// The key a recipe's rendering is kept under: the layout's version, the synthesiser's sample
// rate and a hash of the recipe's text, so that a changed recipe is rendered again.
std::string RenderedSoundKey(const std::string& recipeText);
// A rendering as kept: a header (magic, layout version, whether it is music, rate, sample
// count, a checksum of the samples) and the 16-bit samples, little-endian.
std::string PackRenderedSound(const std::vector<int16_t>& pcm, bool music);
// The samples (and whether they are music) back from `bytes`; false with `why` when they are
// not a whole, unchanged rendering at the synthesiser's rate.
bool UnpackRenderedSound(const std::string& bytes, std::vector<int16_t>* pcm, std::string* why,
                         bool* music = nullptr);

// Recipes rendered, renderings read back from the store and stored renderings found damaged,
// since the start (the page's test hook).
struct SynthesisCounts {
    int rendered = 0;
    int fromStore = 0;
    int damaged = 0;
};
SynthesisCounts SynthesisCounters();

}  // namespace platform
