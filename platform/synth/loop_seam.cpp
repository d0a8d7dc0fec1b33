#include "platform/synth/loop_seam.h"

#include <algorithm>
#include <cmath>

#include "platform/synth/loudness.h"

namespace Synth {

// Cuts `b` to `length` samples as a seamless loop.
void FoldLoop(Buffer& b, size_t length, size_t crossfade) {
    if (length == 0) {
        b.clear();
        return;
    }
    crossfade = std::min(crossfade, length);
    b.resize(std::max(b.size(), length + crossfade), 0.0f);
    Buffer out(b.begin(), b.begin() + length);
    for (size_t i = 0; i < crossfade; ++i) {
        double w = (i + 0.5) / crossfade * (kPi / 2.0);
        out[i] = static_cast<float>(b[i] * std::sin(w) + b[length + i] * std::cos(w));
    }
    for (size_t j = length + crossfade; j < b.size(); ++j) out[(j - length) % length] += b[j];
    b.swap(out);
}

// Trims the near-silent end of a one-shot and fades its last few milliseconds.
void TrimTail(Buffer& b) {
    double floor = PeakLevel(b) * 1e-3;
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) <= floor) --end;
    b.resize(end);
    size_t fade = std::min(end, SecondsToSamples(0.005));
    for (size_t i = 0; i < fade; ++i) b[end - 1 - i] *= static_cast<float>(double(i) / fade);
}

}  // namespace Synth
