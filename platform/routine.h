// Routines: C++20 coroutines owned by a Behaviour, resumed by the frame loop.
//
//   Routine Blink() { while (true) { co_await WaitSeconds(3); ... } }
//   handle = StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It stops when its owner is disabled or
// destroyed, or by StopRoutine. Prefer member-function routines: a lambda's captures die
// with the lambda object, so pass lambdas to StartRoutine itself, which keeps them alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/coroutine.h"
#include "platform/object.h"

namespace platform {

class Routine;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind {
        None,
        NextFrame,
        Seconds,
        Realtime,
        EndOfFrame,
        Until,
        Child
    } kind = Kind::None;
    float remaining = 0;
    std::function<bool()> until;
    uint64_t child = 0;  // id of a nested routine
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    ~Routine() { Reset(); }
    // Gives the coroutine to the caller (the scheduler).
    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a Routine runs it as a child; the parent waits until it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    void Reset() {
        if (h_) {
            h_.destroy();
            h_ = nullptr;
        }
    }
    Handle h_;
};

// A handle to a running routine; 0 means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits of scaled game time.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Seconds, seconds, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Waits of real (unscaled) time.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Realtime, seconds, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::EndOfFrame, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine step in which `pred` is true (checked from the next frame).
struct WaitUntil {
    std::function<bool()> pred;
    explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = {RoutineWait::Kind::Until, 0, pred, 0};
    }
    void await_resume() const noexcept {}
};

// The scheduler of all routines. The Engine calls Step and StepEndOfFrame.
class Routines {
  public:
    // Takes `r` for `owner` and runs it to its first wait.
    static RoutineHandle Start(Component* owner, Routine r,
                               std::shared_ptr<void> keepAlive = nullptr);
    static void Stop(RoutineHandle h);
    static void StopAllOf(const Component* owner);
    static bool IsRunning(RoutineHandle h);
    // Resumes every routine whose wait is over (scaled dt, real dt).
    static void Step(float dt, float unscaledDt);
    static void StepEndOfFrame();
    static size_t Count();
    static void Reset();
    // Internal: starts a nested routine for `parent` and returns its id.
    static uint64_t StartChild(Routine::Handle parent, Routine::Handle child);
};

// A Component that can own routines.
class Behaviour : public Component {
  public:
    RoutineHandle StartRoutine(Routine r) { return Routines::Start(this, std::move(r)); }
    // Starts the routine made by `f()`, keeping `f` (and its captures) alive while it runs.
    template <class F>
    requires std::is_invocable_r_v<Routine, F&> RoutineHandle StartRoutine(F&& f) {
        auto fn = std::make_shared<std::decay_t<F>>(std::forward<F>(f));
        return Routines::Start(this, (*fn)(), fn);
    }
    void StopRoutine(RoutineHandle& h) {
        Routines::Stop(h);
        h = {};
    }
    void StopAllRoutines() { Routines::StopAllOf(this); }

  protected:
    void StopOwnedWork() override { StopAllRoutines(); }
};

}  // namespace platform
