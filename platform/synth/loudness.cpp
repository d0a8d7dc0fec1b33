#include "platform/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Synth {

namespace {

// One biquad section, normalised (a0 = 1), run in direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Filters one sample.
    double Process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The two stages of BS.1770's K-weighting at our sample rate: the high shelf of the head
// (+4 dB above about 1.7 kHz) and the low-frequency roll-off (RLB, about 38 Hz). The
// parameters reproduce the standard's 48 kHz coefficients.
void KWeight(std::vector<double>& x) {
    const double fs = kSampleRate;
    Biquad shelf, rlb;
    {
        double g = 3.999843853973347, q = 0.7071752369554196, fc = 1681.974450955533;
        double k = std::tan(kPi * fc / fs), vh = std::pow(10.0, g / 20.0);
        double vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1.0 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2.0 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2.0 * (k * k - 1.0) / a0;
        shelf.a2 = (1.0 - k / q + k * k) / a0;
    }
    {
        double q = 0.5003270373238773, fc = 38.13547087602444;
        double k = std::tan(kPi * fc / fs), a0 = 1.0 + k / q + k * k;
        rlb.b0 = 1.0, rlb.b1 = -2.0, rlb.b2 = 1.0;
        rlb.a1 = 2.0 * (k * k - 1.0) / a0;
        rlb.a2 = (1.0 - k / q + k * k) / a0;
    }
    for (double& v : x) v = rlb.Process(shelf.Process(v));
}

// Loudness of a mean square, LUFS.
double Lufs(double meanSquare) {
    return meanSquare > 1e-20 ? -0.691 + 10.0 * std::log10(meanSquare) : -200.0;
}

}  // namespace

// The integrated loudness of `b` in LUFS.
double MeasureLoudness(const Buffer& b, bool loop) {
    if (b.empty()) return -200.0;
    const size_t block = SecondsToSamples(0.4), hop = SecondsToSamples(0.1);
    std::vector<double> w;
    if (loop) {
        // Two periods through the filters; the second, settled one is measured.
        w.resize(2 * b.size());
        for (size_t i = 0; i < w.size(); ++i) w[i] = b[i % b.size()];
        KWeight(w);
        w.erase(w.begin(), w.begin() + static_cast<long>(b.size()));
    } else {
        w.assign(b.begin(), b.end());
        w.resize(std::max(w.size(), block), 0.0);  // a short clip is one padded block
        KWeight(w);
    }
    const size_t n = w.size();
    // Prefix sums of the squares make every block one subtraction.
    std::vector<double> sum(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) sum[i + 1] = sum[i] + w[i] * w[i];
    auto energy = [&](size_t from) {  // mean square of the block starting at `from`
        if (from + block <= n) return (sum[from + block] - sum[from]) / block;
        size_t wrap = from + block - n;  // loops only
        return (sum[n] - sum[from] + sum[wrap]) / block;
    };
    std::vector<double> blocks;
    if (loop && n < block) {
        blocks.push_back(sum[n] / n);  // any window of the endless loop holds whole periods
    } else if (loop) {
        for (size_t from = 0; from < n; from += hop) blocks.push_back(energy(from));
    } else {
        for (size_t from = 0; from + block <= n; from += hop) blocks.push_back(energy(from));
    }
    // Absolute gate, then the relative gate 10 LU under the mean of what passed it.
    double total = 0.0;
    size_t count = 0;
    for (double z : blocks) {
        if (Lufs(z) > -70.0) total += z, ++count;
    }
    if (count == 0) return -200.0;
    double relative = Lufs(total / count) - 10.0;
    double gated = 0.0;
    size_t kept = 0;
    for (double z : blocks) {
        if (Lufs(z) > -70.0 && Lufs(z) > relative) gated += z, ++kept;
    }
    return Lufs(gated / kept);
}

// The largest absolute sample value of `b`.
double PeakLevel(const Buffer& b) {
    double peak = 0.0;
    for (float s : b) peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

namespace {
// The largest |value| of `b` from each sample to the next, the three points between them
// included (4x oversampled by a windowed-sinc interpolator, as a true-peak meter does).
std::vector<double> TruePeakEnvelope(const Buffer& b, bool loop) {
    const long long n = static_cast<long long>(b.size());
    std::vector<double> env(b.size(), 0.0);
    if (n == 0) return env;
    // Phases 1..3 of a 4x interpolator: a sinc low pass at the original Nyquist frequency,
    // 24 taps a phase, shaped by a Blackman window (phase 0 is the sample itself).
    constexpr int kFactor = 4, kHalf = 12;
    static const std::vector<std::vector<double>> phases = [] {
        std::vector<std::vector<double>> p(kFactor, std::vector<double>(2 * kHalf));
        const double span = 2.0 * kHalf;
        for (int ph = 1; ph < kFactor; ++ph) {
            double sum = 0.0;
            for (int k = 0; k < 2 * kHalf; ++k) {
                // Tap k weighs sample (i - kHalf + 1 + k) for the point i + ph / 4.
                const double t = (k - kHalf + 1) - ph / double(kFactor);
                const double x = (t + kHalf) / span;  // 0..1 across the window
                const double window =
                    0.42 - 0.5 * std::cos(2 * kPi * x) + 0.08 * std::cos(4 * kPi * x);
                p[ph][k] = std::sin(kPi * t) / (kPi * t) * window;
                sum += p[ph][k];
            }
            for (double& c : p[ph]) c /= sum;  // unity gain at low frequencies
        }
        return p;
    }();
    auto at = [&](long long i) -> double {
        if (loop) return b[static_cast<size_t>(((i % n) + n) % n)];
        return i < 0 || i >= n ? 0.0 : b[static_cast<size_t>(i)];
    };
    for (long long i = 0; i < n; ++i) {
        double peak = std::fabs(b[i]);
        if (loop || i + 1 < n) {
            for (int ph = 1; ph < kFactor; ++ph) {
                double y = 0.0;
                for (int k = 0; k < 2 * kHalf; ++k) y += phases[ph][k] * at(i - kHalf + 1 + k);
                peak = std::max(peak, std::fabs(y));
            }
        }
        env[i] = peak;
    }
    return env;
}
}  // namespace

// The true peak of `b`, 4x oversampled.
double TruePeak(const Buffer& b, bool loop) {
    double peak = 0.0;
    for (double v : TruePeakEnvelope(b, loop)) peak = std::max(peak, v);
    return peak;
}

namespace {
// Limits `b` so that `level` (per sample: its |value|, or its true-peak envelope) stays under
// `ceiling`; returns the deepest cut in dB.
double LimitLevels(Buffer& b, const std::vector<double>& level, double ceiling, bool loop) {
    const size_t n = b.size();
    const size_t ahead = std::min(n, SecondsToSamples(0.003));
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
    auto at = [&](long long i) -> size_t {  // index with wrap (loop) or clamp (one-shot)
        if (loop) return static_cast<size_t>(((i % (long long)n) + n) % n);
        return static_cast<size_t>(std::clamp<long long>(i, 0, (long long)n - 1));
    };
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        double a = level[i];
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // m[i] = least gain needed anywhere within `ahead` samples of i (a sliding minimum).
    std::vector<double> m(n);
    std::deque<long long> window;
    long long span = static_cast<long long>(ahead);
    for (long long i = -span; i < (long long)n + span; ++i) {
        long long j = i + span;  // entering sample
        while (!window.empty() && need[at(window.back())] >= need[at(j)]) window.pop_back();
        window.push_back(j);
        while (window.front() < i - span) window.pop_front();
        if (i >= 0 && i < (long long)n) m[i] = need[at(window.front())];
    }
    // Smooth with a box of half the window, so the gain ramps down before each peak; every
    // value averaged around a peak is at most that peak's need.
    size_t half = std::max<size_t>(1, ahead / 2);
    std::vector<double> smooth(n);
    double sum = 0.0;
    for (long long i = -(long long)half; i <= (long long)half; ++i) sum += m[at(i)];
    for (size_t i = 0; i < n; ++i) {
        smooth[i] = sum / double(2 * half + 1);
        sum += m[at((long long)i + half + 1)] - m[at((long long)i - (long long)half)];
    }
    // Fall at once, recover slowly; a loop runs twice so the seam carries its state.
    double g = 1.0;
    std::vector<double> gain(n);
    for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
        for (size_t i = 0; i < n; ++i) {
            g = smooth[i] < g ? smooth[i] : g + (smooth[i] - g) * release;
            gain[i] = g;
        }
    }
    double least = 1.0;
    for (size_t i = 0; i < n; ++i) {
        double y = b[i] * gain[i];
        b[i] = static_cast<float>(std::clamp(y, -ceiling, ceiling));
        least = std::min(least, gain[i]);
    }
    return -GainToDb(least);
}
}  // namespace

// Limits `b` so no sample exceeds `ceiling`; returns the deepest cut in dB.
double LimitPeaks(Buffer& b, double ceiling, bool loop) {
    if (b.empty() || PeakLevel(b) <= ceiling) return 0.0;
    std::vector<double> level(b.size());
    for (size_t i = 0; i < b.size(); ++i) level[i] = std::fabs(b[i]);
    return LimitLevels(b, level, ceiling, loop);
}

// Limits `b`'s true peak to `ceiling`; returns the deepest cut in dB.
double LimitTruePeaks(Buffer& b, double ceiling, bool loop) {
    if (b.empty()) return 0.0;
    const Buffer original = b;
    const std::vector<double> level = TruePeakEnvelope(b, loop);
    if (*std::max_element(level.begin(), level.end()) <= ceiling) return 0.0;
    // The gain moves slowly, so the peaks between samples follow it; what its own ripple lets
    // through lowers the aim by as much, until the result fits.
    double aim = ceiling, cut = 0.0;
    for (int round = 0; round < 12; ++round) {
        if (round > 0) b = original;
        cut = LimitLevels(b, level, aim, loop);
        const double peak = TruePeak(b, loop);
        if (peak <= ceiling) break;
        aim *= ceiling / peak * 0.998;
    }
    return cut;
}

// Scales `b` to `targetDb` loudness and limits its true peaks to `ceiling`.
Normalised Normalise(Buffer& b, double targetDb, double ceiling, bool loop) {
    Normalised result;
    double now = MeasureLoudness(b, loop);
    if (now <= -199.0) return result;
    Buffer original = b;
    double gainDb = targetDb - now, mostDb = gainDb + 9.0;  // limiting may take back 9 dB at most
    for (int round = 0; round < 4; ++round) {
        double g = DbToGain(gainDb);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(original[i] * g);
        result.limiterDb = LimitTruePeaks(b, ceiling, loop);
        now = MeasureLoudness(b, loop);
        if (std::fabs(targetDb - now) < 0.05 || gainDb >= mostDb) break;
        gainDb = std::min(mostDb, gainDb + (targetDb - now));
    }
    result.loudnessDb = now;
    return result;
}

// Removes DC and sub-audio rumble with a Butterworth high pass at `hz`.
void RemoveRumble(Buffer& b, double hz, bool loop) {
    if (b.empty()) return;
    Biquad hp;
    double k = std::tan(kPi * hz / kSampleRate), q = 1.0 / std::sqrt(2.0);
    double a0 = 1.0 + k / q + k * k;
    hp.b0 = 1.0 / a0, hp.b1 = -2.0 / a0, hp.b2 = 1.0 / a0;
    hp.a1 = 2.0 * (k * k - 1.0) / a0, hp.a2 = (1.0 - k / q + k * k) / a0;
    if (loop) {
        for (float x : b) hp.Process(x);  // the period before, so the filter has settled
    }
    for (float& x : b) x = static_cast<float>(hp.Process(x));
}

}  // namespace Synth
