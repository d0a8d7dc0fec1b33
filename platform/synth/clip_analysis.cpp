#include "platform/synth/clip_analysis.h"

#include <cmath>
#include <complex>

#include "platform/synth/loudness.h"

namespace Synth {

namespace {

// In-place radix-2 FFT of `a` (its size a power of two).
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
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

// The averaged power spectrum of `b`.
std::vector<double> PowerSpectrum(const Buffer& b, size_t frame) {
    std::vector<double> power(frame / 2 + 1, 0.0);
    std::vector<std::complex<double>> a(frame);
    size_t frames = 0;
    for (size_t start = 0;; start += frame / 2) {
        for (size_t i = 0; i < frame; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * kPi * i / (frame - 1));
            a[i] = start + i < b.size() ? b[start + i] * hann : 0.0;
        }
        Fft(a);
        for (size_t k = 0; k <= frame / 2; ++k) power[k] += std::norm(a[k]);
        ++frames;
        if (start + frame >= b.size()) break;
    }
    for (double& p : power) p /= double(frames);
    return power;
}

// Measures `b`.
ClipStats AnalyseClip(const Buffer& b, bool loop) {
    ClipStats s;
    if (b.empty()) return s;
    s.seconds = double(b.size()) / kSampleRate;
    double sum = 0.0, squares = 0.0;
    for (float x : b) {
        s.peak = std::max(s.peak, double(std::fabs(x)));
        sum += x;
        squares += double(x) * x;
    }
    s.rms = std::sqrt(squares / b.size());
    s.dc = sum / b.size();
    s.seamJump = std::fabs(double(b.back()) - b.front());
    s.loudnessDb = MeasureLoudness(b, loop);
    s.truePeak = TruePeak(b, loop);

    std::vector<double> p = PowerSpectrum(b, 2048);
    double weighted = 0.0, total = 0.0;
    for (size_t k = 1; k < p.size(); ++k) {
        weighted += p[k] * k * double(kSampleRate) / 2048;
        total += p[k];
    }
    s.centroidHz = total > 0 ? weighted / total : 0.0;

    // The low share needs bins a few hertz wide: 16384-sample frames (2.7 Hz), and a clip
    // shorter than that is one zero-padded frame. The DC offset is counted as power below
    // 25 Hz: it is exactly what a high pass would take away.
    constexpr size_t kLowFrame = 16384;
    Buffer centred(b);
    for (float& x : centred) x = static_cast<float>(x - s.dc);
    std::vector<double> fine = PowerSpectrum(centred, kLowFrame);
    double low = 0.0, all = 0.0;
    for (size_t k = 0; k < fine.size(); ++k) {
        double hz = k * double(kSampleRate) / kLowFrame;
        all += fine[k];
        if (hz < 25.0) low += fine[k];
    }
    // Parseval: the mean of the spectrum's total stands for the AC power; scale it to the
    // clip's own AC power so the DC share adds on the same footing.
    double ac = squares / b.size() - s.dc * s.dc;
    double lowAc = all > 0 ? ac * low / all : 0.0;
    double power = squares / b.size();
    s.lowShare = power > 0 ? (lowAc + s.dc * s.dc) / power : 0.0;
    return s;
}

}  // namespace Synth
