// Sequences: a timeline of child tweens, intervals and callbacks, driven as one tween.
#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/tween_core.h"

namespace platform {

// ------------------------------------------------------------------ SequenceCore

void SequenceCore::Add(float at, std::shared_ptr<TweenCore> core, std::function<void()> callback) {
    Entry e{at, std::move(core), std::move(callback)};
    // upper_bound places an entry after those with the same start, so ties are driven in the order
    // they were added.
    auto pos = std::upper_bound(entries.begin(), entries.end(), at,
                                [](float t, const Entry& x) { return t < x.at; });
    // Read once, before `e` is moved from: changing the child's delay or loops later does not move
    // the sequence's end.
    float end = at + (e.core ? e.core->TotalDuration() : 0.f);
    entries.insert(pos, std::move(e));
    duration = std::max(duration, end);
}

void SequenceCore::Prepend(float seconds) {
    for (auto& e : entries) e.at += seconds;
    lastStart += seconds;
    duration += seconds;
}

void SequenceCore::Render(float p, int cycleIndex) {
    bool back = loopType == LoopType::Yoyo && (cycleIndex % 2) == 1;
    if (cycleIndex != headCycle_) {
        // Finish the cycle that was playing, then set up the new one.
        bool wasBack = loopType == LoopType::Yoyo && (headCycle_ % 2) == 1;
        // A return cycle ends at 0 and a forward one at the full duration, so a frame that jumps
        // the boundary still plays out the rest of the old cycle.
        DriveTo(wasBack ? 0.f : duration);
        if (killed) return;
        headCycle_ = cycleIndex;
        if (!back) {
            // Latest first, so the earliest child writes last: if A moves x from 0 to 1 and B from
            // 1 to 2, B restores 1, then A restores 0. A yo-yo's return cycle has already led its
            // children back.
            if (loopType != LoopType::Yoyo)
                for (auto it = entries.rbegin(); it != entries.rend(); ++it)
                    if (it->core) it->core->Rewind();
            // -1 lies before every entry, so callbacks at time 0 fire again.
            head_ = -1;
        }
    }
    float q = back ? 1.f - p : p;
    // With a linear ease, p = 0.25 on the return cycle of a 4 s timeline gives q = 0.75 and time
    // 3. The clamp keeps overshooting eases inside the timeline.
    float time = Mathf::Clamp(Evaluate(ease, q) * duration, 0.f, duration);
    DriveTo(time);
}

void SequenceCore::RenderStart() {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->core) it->core->Rewind();
    head_ = -1;
    headCycle_ = 0;
}

void SequenceCore::DriveTo(float time) {
    if (time >= head_) {
        // Forward: children in start order, callbacks as the head passes them.
        float from = head_;
        // Set before anything runs, so a callback that drives this sequence again starts from the
        // new head and does not repeat this window.
        head_ = time;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (killed) return;
            Entry& e = entries[i];
            if (!e.core) {
                // Each moment belongs to one window (from, time], shifted by the epsilon.
                if (e.at > from + kTweenTimeEpsilon && e.at <= time + kTweenTimeEpsilon) {
                    auto fn = e.callback;
                    if (fn) fn();
                }
                continue;
            }
            float local = time - e.at;
            // Skipping leaves the child unstarted, so it captures its start values only once the
            // head arrives.
            if (local < -kTweenTimeEpsilon || e.core->killed) continue;
            local = std::max(local, 0.f);
            // Without this a finished child would write its end value and call onUpdate on every
            // step.
            if (e.core->completed && local >= e.core->TotalDuration()) continue;
            e.core->Goto(local, true);
        }
    } else {
        // Backward (a yo-yo's return): latest children first, no callbacks.
        head_ = time;
        for (size_t i = entries.size(); i-- > 0;) {
            if (killed) return;
            Entry& e = entries[i];
            if (!e.core || e.core->killed || !e.core->started) continue;
            float local = time - e.at;
            if (e.core->completed && local >= e.core->TotalDuration()) continue;
            // A time below the delay makes Goto show the start and clear `completed`. A child at 3
            // with the head at 1 gets -1, and can play again on the next forward cycle.
            e.core->Goto(std::max(local, -1.f), false);
        }
    }
}

void SequenceCore::Killed() {
    // Children that complete are not killed by Goto, since a later cycle may replay them; they die
    // here with the sequence, without calling onKill.
    for (auto& e : entries)
        if (e.core) e.core->Finish(false);
}

// ------------------------------------------------------------------ Sequence handle

namespace {
// The sequence core behind a handle, or null (with a log line) if it is not a sequence.
SequenceCore* AsSequence(const std::shared_ptr<TweenCore>& core, const char* what) {
    auto* s = dynamic_cast<SequenceCore*>(core.get());
    if (!s && core)
        Log::Warning(std::string("Tween: ") + what + " on a tween that is not a sequence");
    if (s && s->started) {
        Log::Warning(std::string("Tween: ") + what + " on a sequence that already plays; ignored");
        return nullptr;
    }
    return s;
}

// Hands `t` to sequence `s`; false (with a log line) if it cannot be nested.
bool Adopt(SequenceCore* s, const Tween& t) {
    TweenCore* c = t.core().get();
    if (!c) return false;
    if (c == s || c->parent || c->killed) {
        Log::Warning(
            "Tween: a tween that is dead, nested already or the sequence itself cannot be added");
        return false;
    }
    if (c->started) Log::Warning("Tween: a tween added to a sequence had already started");
    // Must come before Add reads TotalDuration, or the timeline would stretch to the endless
    // value.
    if (c->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        c->loops = 1;
    }
    // With a parent set, the registry skips and prunes the core, leaving the sequence as its only
    // driver.
    c->parent = s;
    return true;
}
}  // namespace

Sequence& Sequence::Append(Tween t) {
    SequenceCore* s = AsSequence(core(), "Append");
    if (!s || !Adopt(s, t)) return *this;
    // Taken before Add extends it: after a 2 s tween, the next one starts at 2, and a 3 s tween
    // joined to that makes the duration 5.
    float at = s->duration;
    s->lastStart = at;
    s->Add(at, t.core(), nullptr);
    return *this;
}

Sequence& Sequence::Join(Tween t) {
    SequenceCore* s = AsSequence(core(), "Join");
    if (!s || !Adopt(s, t)) return *this;
    // Inserts, intervals and appended callbacks leave lastStart alone, so this still lines up with
    // the last appended tween, or with 0 if there is none.
    s->Add(s->lastStart, t.core(), nullptr);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween t) {
    SequenceCore* s = AsSequence(core(), "Insert");
    if (!s || !Adopt(s, t)) return *this;
    s->Add(std::max(0.f, at), t.core(), nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SequenceCore* s = AsSequence(core(), "AppendInterval");
    if (!s) return *this;
    if (!(seconds > 0)) return *this;
    // The gap has no entry of its own; the longer duration alone moves the next Append. The test
    // above also turns away NaN.
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    SequenceCore* s = AsSequence(core(), "AppendCallback");
    if (!s) return *this;
    s->Add(s->duration, nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    SequenceCore* s = AsSequence(core(), "InsertCallback");
    if (!s) return *this;
    s->Add(std::max(0.f, at), nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    SequenceCore* s = AsSequence(core(), "PrependInterval");
    if (!s) return *this;
    if (!(seconds > 0)) return *this;
    s->Prepend(seconds);
    return *this;
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenRegistry::Add(core);
    return Sequence(core);
}

}  // namespace platform
