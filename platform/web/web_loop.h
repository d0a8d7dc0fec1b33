// The browser's frame loop: the page calls the game once per display frame.
#pragma once

#include <functional>

namespace platform::web {

// Calls `frame(seconds)` on every animation frame of the page from now on, with the real time
// since the previous one, and returns at once: the page calls the game from then on, so
// whatever `frame` uses must outlive the caller (static or on the heap).
void RunFrames(std::function<void(float seconds)> frame);

// The time the frames took inside the game, from the first one on (the speed figures).
struct FrameTimes {
    long frames = 0;
    double totalMs = 0;  // main-thread time inside the game's frame, summed
    double maxMs = 0;
};
const FrameTimes& Times();
// Starts counting again.
void ResetTimes();

}  // namespace platform::web
