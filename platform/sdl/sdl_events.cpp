/*
 * Passes each dispatched event to a list of callbacks, in the order they were added; the list is
 * created on first use.
 */
#include "platform/sdl/sdl_events.h"

#include <vector>

namespace platform::sdl {
namespace {
std::vector<std::function<void(const SDL_Event&)>>& Handlers() {
    static std::vector<std::function<void(const SDL_Event&)>> v;
    return v;
}
}  // namespace

void AddEventHandler(std::function<void(const SDL_Event&)> handler) {
    Handlers().push_back(std::move(handler));
}

void DispatchEvent(const SDL_Event& e) {
    for (auto& h : Handlers()) h(e);
}
}  // namespace platform::sdl
