// The tween core's timing (delay, cycles, callbacks) and the registry that advances cores.
#include "platform/tween_core.h"

#include <climits>
#include <cmath>

#include "platform/log.h"

namespace platform {
namespace {

constexpr float kTimeEpsilon = kTweenTimeEpsilon;
constexpr float kForever = 1e30f;

std::vector<std::shared_ptr<TweenCore>> g_active;   // advancing
std::vector<std::shared_ptr<TweenCore>> g_pending;  // made since the last Advance began
bool g_advancing = false;

// Whether a registry entry still counts as a running top-level tween.
bool Alive(const std::shared_ptr<TweenCore>& c) {
    return !c->killed && !c->parent;
}

// Drops dead and adopted cores from a list.
void Prune(std::vector<std::shared_ptr<TweenCore>>& list) {
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return !Alive(c); });
}

// Every live top-level core, as a copy that callbacks may not disturb.
std::vector<std::shared_ptr<TweenCore>> Snapshot() {
    std::vector<std::shared_ptr<TweenCore>> all;
    all.reserve(g_active.size() + g_pending.size());
    for (auto& c : g_active)
        if (Alive(c)) all.push_back(c);
    for (auto& c : g_pending)
        if (Alive(c)) all.push_back(c);
    return all;
}

// Kills every core that `match` accepts; returns how many.
template <class F>
int KillMatching(F&& match, bool complete) {
    int n = 0;
    for (auto& c : Snapshot()) {
        if (!Alive(c) || !match(*c)) continue;
        ++n;
        if (c->completing) continue;  // asked from its own completion: that run ends it
        if (complete && c->TargetAlive()) c->CompleteNow();
        c->Finish(c->TargetAlive());
    }
    if (!g_advancing) {
        Prune(g_active);
        Prune(g_pending);
    }
    return n;
}

}  // namespace

// ------------------------------------------------------------------ TweenCore

void TweenCore::SetTarget(const Object& obj) {
    target_ = &obj;
    targetObject_ = dynamic_cast<const GameObject*>(&obj);
    targetComponent_ = dynamic_cast<const Component*>(&obj);
    targetLife_ = obj.LifeToken();
}

bool TweenCore::TargetAlive() const {
    if (!target_) return true;
    if (targetLife_.expired()) return false;
    if (targetObject_ && targetObject_->isDestroyed()) return false;
    if (targetComponent_ && targetComponent_->gameObject() &&
        targetComponent_->gameObject()->isDestroyed())
        return false;
    return true;
}

bool TweenCore::TargetIs(const Object& obj) const {
    if (!target_ || targetLife_.expired()) return false;
    if (target_ == &obj) return true;
    return targetComponent_ && static_cast<const Object*>(targetComponent_->gameObject()) == &obj;
}

float TweenCore::TotalDuration() const {
    if (loops < 0) return kForever;
    return delay + duration * static_cast<float>(loops);
}

float TweenCore::Eased(float p, int cycleIndex) const {
    bool back = loopType == LoopType::Yoyo && (cycleIndex % 2) == 1;
    return Evaluate(ease, back ? 1.f - p : p);
}

bool TweenCore::Call(const std::function<void()>& fn) {
    if (fn) {
        auto copy = fn;
        copy();
    }
    return !killed;
}

void TweenCore::Goto(float t, bool callbacks) {
    if (killed) return;
    if (!TargetAlive()) {
        Finish(false);  // the target died: go silently
        return;
    }
    elapsed = t;
    if (t < delay - kTimeEpsilon) {
        if (started) {
            completed = false;
            stepsReported = 0;
            cycle = 0;
            progress = 0;
            RenderStart();
        }
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (killed) return;
        if (callbacks && !Call(onStart)) return;
    }
    float local = std::fmax(0.f, t - delay);
    bool done = false;
    int c = 0;
    float p = 1;
    if (duration <= 0) {
        // An instant tween: every cycle is over at once (an endless one completes once).
        c = loops < 0 ? 0 : loops - 1;
        done = true;
    } else {
        double cycles = std::floor((static_cast<double>(local) + kTimeEpsilon) / duration);
        if (loops >= 0 && cycles >= loops) {
            c = loops - 1;
            done = true;
        } else {
            c = cycles > INT_MAX - 1 ? INT_MAX - 1 : static_cast<int>(cycles);
            p = std::fmax(0.f, (local - static_cast<float>(c) * duration) / duration);
            if (p > 1) p = 1;
        }
    }
    cycle = c;
    progress = p;
    if (!done) completed = false;
    Render(p, c);
    if (killed) return;
    if (callbacks && !Call(onUpdate)) return;
    int finished = done ? c + 1 : c;
    if (callbacks) {
        while (stepsReported < finished) {
            ++stepsReported;
            if (!Call(onStepComplete)) return;
        }
    } else {
        stepsReported = finished;
    }
    if (done && !completed) {
        completed = true;
        if (callbacks && !Call(onComplete)) return;
        if (!parent) Finish(true);
    }
}

void TweenCore::Rewind() {
    if (!started) return;
    elapsed = 0;
    cycle = 0;
    progress = 0;
    completed = false;
    stepsReported = 0;
    if (TargetAlive()) RenderStart();
}

void TweenCore::CompleteNow() {
    if (killed || completed || completing) return;
    completing = true;
    if (loops < 0) {
        // Endless: finish the cycle it is in.
        int current = started && elapsed >= delay && duration > 0
                          ? static_cast<int>(std::floor((elapsed - delay) / duration))
                          : 0;
        loops = current + 1;
    }
    Goto(TotalDuration(), true);
    completing = false;
}

void TweenCore::Finish(bool notify) {
    if (killed) return;
    killed = true;
    Killed();
    auto fn = std::move(onKill);
    // Dropping the callbacks breaks cycles of handles captured in their own callbacks.
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    if (notify && fn) fn();
}

// ------------------------------------------------------------------ the registry

void TweenRegistry::Add(const std::shared_ptr<TweenCore>& core) {
    g_pending.push_back(core);
}

namespace Tweens {

void Advance(float dt, float unscaledDt) {
    // Cores made before this call join now; cores made by callbacks below wait a frame.
    for (auto& c : g_pending) g_active.push_back(c);
    g_pending.clear();
    bool outer = !g_advancing;
    g_advancing = true;
    size_t n = g_active.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> c = g_active[i];  // a callback may kill and release it
        if (!Alive(c)) continue;
        if (c->paused) {
            if (!c->TargetAlive()) c->Finish(false);
            continue;
        }
        c->Goto(c->elapsed + (c->unscaled ? unscaledDt : dt), true);
    }
    if (outer) g_advancing = false;
    Prune(g_active);
    Prune(g_pending);
}

int Kill(const Object& target, bool complete) {
    return KillMatching([&](const TweenCore& c) { return c.TargetIs(target); }, complete);
}

int KillById(int id, bool complete) {
    return KillMatching([&](const TweenCore& c) { return c.hasId && c.id == id; }, complete);
}

void KillAll(bool complete) {
    KillMatching([](const TweenCore&) { return true; }, complete);
}

int ActiveCount() {
    int n = 0;
    for (auto& c : g_active) n += Alive(c) ? 1 : 0;
    for (auto& c : g_pending) n += Alive(c) ? 1 : 0;
    return n;
}

}  // namespace Tweens
}  // namespace platform
