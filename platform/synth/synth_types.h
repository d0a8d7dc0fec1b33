// Shared basics of the sound synthesiser: the sample rate, the sample buffer and its error.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Synth {

// Every clip is mono at this rate (samples per second).
constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Mono samples, nominally in -1..1.
using Buffer = std::vector<float>;

// A recipe that cannot be read or rendered; the message says where and why.
struct SynthError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Converts decibels to a linear gain.
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Converts a linear gain to decibels (a floor of -200 dB for silence).
inline double GainToDb(double gain) {
    return gain > 1e-10 ? 20.0 * std::log10(gain) : -200.0;
}

// Converts seconds to a whole number of samples (rounded, never negative).
inline size_t SecondsToSamples(double seconds) {
    return seconds > 0 ? static_cast<size_t>(seconds * kSampleRate + 0.5) : 0;
}

// Adds `src` scaled by `gain` into `dst` starting at sample `offset`, growing `dst` as needed.
inline void MixInto(Buffer& dst, const Buffer& src, size_t offset, double gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

// Rounds a sample (-1..1, clamped) to 16 bits, as the build's WAV files hold it.
inline int16_t ToPcm16(float sample) {
    return static_cast<int16_t>(std::round(std::clamp(double(sample), -1.0, 1.0) * 32767.0));
}

}  // namespace Synth
