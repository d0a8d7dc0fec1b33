// A list of listeners that can be added and removed by id, and called in the order added.
// Safe against a listener adding or removing listeners while it is being called.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Notice {
  public:
    using Listener = std::function<void(Args...)>;

    // Adds `fn`; returns an id for Remove (0 for an empty function, which is not added).
    int Add(Listener fn) {
        if (!fn) return 0;
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(fn))});
        return lastId_;
    }
    // Removes the listener with this id; unknown ids are ignored.
    void Remove(int id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    // Adds `fn` (the id is dropped); for listeners that are never removed.
    Notice& operator+=(Listener fn) {
        Add(std::move(fn));
        return *this;
    }
    // Calls every listener present when the call starts and not removed meanwhile.
    void operator()(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            (*e.fn)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace platform
