#include "tools/synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace Synth {

namespace {

// Appends `v` as `bytes` little-endian bytes.
void Put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads a little-endian number of `bytes` bytes at `at`.
uint32_t Get(const std::vector<uint8_t>& in, size_t at, int bytes) {
    uint32_t v = 0;
    // Widened before the shift, since a top byte of 0x80 or more moved up 24 bits would overflow
    // int.
    for (int i = 0; i < bytes; ++i) v |= uint32_t(in[at + i]) << (8 * i);
    return v;
}

}  // namespace

// Encodes `samples` as a complete 16-bit mono WAV file.
std::vector<uint8_t> EncodeWav(const Buffer& samples) {
    std::vector<uint8_t> out;
    uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.reserve(44 + data);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kSampleRate, 4);
    Put(out, kSampleRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, data, 4);
    for (float s : samples) Put(out, static_cast<uint16_t>(ToPcm16(s)), 2);
    return out;
}

// Decodes the samples of a WAV made by EncodeWav.
bool DecodeWav(const std::vector<uint8_t>& bytes, std::vector<int16_t>& samples) {
    // The size test must come first: Get has no bounds check of its own.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || Get(bytes, 22, 2) != 1 ||
        Get(bytes, 34, 2) != 16 || std::memcmp(bytes.data() + 36, "data", 4) != 0) {
        return false;
    }
    uint32_t n = Get(bytes, 40, 4);
    if (44 + size_t(n) > bytes.size()) return false;
    // An odd length drops its last byte: 5 bytes give 2 samples.
    samples.resize(n / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(Get(bytes, 44 + 2 * i, 2));
    }
    return true;
}

// Writes `bytes` to `path`.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open returns before any write.
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace Synth
