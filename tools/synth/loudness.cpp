#include "tools/synth/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/synth/filter.h"

namespace Synth {

namespace {

// A biquad high shelf of `db` gain above `hz` (cookbook), applied in place.
void HighShelf(Buffer& b, double hz, double db) {
    double a = std::pow(10.0, db / 40.0), w = 2.0 * kPi * hz / kSampleRate;
    double cs = std::cos(w), alpha = std::sin(w) / 2.0 * std::sqrt(2.0);
    double sa = 2.0 * std::sqrt(a) * alpha;
    double b0 = a * ((a + 1) + (a - 1) * cs + sa), b1 = -2 * a * ((a - 1) + (a + 1) * cs);
    double b2 = a * ((a + 1) + (a - 1) * cs - sa), a0 = (a + 1) - (a - 1) * cs + sa;
    double a1 = 2 * ((a - 1) - (a + 1) * cs), a2 = (a + 1) - (a - 1) * cs - sa;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : b) {
        double x = s, y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        s = static_cast<float>(y);
    }
}

}  // namespace

// The loudness of `b` in dB.
double MeasureLoudness(const Buffer& b) {
    if (b.empty()) return -200.0;
    Buffer w = b;
    Filter bass(FilterType::Highpass, 0.5);
    bass.SetCutoff(60.0);
    for (float& s : w) s = bass.Process(s);
    HighShelf(w, 1680.0, 4.0);
    size_t win = std::min(w.size(), SecondsToSamples(0.1)), hop = std::max<size_t>(1, win / 4);
    std::vector<double> powers;
    for (size_t start = 0; start + win <= w.size(); start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < start + win; ++i) sum += double(w[i]) * w[i];
        powers.push_back(sum / win);
    }
    double mean = 0.0;
    for (double p : powers) mean += p;
    mean /= powers.size();
    if (mean < 1e-14) return -200.0;
    double gated = 0.0;
    size_t count = 0;
    for (double p : powers) {
        if (p >= mean * 0.1) gated += p, ++count;
    }
    return 10.0 * std::log10(gated / count);
}

// The largest absolute sample value of `b`.
double PeakLevel(const Buffer& b) {
    double peak = 0.0;
    for (float s : b) peak = std::max(peak, double(std::fabs(s)));
    return peak;
}

// Limits `b` so no sample exceeds `ceiling`.
void LimitPeaks(Buffer& b, double ceiling, bool loop) {
    const size_t n = b.size();
    if (n == 0 || PeakLevel(b) <= ceiling) return;
    const size_t ahead = std::min(n, SecondsToSamples(0.003));
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
    auto at = [&](long long i) -> size_t {  // index with wrap (loop) or clamp (one-shot)
        if (loop) return static_cast<size_t>(((i % (long long)n) + n) % n);
        return static_cast<size_t>(std::clamp<long long>(i, 0, (long long)n - 1));
    };
    std::vector<double> need(n);
    for (size_t i = 0; i < n; ++i) {
        double a = std::fabs(b[i]);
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
    for (size_t i = 0; i < n; ++i) {
        double y = b[i] * gain[i];
        b[i] = static_cast<float>(std::clamp(y, -ceiling, ceiling));
    }
}

// Scales `b` to `targetDb` loudness and limits its peaks to `ceiling`.
double Normalise(Buffer& b, double targetDb, double ceiling, bool loop) {
    double now = MeasureLoudness(b);
    if (now <= -199.0) return now;
    Buffer original = b;
    double gainDb = targetDb - now, mostDb = gainDb + 9.0;  // limiting may take back 9 dB at most
    for (int round = 0; round < 4; ++round) {
        double g = DbToGain(gainDb);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(original[i] * g);
        LimitPeaks(b, ceiling, loop);
        now = MeasureLoudness(b);
        if (std::fabs(targetDb - now) < 0.05 || gainDb >= mostDb) break;
        gainDb = std::min(mostDb, gainDb + (targetDb - now));
    }
    return now;
}

}  // namespace Synth
