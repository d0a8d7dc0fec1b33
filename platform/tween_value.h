// Internal: cores that move one value (float, Vector2, Vector3, Color) from its start to an end.
#pragma once

#include <functional>

#include "platform/tween_core.h"

namespace platform::tween_math {
// Component-wise a + b, a - b and a * k for the value types tweens move.
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float k) {
    return a * k;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector2 Mul(Vector2 a, float k) {
    return a * k;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Vector3 Mul(Vector3 a, float k) {
    return a * k;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
}  // namespace platform::tween_math

namespace platform {

template <class T>
class ValueCore : public TweenCore {
  public:
    ValueCore(std::function<T()> get, std::function<void(T)> set, T end)
        : getter(std::move(get)), setter(std::move(set)), endValue(end) {}
    std::function<T()> getter;
    std::function<void(T)> setter;
    T endValue;  // absolute end, or the offset when relative
    T start{};
    T change{};

  protected:
    void Startup() override {
        using namespace tween_math;
        start = getter ? getter() : endValue;
        T end = relative ? Add(start, endValue) : endValue;
        change = Sub(end, start);
    }
    void Render(float p, int cycleIndex) override {
        using namespace tween_math;
        float k = static_cast<float>(Increment(cycleIndex)) + Eased(p, cycleIndex);
        if (setter) setter(Add(start, Mul(change, k)));
    }
};

}  // namespace platform
