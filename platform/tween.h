// The tween engine: animates values over time with easing, delays, loops, yo-yo, shakes,
// jumps, integer counters, per-step and completion callbacks, and sequences.
//
//   Tweens::LocalMove(obj->transform(), {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([]{...});
//
// Tweens advance once per frame on scaled time unless SetUpdate(true) asks for real time.
// A tween tied to a target (SetTarget, or the transform/object it animates) dies silently
// when that target is destroyed (or queued for it): no callback at all runs then. Tie every
// tween whose callbacks touch an object to that object. Kill(false) stops without the
// completion callback.
//
// Timing: a tween made before a frame's tween step (in Update, a handler, a scene build)
// advances in that step; one made inside a tween callback starts with the next frame. Start
// values are read when the delay ends, so a tween made now starts from wherever its value
// stands then. A duration of 0 completes on the first step. Callbacks may make and kill
// tweens, their own included. Default easing: kDefaultEase (Linear for shakes, punches,
// jumps and sequences).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace platform {

// Robert Penner's easing set.
enum class Ease {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce
};

// The default easing of tweens that do not choose one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of `t` in [0, 1].
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore;  // the running animation; internal

// A handle to a tween or sequence; the chainable setters configure it before its first step.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // loops: -1 = forever; counts whole cycles (2 with Yoyo = there and back).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: advance on real (unscaled) time.
    Tween& SetUpdate(bool unscaledTime);
    // Ties the tween to `target`: it dies silently when the target is destroyed.
    Tween& SetTarget(const Object& target);
    Tween& SetId(int id);
    // Relative: the end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // When the delay first ends.
    Tween& OnStart(std::function<void()> fn);
    // After every step that moved the value.
    Tween& OnUpdate(std::function<void()> fn);
    // At the end of every loop cycle.
    Tween& OnStepComplete(std::function<void()> fn);
    // Once, at the end of the last cycle (or on Complete / Kill(true)).
    Tween& OnComplete(std::function<void()> fn);
    // When it stops: after completing or when killed (not when its target died).
    Tween& OnKill(std::function<void()> fn);

    // Stops it; with `complete`, jumps to the end and calls the completion callback first.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Jumps to the end state (and completes); an endless tween ends its current cycle.
    void Complete();
    bool IsActive() const;
    bool IsPlaying() const;
    float Elapsed() const;      // seconds into the current cycle, delay excluded
    float Duration() const;     // one cycle
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

private:
    std::shared_ptr<TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks.
class Sequence : public Tween {
public:
    using Tween::Tween;
    Sequence& Append(Tween t);
    Sequence& Join(Tween t);           // starts with the last appended
    Sequence& Insert(float at, Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    // Calls `fn` when the timeline reaches `at` seconds.
    Sequence& InsertCallback(float at, std::function<void()> fn);
    Sequence& PrependInterval(float seconds);
};

namespace Tweens {
// Animates a float from getter() to `end` through the setter.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Counts an integer from `from` to `to`, calling `setter` with each new value.
Tween Counter(int from, int to, float duration, std::function<void(int)> setter);
// Waits `duration` (a timer); use OnComplete.
Tween Delay(float duration);

Tween Move(Transform& t, Vector3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, Vector3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
// Rotates the local Euler angles to `endEuler` (degrees) the short way round each axis;
// SetRelative turns by `endEuler` instead (so 360 is a full turn).
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration);
// Shakes around the start value (local position, local rotation or local scale) and ends
// exactly on it; strength in units (or degrees) per axis, vibrato = shakes per second,
// randomness = how far (0..180 degrees) each shake turns from the opposite of the last,
// fadeOut = the shakes shrink to nothing. Linear unless SetEase says otherwise.
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// Shakes on x and y by `strength`.
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
// Punches the scale out by `punch` and springs back in `vibrato` swings; elasticity 0..1
// scales the swings past the start. Ends exactly on the start scale.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Jumps to `end` (world position, or local with `local`) in `numJumps` hops of height `power`.
Tween Jump(Transform& t, Vector3 end, float power, int numJumps, float duration, bool local = false);

Sequence NewSequence();

// Kills every tween tied to `target` (or to a component of the object `target`); returns how many.
int Kill(const Object& target, bool complete = false);
int KillById(int id, bool complete = false);
// Kills every tween.
void KillAll(bool complete = false);
// How many tweens are alive.
int ActiveCount();
// Advances all tweens; the Engine calls it once per frame.
void Advance(float dt, float unscaledDt);
}  // namespace Tweens

}  // namespace platform
