/*
 * Reduces a clip to a few summary numbers. Level figures come straight from the samples, while the
 * spectral centroid pools bin powers from overlapping windowed FFT frames, so loud frames weigh
 * more than quiet ones. Nothing is kept between calls.
 */
#include "tools/synth/clip_analysis.h"

#include <cmath>
#include <complex>

namespace Synth {

namespace {

// In-place radix-2 FFT of `a` (its size a power of two).
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Bit-reversal reordering: j counts with the carry running down from the top bit, so for n =
    // 8, i = 1, 2, 3 gives j = 4, 2, 6. Testing i < j swaps each pair once, not back again.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w(std::cos(-2 * kPi / len), std::sin(-2 * kPi / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> z(1.0);
            for (size_t k = 0; k < len / 2; ++k, z *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * z;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

}  // namespace

// Measures `b`.
ClipStats AnalyseClip(const Buffer& b) {
    ClipStats s;
    // Returning here protects the divisions by size and the front and back reads below.
    if (b.empty()) return s;
    s.seconds = double(b.size()) / kSampleRate;
    double sum = 0.0;
    for (float x : b) {
        s.peak = std::max(s.peak, double(std::fabs(x)));
        sum += double(x) * x;
    }
    s.rms = std::sqrt(sum / b.size());
    s.seamJump = std::fabs(double(b.back()) - b.front());
    constexpr size_t kFrame = 2048;
    double weighted = 0.0, total = 0.0;
    std::vector<std::complex<double>> frame(kFrame);
    // Frames overlap by half; those running past the end are padded with zeros.
    for (size_t start = 0; start < b.size(); start += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / (kFrame - 1));
            frame[i] = start + i < b.size() ? b[start + i] * hann : 0.0;
        }
        Fft(frame);
        // Bin 0, the constant offset, is skipped.
        for (size_t k = 1; k < kFrame / 2; ++k) {
            double p = std::norm(frame[k]);
            weighted += p * k * double(kSampleRate) / kFrame;
            total += p;
        }
    }
    // The FFT is unscaled, but its factor cancels in this ratio; silence gives 0.
    s.centroidHz = total > 0 ? weighted / total : 0.0;
    return s;
}

}  // namespace Synth
