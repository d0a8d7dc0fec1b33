/*
 * Estimates pitch in two passes over a downsampled copy. The first measures the energy of each
 * window so that quiet ones can be skipped; the second correlates the remaining windows with later
 * samples and takes at most one pitch from each. A median then keeps a few misjudged windows from
 * moving the result.
 */
#include "talkback/voice_pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Home {

float VoicePitchHz(const float* samples, size_t count, int rate) {
    if (!samples || rate < 8000 || count == 0) return 0;
    // A quarter of the rate (averaged in fours) is plenty below 1 kHz and four times quicker.
    constexpr int kDown = 4;
    const int r = rate / kDown;
    std::vector<float> x(count / kDown);
    for (size_t i = 0; i < x.size(); ++i) {
        float sum = 0;
        for (int k = 0; k < kDown; ++k) sum += samples[i * kDown + static_cast<size_t>(k)];
        x[i] = sum / kDown;
    }
    const size_t window = static_cast<size_t>(r / 25);  // 40 ms
    // At 44100 Hz, r is 11025, so the window is 441 samples and the lags run from 11 to 157.
    const size_t minLag = static_cast<size_t>(r / 1000), maxLag = static_cast<size_t>(r / 70);
    if (x.size() < window + maxLag || minLag < 1) return 0;
    const size_t hop = window / 2;
    std::vector<double> energy;
    // The bound keeps maxLag samples past the window, so a[i + lag] below stays inside x.
    for (size_t at = 0; at + window + maxLag <= x.size(); at += hop) {
        double e = 0;
        for (size_t i = 0; i < window; ++i) e += static_cast<double>(x[at + i]) * x[at + i];
        energy.push_back(e);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    // Near silence has to stop here: with a loudest of 0, no window would fall below the relative
    // threshold.
    if (loudest <= 1e-12) return 0;
    std::vector<float> pitches;
    std::vector<double> corr(maxLag + 1);
    for (size_t w = 0; w < energy.size(); ++w) {
        if (energy[w] < loudest * 0.1) continue;
        const float* a = x.data() + w * hop;
        double best = 0;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            double ab = 0, bb = 0;
            for (size_t i = 0; i < window; ++i) {
                ab += static_cast<double>(a[i]) * a[i + lag];
                bb += static_cast<double>(a[i + lag]) * a[i + lag];
            }
            // Dividing by both energies keeps a voice that swells or fades from scoring lower.
            corr[lag] = bb > 0 ? ab / std::sqrt(energy[w] * bb) : 0;
            best = std::max(best, corr[lag]);
        }
        if (best < 0.6) continue;
        for (size_t lag = minLag; lag <= maxLag; ++lag) {
            // The first peak within 90 % of the best: a local maximum, refined between lags.
            if (corr[lag] < best * 0.9) continue;
            if (lag < maxLag && corr[lag + 1] > corr[lag]) continue;
            double exact = static_cast<double>(lag);
            if (lag > minLag && lag < maxLag) {
                const double l = corr[lag - 1], c = corr[lag], rr = corr[lag + 1];
                const double d = l - 2 * c + rr;
                // Vertex of the parabola through three points: 0.8, 0.9, 0.85 shifts the lag by
                // +0.17.
                if (std::fabs(d) > 1e-12) exact += 0.5 * (l - rr) / d;
            }
            pitches.push_back(static_cast<float>(r / exact));
            break;
        }
    }
    if (pitches.empty()) return 0;
    // For an even count this picks the upper of the two middle pitches.
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2),
                     pitches.end());
    return pitches[pitches.size() / 2];
}

}  // namespace Home
