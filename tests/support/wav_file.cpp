/*
 * Turns float samples into sound files for the tests. Both WAV writers go through one routine that
 * emits a 44-byte header and then the samples, while the raw writer emits the samples alone. All
 * 16-bit output shares one conversion with Quantise16, so a test can work out exactly the value a
 * file holds.
 */
#include "tests/support/wav_file.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace quibtest {
namespace {
void Put32(std::ofstream& o, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    o.write(b, 4);
}
void Put16(std::ofstream& o, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    o.write(b, 2);
}
// The upper clamp stops one step short of 1 because 1.0 would scale to 32768, which int16_t cannot
// hold: 1.0 gives 32767, -1.0 gives -32768, 0.5 gives 16384.
int16_t ToInt16(float x) {
    return static_cast<int16_t>(std::lround(std::clamp(x, -1.f, 32767.f / 32768.f) * 32768.f));
}
bool Write(const std::string& path, const std::vector<float>& s, int channels, int rate,
           bool isFloat) {
    std::ofstream o(path, std::ios::binary);
    if (!o) return false;
    const int bytes = isFloat ? 4 : 2;
    const uint32_t dataSize = static_cast<uint32_t>(s.size() * bytes);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 4 for "WAVE", 24 for the fmt chunk and
    // 8 for the data header make 36.
    Put32(o, 36 + dataSize);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    // Format tag: 3 is IEEE float, 1 is integer PCM.
    Put16(o, isFloat ? 3 : 1);
    Put16(o, static_cast<uint16_t>(channels));
    Put32(o, static_cast<uint32_t>(rate));
    Put32(o, static_cast<uint32_t>(rate * channels * bytes));
    Put16(o, static_cast<uint16_t>(channels * bytes));
    Put16(o, static_cast<uint16_t>(bytes * 8));
    o.write("data", 4);
    Put32(o, dataSize);
    for (float x : s) {
        if (isFloat)
            o.write(reinterpret_cast<const char*>(&x), 4);
        else
            Put16(o, static_cast<uint16_t>(ToInt16(x)));
    }
    return static_cast<bool>(o);
}
}  // namespace

bool WriteWav16(const std::string& path, const std::vector<float>& samples, int channels,
                int rate) {
    return Write(path, samples, channels, rate, false);
}

bool WriteWavFloat(const std::string& path, const std::vector<float>& samples, int channels,
                   int rate) {
    return Write(path, samples, channels, rate, true);
}

bool WriteRaw16(const std::string& path, const std::vector<float>& samples) {
    std::ofstream o(path, std::ios::binary);
    for (float x : samples) Put16(o, static_cast<uint16_t>(ToInt16(x)));
    return static_cast<bool>(o);
}

float Quantise16(float x) {
    return ToInt16(x) / 32768.f;
}

std::vector<float> Sine(float hz, float seconds, int rate, float amplitude) {
    // A fractional sample count is cut off, not rounded.
    std::vector<float> out(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate);
    return out;
}

// Only builds the name; no file is created. The process id separates test programs running at
// once, the counter separates calls within one.
std::string TempPath(const std::string& suffix) {
    static int counter = 0;
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/quib_test_" + std::to_string(getpid()) + "_" +
           std::to_string(++counter) + suffix;
}

}  // namespace quibtest
