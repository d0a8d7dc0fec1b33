// Tween handles and the value tweens: floats, vectors, colours, counters, timers, transforms.
#include "platform/tween.h"

#include <climits>
#include <cmath>

#include "platform/log.h"
#include "platform/tween_core.h"
#include "platform/tween_value.h"

namespace platform {
namespace {

// A usable cycle length: negative or NaN becomes 0 with a log line.
float CheckDuration(float seconds) {
    // Any comparison with NaN is false, so NaN falls through to the warning as well.
    if (seconds >= 0) return seconds;
    Log::Warning("Tween: a negative or invalid duration becomes 0");
    return 0;
}

// Registers `core` with duration `seconds` and returns its handle.
Tween Make(std::shared_ptr<TweenCore> core, float seconds) {
    core->duration = CheckDuration(seconds);
    // The registry gets the core before it is moved into the handle; the other way round it would
    // receive a null pointer.
    TweenRegistry::Add(core);
    return Tween(std::move(core));
}

// A value tween tied to the object that owns `t`.
template <class T>
Tween MakeOn(Transform& t, std::function<T()> get, std::function<void(T)> set, T end,
             float seconds) {
    auto core = std::make_shared<ValueCore<T>>(std::move(get), std::move(set), end);
    // The getters and setters passed in hold a raw pointer to the transform, and this target is
    // what ends the tween when the owning object dies. A transform without an object gets no
    // target, so its tween must be killed before the transform goes away.
    if (t.gameObject()) core->SetTarget(*t.gameObject());
    return Make(core, seconds);
}

// Counts whole numbers; calls the setter only when the shown number changes.
class CounterCore : public TweenCore {
  public:
    CounterCore(int from, int to, std::function<void(int)> set)
        : from_(from), to_(to), setter_(std::move(set)) {}

  protected:
    void Startup() override {
        // Turns an offset into an end value: from 10 with an offset of 5 counts to 15.
        if (relative) to_ = from_ + to_;
    }
    void Render(float p, int cycleIndex) override {
        // Works in double because the distance between two ints can overflow int, and float is not
        // exact for large whole numbers. Counting from 0 to 10 at 0.25 gives 2.5, which rounds
        // away from zero to 3.
        double k = Increment(cycleIndex) + static_cast<double>(Eased(p, cycleIndex));
        double v = std::round(from_ + (static_cast<double>(to_) - from_) * k);
        // Easing that overshoots can pass the int range near its limits, and converting such a
        // double to int is undefined, hence the clamp.
        int value = static_cast<int>(std::fmax(INT_MIN, std::fmin(INT_MAX, v)));
        // The flag lets the first value through even when it is 0, which equals the initial shown
        // number.
        if (hasShown_ && value == shown_) return;
        hasShown_ = true;
        shown_ = value;
        if (setter_) setter_(value);
    }

  private:
    int from_, to_;
    std::function<void(int)> setter_;
    bool hasShown_ = false;
    int shown_ = 0;
};

// A timer: nothing moves, only the callbacks matter.
class DelayCore : public TweenCore {
  protected:
    void Render(float, int) override {}
};

// Turns local Euler angles; the short way round each axis unless relative.
class RotateCore : public ValueCore<Vector3> {
  public:
    using ValueCore<Vector3>::ValueCore;

  protected:
    void Startup() override {
        ValueCore<Vector3>::Startup();
        // A relative turn keeps its full change; folding it would reduce 360 to 0.
        if (relative) return;
        auto shortest = [](float d) { return std::remainder(d, 360.f); };
        // Relies on the base Startup having filled in the change. The remainder lies between -180
        // and 180, so going from 350 to 10 degrees turns a change of -340 into 20.
        change = {shortest(change.x), shortest(change.y), shortest(change.z)};
    }
};

}  // namespace

// ------------------------------------------------------------------ Tween handle

Tween& Tween::SetDelay(float seconds) {
    // NaN and negative delays become 0. On an empty handle this setter, like the others, does
    // nothing and still returns itself, so a chain of calls stays valid.
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    if (core_->parent && loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        loops = 1;
    }
    // Any negative count is stored as -1, and 0 counts as one cycle: -5 gives -1, 0 gives 1, 3
    // stays 3.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (core_) core_->SetTarget(target);
    return *this;
}

Tween& Tween::SetId(int id) {
    if (core_) {
        // A separate flag marks the id as set, because every int, 0 included, can be a real id.
        core_->id = id;
        core_->hasId = true;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Counters and rotations read this flag in their Startup, so setting it after the tween has
    // started does not change their course.
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed) return;
    if (core_->completing) return;  // asked from its own completion: that run ends it
    if (core_->parent) {
        // Inside a sequence the `complete` argument is not consulted: the tween ends without a
        // jump to its end.
        core_->Finish(true);  // the sequence skips it from now on
        return;
    }
    if (complete && core_->TargetAlive()) core_->CompleteNow();
    // The target is checked again because a callback run during completion may have destroyed it.
    core_->Finish(core_->TargetAlive());
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

void Tween::Complete() {
    // The completing test stops a completion callback that calls Complete on its own tween from
    // starting the completion again.
    if (!core_ || core_->killed || core_->completing) return;
    if (core_->parent) {
        Log::Warning("Tween: Complete on a tween inside a sequence is ignored");
        return;
    }
    if (core_->TargetAlive()) core_->CompleteNow();
    // Completion may already have ended the tween, so it is finished here only if still alive.
    if (!core_->killed) core_->Finish(core_->TargetAlive());
}

bool Tween::IsActive() const {
    // A tween inside a sequence counts as active without a look at its own target; one on its own
    // needs a living target.
    return core_ && !core_->killed && (core_->parent || core_->TargetAlive());
}

bool Tween::IsPlaying() const {
    // Only the pause flag is tested, so a tween still waiting out its delay counts as playing.
    return IsActive() && !core_->paused;
}

float Tween::Elapsed() const {
    if (!core_ || !core_->started) return 0;
    // Progress is a fraction of one cycle: 0.25 of a 2 second tween gives 0.5.
    return core_->progress * core_->duration;
}

float Tween::Duration() const {
    return core_ ? core_->duration : 0;
}

// ------------------------------------------------------------------ factories

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    // A missing function is only logged and the tween is still created. No target is set here, so
    // a caller whose functions touch an object must add one with SetTarget.
    if (!getter || !setter) Log::Warning("Tween: To without a getter or a setter");
    return Make(std::make_shared<ValueCore<float>>(std::move(getter), std::move(setter), end),
                duration);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                 float duration) {
    if (!getter || !setter) Log::Warning("Tween: To without a getter or a setter");
    return Make(std::make_shared<ValueCore<Vector2>>(std::move(getter), std::move(setter), end),
                duration);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                 float duration) {
    if (!getter || !setter) Log::Warning("Tween: To without a getter or a setter");
    return Make(std::make_shared<ValueCore<Vector3>>(std::move(getter), std::move(setter), end),
                duration);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                 float duration) {
    if (!getter || !setter) Log::Warning("Tween: To without a getter or a setter");
    return Make(std::make_shared<ValueCore<Color>>(std::move(getter), std::move(setter), end),
                duration);
}

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> setter) {
    // Like the To tweens this has no target of its own; an empty setter is allowed, since the
    // counter checks it before calling.
    return Make(std::make_shared<CounterCore>(from, to, std::move(setter)), duration);
}

Tween Tweens::Delay(float duration) {
    return Make(std::make_shared<DelayCore>(), duration);
}

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return MakeOn<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}

Tween Tweens::MoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    return MakeOn<float>(
        t, [p] { return p->position().x; },
        [p](float x) {
            // The position is read anew at each step and only x is replaced, so a MoveY running on
            // the same transform keeps its effect. Move writes all three axes and would overwrite
            // it.
            Vector3 v = p->position();
            v.x = x;
            p->SetPosition(v);
        },
        end, duration);
}

Tween Tweens::MoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return MakeOn<float>(
        t, [p] { return p->position().y; },
        [p](float y) {
            Vector3 v = p->position();
            v.y = y;
            p->SetPosition(v);
        },
        end, duration);
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return MakeOn<Vector3>(
        t, [p] { return p->localPosition; }, [p](Vector3 v) { p->localPosition = v; }, end,
        duration);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    Transform* p = &t;
    // Writes the single field, leaving the other local axes to whatever else moves them.
    return MakeOn<float>(
        t, [p] { return p->localPosition.x; }, [p](float x) { p->localPosition.x = x; }, end,
        duration);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    Transform* p = &t;
    return MakeOn<float>(
        t, [p] { return p->localPosition.y; }, [p](float y) { p->localPosition.y = y; }, end,
        duration);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return MakeOn<Vector3>(
        t, [p] { return p->localScale; }, [p](Vector3 v) { p->localScale = v; }, end, duration);
}

Tween Tweens::Scale(Transform& t, float end, float duration) {
    // Each axis runs from its own start, so an uneven scale such as {1, 2, 1} ends even at {end,
    // end, end}.
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween Tweens::LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    Transform* p = &t;
    // Built by hand because MakeOn creates a plain ValueCore, which lacks the short-way Startup;
    // the target must therefore be tied here too.
    auto core =
        std::make_shared<RotateCore>([p] { return p->localEulerAngles(); },
                                     [p](Vector3 e) { p->SetLocalEulerAngles(e); }, endEuler);
    if (t.gameObject()) core->SetTarget(*t.gameObject());
    return Make(core, duration);
}

}  // namespace platform
