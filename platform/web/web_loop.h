// The browser's frame loop: the page calls the game once per display frame.
#pragma once

#include <functional>

namespace platform::web {

// Calls `frame(seconds)` on every animation frame of the page from now on, with the real time
// since the previous one, and returns at once: the page calls the game from then on, so
// whatever `frame` uses must outlive the caller (static or on the heap).
void RunFrames(std::function<void(float seconds)> frame);

}  // namespace platform::web
