// Nullable synchronous callables for completion, value-change and text notices.
//   Callback<>              completion notices
//   Callback<float>         a need's fill 0..1, an anger value 0..100, a remaining time
//   Callback<string,string> the practice counter and refill time texts
#pragma once

#include <functional>

namespace Do {

template <class... Args>
using Callback = std::function<void(Args...)>;

// Calls `cb` with `args` if it is set.
template <class... Args, class... Given>
void Invoke(const Callback<Args...>& cb, Given&&... args) {
    if (cb) cb(std::forward<Given>(args)...);
}

}  // namespace Do
