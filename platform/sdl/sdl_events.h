// Fan-out of SDL events to the backends that want them (input, audio device changes).
#pragma once

#include <SDL.h>

#include <functional>

namespace platform::sdl {
// Adds a handler that sees every SDL event the window pumps.
void AddEventHandler(std::function<void(const SDL_Event&)> handler);
void DispatchEvent(const SDL_Event& e);
}  // namespace platform::sdl
