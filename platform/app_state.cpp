/*
 * Keeps the foreground flag and two callback lists, one for state changes and one for saving. Both
 * lists draw ids from one counter, and each run works on a copy, so a callback removed during a
 * run is still called in that run. There is no locking here, so calls must not overlap between
 * threads.
 */
#include "platform/app_state.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::AppState {
namespace {
template <class F>
struct Entry {
    int id;
    F fn;
};
bool g_foreground = true;
int g_nextId = 1;
std::vector<Entry<std::function<void(bool)>>> g_listeners;
std::vector<Entry<std::function<void()>>> g_saves;

// Runs every save hook (a copy of the list: a hook may add or remove hooks).
void RunSaves() {
    auto saves = g_saves;
    for (auto& s : saves) s.fn();
}

template <class V>
void RemoveId(V& list, int id) {
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& e) { return e.id == id; }),
               list.end());
}
}  // namespace

bool IsForeground() {
    return g_foreground;
}

void SetForeground(bool foreground) {
    if (foreground == g_foreground) return;
    // The flag changes before any callback runs, so IsForeground already gives the new state
    // inside them; saves come before listeners.
    g_foreground = foreground;
    if (!foreground) RunSaves();
    auto listeners = g_listeners;
    for (auto& l : listeners) l.fn(foreground);
}

void FocusLost() {
    RunSaves();
}

int AddListener(std::function<void(bool)> listener) {
    g_listeners.push_back({g_nextId, std::move(listener)});
    return g_nextId++;
}

void RemoveListener(int id) {
    RemoveId(g_listeners, id);
}

int AddSaveHook(std::function<void()> save) {
    g_saves.push_back({g_nextId, std::move(save)});
    return g_nextId++;
}

void RemoveSaveHook(int id) {
    RemoveId(g_saves, id);
}

// g_nextId is kept, so an id from before the reset cannot remove a later entry.
void Reset() {
    g_foreground = true;
    g_listeners.clear();
    g_saves.clear();
}

}  // namespace platform::AppState
