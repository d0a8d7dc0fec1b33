// Ogg Vorbis for the shipped sounds: the encoder the build uses (libvorbisenc) and a decoder
// (stb_vorbis, as the game uses) to check what it made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/synth/synth_types.h"

namespace Synth {

// The Vorbis quality of the shipped sounds (libvorbis's -0.1..1 scale). Music is dense and
// steady: at 0.2 (about 64 kbit/s for our mono 44.1 kHz loops, as much per channel as a
// 128 kbit/s stereo file) every third-octave band within 40 dB of the loudest stays within
// 0.8 dB of the source and the loudness within 0.1 LU. Effects are short and full of sharp
// transients, where low qualities smear the attack (pre-echo) and overshoot the peaks by up
// to 2.5 dB: at 0.6 (about 115 kbit/s) no decoded effect clips and none moves in loudness by
// more than 0.25 LU. Effects are a fifth of the set, so their higher rate costs little.
constexpr float kMusicVorbisQuality = 0.2f;
constexpr float kEffectVorbisQuality = 0.6f;

// Encodes mono `samples` at kSampleRate as a complete Ogg Vorbis file of variable bit rate
// `quality`; `title` goes into its comment header. The same input gives the same bytes. Throws
// SynthError when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& samples, float quality,
                                     const std::string& title);

// Decodes a mono Ogg Vorbis file at kSampleRate; false if `bytes` is not one.
bool DecodeOggVorbis(const std::vector<uint8_t>& bytes, Buffer& samples);

}  // namespace Synth
