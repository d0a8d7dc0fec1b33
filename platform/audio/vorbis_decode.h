// Ogg Vorbis sounds (what the game ships), decoded whole into an AudioClip with stb_vorbis.
// This is the only file that uses stb_vorbis, and only its declarations: the desktop build links
// Debian's compiled libstb, a build without it (the web) compiles the implementation in its
// one C file of stb implementations (<stb_vorbis.h> included there without
// STB_VORBIS_HEADER_ONLY).
//
//   auto clip = LoadOgg(path, Mixer::Main().sampleRate());   // never null; empty on failure
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// Decodes Ogg Vorbis bytes already in memory (mono or stereo; more channels are mixed down to
// stereo), resampled to `targetRate` when it is above 0 and differs. Bytes that are not a
// Vorbis stream log one error naming `name` and give an empty clip: never null.
AudioClipPtr ParseOgg(const std::vector<unsigned char>& bytes, const std::string& name,
                      int targetRate = 0);

// Loads the Ogg Vorbis file at `path`; the clip is named after the file without its folder and
// extension. A missing or malformed file logs one error naming it and gives an empty clip.
AudioClipPtr LoadOgg(const std::string& path, int targetRate = 0);

// Loads a sound file of either kind the game knows, told apart by its first bytes: Ogg Vorbis
// or RIFF WAV; a missing file whose recipe lies beside it (the browser's download) is
// synthesised from the recipe (recipe_sound.h). Never null.
AudioClipPtr LoadSound(const std::string& path, int targetRate = 0);

}  // namespace platform
