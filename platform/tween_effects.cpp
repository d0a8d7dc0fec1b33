// Shakes, punches and jumps: tweens that wander around a start value and come back to it
// (or, for jumps, hop to an end).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween_core.h"

namespace platform {
namespace {

// Builds tweens that displace one transform channel by a computed offset, or hop a position along
// parabolas. The public functions construct a core, then Start sets its duration and registers it,
// after which TweenCore::Goto drives it. The first Goto past the delay calls Startup, which
// captures the start state and, for shakes, rolls the random points; later steps only call Render.
// Shakes and punches put the captured state back whenever eased progress is not strictly between 0
// and 1, so repeated cycles do not drift.
enum class Channel { LocalPosition, LocalRotation, LocalScale };

// The position or scale the channel starts from (rotation keeps its quaternion separately).
Vector3 Read(const Transform& t, Channel ch) {
    return ch == Channel::LocalPosition ? t.localPosition : t.localScale;
}

// A core that adds an offset to a start state of one transform channel.
class OffsetCore : public TweenCore {
  public:
    OffsetCore(Transform& t, Channel ch) : transform_(&t), channel_(ch) {
        ease = Ease::Linear;
        // Goto checks this target before rendering, which keeps transform_ from being used after
        // its game object dies. A transform without one must outlive the core.
        if (t.gameObject()) SetTarget(*t.gameObject());
    }

  protected:
    void Startup() override {
        startValue_ = Read(*transform_, channel_);
        startRotation_ = transform_->localRotation;
    }
    // Shows the start state plus `offset`.
    void Apply(Vector3 offset) {
        switch (channel_) {
            case Channel::LocalPosition:
                transform_->localPosition = startValue_ + offset;
                break;
            case Channel::LocalScale:
                transform_->localScale = startValue_ + offset;
                break;
            case Channel::LocalRotation:
                // A zero offset assigns the captured quaternion itself, so the end state carries
                // no rounding from a product.
                transform_->localRotation = offset == Vector3{}
                                                ? startRotation_
                                                : startRotation_ * Quaternion::Euler(offset);
                break;
        }
    }

  private:
    Transform* transform_;
    Channel channel_;
    Vector3 startValue_;
    Quaternion startRotation_;
};

// Random shakes through precomputed points, the first and last being the start state.
class ShakeCore : public OffsetCore {
  public:
    ShakeCore(Transform& t, Channel ch, Vector3 strength, int vibrato, float randomness,
              bool fadeOut)
        : OffsetCore(t, ch),
          strength_(strength),
          vibrato_(std::max(1, vibrato)),
          randomness_(std::clamp(randomness, 0.f, 180.f)),
          fadeOut_(fadeOut) {}

  protected:
    void Startup() override {
        OffsetCore::Startup();
        // Needs the duration that Start has set: vibrato 10 over 0.5 s gives 5 segments and 6
        // points. The minimum of 2 leaves at least one displaced point between the two zero ends.
        int n = std::max(2, static_cast<int>(std::lround(vibrato_ * duration)));
        points_.assign(static_cast<size_t>(n) + 1, Vector3{});
        int axes = (strength_.x != 0) + (strength_.y != 0) + (strength_.z != 0);
        float angle = Random::Range(0.f, 360.f);
        for (int i = 1; i < n; ++i) {
            // With 5 segments the fade is 0.8, 0.6, 0.4 and 0.2 for points 1 to 4.
            float fade = fadeOut_ ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
            // Half a turn, give or take up to `randomness_` degrees; at 0 the points alternate
            // between two opposite directions.
            if (i > 1) angle += 180.f + Random::Range(-randomness_, randomness_);
            float sign = (i % 2) ? 1.f : -1.f;
            Vector3 o;
            if (axes <= 1) {
                // One axis: swing to alternate sides, each swing a little shorter at random.
                float k = sign * fade * (1.f - 0.5f * (randomness_ / 180.f) * Random::Value());
                o = strength_ * k;
            } else {
                float a = angle * kDeg2Rad;
                // The angle steers x and y only, while z just alternates its sign. An axis of zero
                // strength stays still.
                o = {strength_.x * std::cos(a) * fade, strength_.y * std::sin(a) * fade,
                     strength_.z * sign * fade};
            }
            points_[static_cast<size_t>(i)] = o;
        }
    }
    void Render(float p, int cycleIndex) override {
        float e = Eased(p, cycleIndex);
        // Eases that overshoot are cut to the start state here, and the size test keeps `size() -
        // 1` below from wrapping on an empty list.
        if (points_.size() < 2 || e <= 0 || e >= 1) {
            Apply({});
            return;
        }
        // With 6 points, e = 0.5 gives 2.5, halfway between points 2 and 3. The min below covers
        // rounding up to the last index.
        float at = e * static_cast<float>(points_.size() - 1);
        size_t i = static_cast<size_t>(at);
        float f = at - static_cast<float>(i);
        Apply(Vector3::Lerp(points_[i], points_[std::min(i + 1, points_.size() - 1)], f));
    }

  private:
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vector3> points_;
};

// A decaying spring: out by `punch`, back past the start by `elasticity`, settling on it.
class PunchCore : public OffsetCore {
  public:
    PunchCore(Transform& t, Vector3 punch, int vibrato, float elasticity)
        : OffsetCore(t, Channel::LocalScale),
          punch_(punch),
          swings_(std::max(1, vibrato)),
          elasticity_(std::clamp(elasticity, 0.f, 1.f)) {}

  protected:
    void Render(float p, int cycleIndex) override {
        float e = Eased(p, cycleIndex);
        if (e <= 0 || e >= 1) {
            Apply({});
            return;
        }
        // Each swing is half a sine wave, every second one pointing backwards. With 4 swings and
        // elasticity 0.5, e = 0.125 gives 1 * 0.875 of the punch, and e = 0.375 gives -0.5 * 0.625
        // = -0.3125 of it.
        float wave = std::sin(e * kPi * static_cast<float>(swings_));
        if (wave < 0) wave *= elasticity_;
        Apply(punch_ * (wave * (1.f - e)));
    }

  private:
    Vector3 punch_;
    int swings_;
    float elasticity_;
};

// Hops from the start position to an end in a number of parabolic jumps.
class JumpCore : public TweenCore {
  public:
    JumpCore(Transform& t, Vector3 end, float power, int jumps, bool local)
        : transform_(&t), end_(end), power_(power), jumps_(std::max(1, jumps)), local_(local) {
        ease = Ease::Linear;
        if (t.gameObject()) SetTarget(*t.gameObject());
    }

  protected:
    void Startup() override {
        start_ = local_ ? transform_->localPosition : transform_->position();
        // Turns the offset into an absolute end in place. Startup runs once per core, so rewinds
        // and later cycles do not add the start again.
        if (relative) end_ = start_ + end_;
    }
    void Render(float p, int cycleIndex) override {
        float e = Eased(p, cycleIndex);
        Vector3 v = Vector3::Lerp(start_, end_, e);
        float phase = e * static_cast<float>(jumps_);
        float h = phase - std::floor(phase);
        // An ease that overshoots 1 would otherwise begin an extra hop past the end.
        if (e >= 1) h = 0;
        // 4h(1 - h) peaks at 1 when h = 0.5, so `power_` is the height of each hop: with 2 jumps,
        // e = 0.25 gives phase 0.5 and the full height.
        v.y += power_ * 4.f * h * (1.f - h);
        if (local_)
            transform_->localPosition = v;
        else
            transform_->SetPosition(v);
    }

  private:
    Transform* transform_;
    Vector3 end_;
    float power_;
    int jumps_;
    bool local_;
    Vector3 start_;
};

// Registers `core` with duration `seconds`.
Tween Start(std::shared_ptr<TweenCore> core, float seconds) {
    // Written as a negation so that NaN is caught too. With a duration of 0, Goto finishes on its
    // first step past the delay.
    if (!(seconds >= 0)) {
        Log::Warning("Tween: a negative or invalid duration becomes 0");
        seconds = 0;
    }
    core->duration = seconds;
    TweenRegistry::Add(core);
    return Tween(std::move(core));
}

}  // namespace

Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Start(std::make_shared<ShakeCore>(t, Channel::LocalPosition, strength, vibrato,
                                             randomness, fadeOut),
                 duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Two non-zero axes select the angle-driven branch in ShakeCore, and z stays at its start.
    return ShakePosition(t, duration, Vector3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    return Start(std::make_shared<ShakeCore>(t, Channel::LocalRotation, strength, vibrato,
                                             randomness, fadeOut),
                 duration);
}

Tween Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    return Start(
        std::make_shared<ShakeCore>(t, Channel::LocalScale, strength, vibrato, randomness, fadeOut),
        duration);
}

Tween Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato,
                         float elasticity) {
    return Start(std::make_shared<PunchCore>(t, punch, vibrato, elasticity), duration);
}

Tween Tweens::Jump(Transform& t, Vector3 end, float power, int numJumps, float duration,
                   bool local) {
    return Start(std::make_shared<JumpCore>(t, end, power, numJumps, local), duration);
}

}  // namespace platform
