// Robert Penner's easing curves: progress in [0, 1] to eased progress (0 at 0, 1 at 1).
#include <cmath>

#include "platform/tween.h"

namespace platform {
namespace {

// Sets how far the back curves swing past their ends: (k + 1) * t^3 - k * t^2 bottoms out at about
// -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;  // the classic 10% overshoot of the back curves
// Each half of the in-out curve is drawn at half height, so the larger constant (about 2.595) dips
// to about -0.2, which halves back to -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// An angle per unit of 10 * t: one full swing takes 3 units, or 0.3 of the progress.
constexpr float kElasticPeriod = 2.f * kPi / 3.f;
// Multiplies 20 * t instead, so a swing of 4.5 units takes 0.225 of the progress.
constexpr float kElasticInOutPeriod = 2.f * kPi / 4.5f;

// The bounce curve that falls onto 1 in four shrinking hops.
float OutBounce(float t) {
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d, where the next hop takes
    // over.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        // Measures t from the middle of the hop. Its ends lie 0.5 / d away, where n * t * t is
        // 0.25, so adding 0.75 gives 1 at both ends and 0.75 at the bottom.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // The last hop reaches 0.125 / d to each side, so at t = 1 it gives 0.015625 + 0.984375 = 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Power curve t^p in, mirrored out and joined in-out.
float InPow(float t, int p) {
    return std::pow(t, static_cast<float>(p));
}
float OutPow(float t, int p) {
    return 1.f - std::pow(1.f - t, static_cast<float>(p));
}
float InOutPow(float t, int p) {
    // The halves meet at 0.5. With p = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    if (t < 0.5f)
        return std::pow(2.f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p));
    return 1.f - std::pow(-2.f * t + 2.f, static_cast<float>(p)) / 2.f;
}

}  // namespace

// The early returns pin both ends exactly, which some formulas miss: InExpo alone would start at
// 2^-10. They also keep t inside (0, 1), so the square roots below never see a negative number.
float Evaluate(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also catches NaN
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticPeriod);
        case Ease::OutElastic:
            // As t nears 0 the angle nears -0.75 * 2 * pi / 3 = -pi / 2, so the sine of -1 cancels
            // the added 1.
            return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElasticPeriod) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) *
                                std::sin((20.f * t - 11.125f) * kElasticInOutPeriod)) /
                                  2.f
                            : (std::pow(2.f, -20.f * t + 10.f) *
                               std::sin((20.f * t - 11.125f) * kElasticInOutPeriod)) /
                                      2.f +
                                  1.f;
        case Ease::InBack:
            return (kBack + 1.f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            // u runs from -1 to 0, which makes this InBack turned around: 1 - InBack(1 - t).
            return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) /
                             2.f
                       : (std::pow(2.f * t - 2.f, 2.f) *
                              ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) +
                          2.f) /
                             2.f;
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // A value that matches no case falls back to linear progress.
    return t;
}

}  // namespace platform
