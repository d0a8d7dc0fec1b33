// Signal: the events a service raises (an ad loaded, a video paid, a fetch finished). Any
// number of handlers subscribe with Add and leave with Remove; Invoke calls them in the
// order they subscribed, from a copy of the list, so a handler may subscribe or leave.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Signal {
  public:
    using Handler = std::function<void(Args...)>;

    // Subscribes `handler`; returns the id that Remove takes (never 0).
    int Add(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    // Unsubscribes the handler with this id (an unknown id or 0 does nothing).
    void Remove(int id) {
        handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                       [id](const Entry& e) { return e.id == id; }),
                        handlers_.end());
    }
    // Unsubscribes every handler.
    void Clear() { handlers_.clear(); }
    // The number of subscribed handlers.
    size_t Count() const { return handlers_.size(); }
    // Calls every handler subscribed now with `args`; one that an earlier handler removed
    // during this call is skipped, one that it added waits for the next Invoke.
    void Invoke(Args... args) const {
        const std::vector<Entry> handlers = handlers_;
        for (const Entry& e : handlers)
            if (e.fn && Subscribed(e.id)) e.fn(args...);
    }

  private:
    bool Subscribed(int id) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace platform
