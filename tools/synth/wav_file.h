// 16-bit mono PCM WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/synth/synth_types.h"

namespace Synth {

// Encodes `samples` (-1..1, clamped) as a complete 16-bit mono WAV file at kSampleRate.
std::vector<uint8_t> EncodeWav(const Buffer& samples);

// Decodes the samples of a WAV made by EncodeWav; false if `bytes` is not one.
bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples);

// Writes `bytes` to `path` (replacing it); false on failure.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace Synth
