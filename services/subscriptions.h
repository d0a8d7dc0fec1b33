// Subscriptions to a service's signals that a manager leaves when it ends, and the one-frame
// wait of the managers' routines.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/routine.h"
#include "platform/time.h"

namespace Plugins {

// Resumes a routine in a later frame than the one it waits in: "wait one frame" whether the
// routine was started before or after this frame's routine step.
inline platform::WaitUntil LaterFrame() {
    const long frame = platform::Time::frameCount;
    return platform::WaitUntil([frame] { return platform::Time::frameCount > frame; });
}

// The ways back out of every signal subscribed so far.
using Subscriptions = std::vector<std::function<void()>>;

// Subscribes `fn` to `signal` and keeps the way to leave it in `leave`.
template <class Signal, class Fn>
void Subscribe(Signal& signal, Subscriptions& leave, Fn fn) {
    const int id = signal.Add(std::move(fn));
    leave.push_back([&signal, id] { signal.Remove(id); });
}

// Leaves every subscription in `leave`.
inline void LeaveAll(Subscriptions& leave) {
    for (auto& l : leave) l();
    leave.clear();
}

}  // namespace Plugins
