// Subscriptions to a service's signals that a manager leaves when it ends.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Plugins {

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
