// Test helpers that write sound files: 16-bit or float WAV, and raw 16-bit little-endian.
#pragma once

#include <string>
#include <vector>

namespace quibtest {

// Writes interleaved `samples` as a 16-bit PCM WAV; false if the file cannot be written.
bool WriteWav16(const std::string& path, const std::vector<float>& samples, int channels, int rate);
// Writes interleaved `samples` as a 32-bit float WAV.
bool WriteWavFloat(const std::string& path, const std::vector<float>& samples, int channels,
                   int rate);
// Writes mono `samples` as raw signed 16-bit little-endian.
bool WriteRaw16(const std::string& path, const std::vector<float>& samples);
// The 16-bit value a float sample is stored as, back as a float (what a reader gets).
float Quantise16(float x);
// `seconds` of a sine of `hz` at `rate` with peak `amplitude`.
std::vector<float> Sine(float hz, float seconds, int rate, float amplitude = 0.5f);
// A fresh path in the system's temporary folder ending in `suffix`.
std::string TempPath(const std::string& suffix);

}  // namespace quibtest
