// SDL mouse and finger events into the Input queue, converted to canvas units.
#pragma once

#include <SDL.h>

#include "platform/math.h"

namespace platform::sdl {

class SdlInput {
  public:
    // Converts from this window; `renderer` (may be null) gives the logical size.
    static void Attach(SDL_Window* window, SDL_Renderer* renderer);
    // Queues `e` if it is a left-button mouse or finger event; returns whether it was one.
    // Mouse events that SDL synthesises from touches are dropped: the finger events count.
    static bool HandleEvent(const SDL_Event& e);
    // A mouse position as SDL reports it, in canvas units (y up). With a logical renderer
    // size SDL already reports logical pixels; without one, window pixels.
    static Vector2 MouseToCanvas(int x, int y);
    // A finger position (0..1 of the logical area, or of the window) in canvas units.
    static Vector2 FingerToCanvas(float x, float y);
};

}  // namespace platform::sdl
