/*
 * Picks weighted random indexes from the platform's random source and computes small screen-plane
 * rotations.
 */
#include "foundation/my_mathf.h"

#include <cmath>

#include "platform/random.h"

namespace Do {

// Takes each weight it passes off the draw: {20, 30, 50} with r = 35 leaves 15, which is below 30,
// so the result is 1. Weights that are all 0 match no draw and give -1.
int MyMathf::PickIndex(const std::vector<int>& percents, int r) {
    for (size_t i = 0; i < percents.size(); ++i) {
        if (r < percents[i]) return static_cast<int>(i);
        r -= percents[i];
    }
    return -1;
}

int MyMathf::Random(const std::vector<int>& percents) {
    if (percents.empty()) return -1;
    long long sum = 0;
    for (int p : percents) sum += p;
    int r = platform::Random::Range(0, static_cast<int>(sum));  // an empty range yields 0
    return PickIndex(percents, r);
}

platform::Vector2 MyMathf::RotateVector2(platform::Vector2 v, float degrees) {
    float t = degrees * platform::kPi / 180.f;
    float c = std::cos(t), s = std::sin(t);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

platform::Quaternion MyMathf::LookDirection(platform::Vector3 dir, platform::Vector3 rota) {
    platform::Quaternion q = platform::Quaternion::LookRotation(dir, rota);
    q.x = 0;
    q.y = 0;
    return q;
}

}  // namespace Do
