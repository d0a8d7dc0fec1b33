// Internal: the running animation behind a Tween handle, and the registry that advances them.
//
// A core is positioned by Goto(t), t = seconds since it began (delay included, loops
// unrolled). Value cores capture their start values the first time they leave the delay,
// so a tween made now reads where its target stands when it actually begins. Top-level
// cores live in the registry; a core inside a sequence is driven by its sequence only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween.h"

namespace platform {

// Frames add up float deltas: a moment this close to a boundary counts as reached.
constexpr float kTweenTimeEpsilon = 1e-5f;

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // ---- configuration (set through the Tween handle before the first step)
    float delay = 0;
    float duration = 0;  // one cycle, seconds
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool relative = false;
    bool hasId = false;
    int id = 0;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // ---- state
    TweenCore* parent = nullptr;  // the sequence that drives it, if any
    bool killed = false;
    bool paused = false;
    bool started = false;     // left its delay once (start values captured)
    bool completed = false;   // reached its end
    bool completing = false;  // inside CompleteNow (its callbacks may ask for it again)
    float elapsed = 0;        // seconds since it began, delay included
    int cycle = 0;            // current loop cycle
    float progress = 0;       // 0..1 through the current cycle
    int stepsReported = 0;    // OnStepComplete calls made

    // Ties the core to `obj`: it dies silently once `obj` is destroyed or queued for it.
    void SetTarget(const Object& obj);
    bool HasTarget() const { return target_ != nullptr; }
    // False once the target is gone (always true without a target).
    bool TargetAlive() const;
    // True if the target is `obj`, or a component of the object `obj`.
    bool TargetIs(const Object& obj) const;

    // Delay plus all cycles in seconds; a huge number for endless loops.
    float TotalDuration() const;
    // Moves to `t` seconds since it began; `callbacks` fires start/update/step/complete.
    void Goto(float t, bool callbacks);
    // Back to the start state without callbacks, ready to play its cycles again.
    void Rewind();
    // Jumps to the end of its last cycle (the current one when endless), with callbacks.
    void CompleteNow();
    // Marks it dead; calls OnKill if `notify`. Safe to call more than once.
    void Finish(bool notify);

  protected:
    // Captures start values; called once, when the delay first ends.
    virtual void Startup() {}
    // Shows the state at `p` (0..1) of cycle `cycleIndex`.
    virtual void Render(float p, int cycleIndex) = 0;
    // Shows the start state again (sequence rewinds); value cores render p = 0 of cycle 0.
    virtual void RenderStart() { Render(0, 0); }
    // Extra work when the core dies (sequences kill their children).
    virtual void Killed() {}
    // The eased progress of `p` in cycle `cycleIndex`, mirrored on yo-yo return cycles.
    float Eased(float p, int cycleIndex) const;
    // The loop count that Incremental loops add on top of the start value.
    int Increment(int cycleIndex) const {
        return loopType == LoopType::Incremental ? cycleIndex : 0;
    }
    // Calls `fn` (a copy, so the callback may replace itself); false if the core died meanwhile.
    bool Call(const std::function<void()>& fn);

  private:
    const Object* target_ = nullptr;
    const GameObject* targetObject_ = nullptr;    // target, when it is a GameObject
    const Component* targetComponent_ = nullptr;  // target, when it is a Component
    std::weak_ptr<void> targetLife_;
};

// A timeline of child cores, intervals and callbacks.
class SequenceCore : public TweenCore {
  public:
    struct Entry {
        float at = 0;  // start on the timeline, seconds
        std::shared_ptr<TweenCore> core;
        std::function<void()> callback;  // set for callback entries
    };
    SequenceCore() { ease = Ease::Linear; }
    // Places `core` (or a callback) at `at`, keeping entries in start order.
    void Add(float at, std::shared_ptr<TweenCore> core, std::function<void()> callback);
    // Shifts everything later by `seconds`.
    void Prepend(float seconds);
    // Start of the last appended entry (where Join places the next one).
    float lastStart = 0;
    std::vector<Entry> entries;

  protected:
    void Render(float p, int cycleIndex) override;
    void RenderStart() override;
    void Killed() override;

  private:
    // Drives the children to timeline time `time`, forward with callbacks or backward without.
    void DriveTo(float time);
    float head_ = -1;  // the timeline time the children were last driven to
    int headCycle_ = 0;
};

namespace TweenRegistry {
// Adds a new top-level core; it advances from the next Advance on.
void Add(const std::shared_ptr<TweenCore>& core);
}  // namespace TweenRegistry

}  // namespace platform
