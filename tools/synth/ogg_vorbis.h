// Ogg Vorbis for the shipped sounds: the encoder the build uses (libvorbisenc) and a decoder
// (stb_vorbis, as the game uses) to check what it made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/synth_types.h"

namespace Synth {

// The Vorbis quality of the shipped sounds (libvorbis's -0.1..1 scale). Music is dense and
// steady, and at 0.3 (about 75 kbit/s for our mono 44.1 kHz loops) its third-octave band
// levels stay within about half a decibel of the source. Effects are short and full of sharp
// transients, where lower qualities smear the attack (pre-echo) and overshoot the peaks by up
// to 2.5 dB; at 0.6 (about 115 kbit/s) no decoded effect clips and none moves in loudness by
// more than 0.2 LU. Effects are a sixth of the set, so their higher rate costs little.
constexpr float kMusicVorbisQuality = 0.3f;
constexpr float kEffectVorbisQuality = 0.6f;

// Encodes mono `samples` at kSampleRate as a complete Ogg Vorbis file of variable bit rate
// `quality`; `title` goes into its comment header. The same input gives the same bytes. Throws
// SynthError when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& samples, float quality,
                                     const std::string& title);

// Decodes a mono Ogg Vorbis file at kSampleRate; false if `bytes` is not one.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, Buffer& samples);

}  // namespace Synth
