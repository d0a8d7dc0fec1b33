// The services' way onto the main thread. A service answers later, and a real vendor
// library answers on a thread of its own; either way the answer is posted here and runs at
// the start of a later frame than the one it was posted in (before any Update), on the main
// thread, in the order it is due. (The main thread is the one that loads this code.)
// Delays are real seconds (the game's time scale does not slow an ad network down).
// An answer that throws is logged and dropped: nothing a service does can stop the game.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::ServiceQueue {

// Runs `fn` at the start of the next frame. Safe from any thread.
void Post(std::function<void()> fn);
// Runs `fn` at the start of the first frame after `seconds` of real time have passed
// (0: the next frame). Safe from any thread.
void PostAfter(double seconds, std::function<void()> fn);
// Runs every answer that is due; the frame loop calls it (installed on the first Post).
// Answers posted while it runs wait for the next frame.
void Drain(double elapsedSeconds);
// The number of answers waiting.
size_t Pending();
// Drops every waiting answer (a cold start: the old run's answers have nobody to reach).
void Clear();

}  // namespace platform::ServiceQueue
