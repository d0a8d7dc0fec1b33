#include "platform/web/web_loop.h"

#include <emscripten.h>

#include <utility>

namespace platform::web {
namespace {
std::function<void(float)> g_frame;
double g_last = 0;
FrameTimes g_times;

// One animation frame: the time since the last one, in seconds.
void Tick() {
    const double now = emscripten_get_now();
    const double seconds = g_last > 0 ? (now - g_last) / 1000.0 : 1.0 / 60.0;
    g_last = now;
    g_frame(static_cast<float>(seconds));
    const double spent = emscripten_get_now() - now;
    ++g_times.frames;
    g_times.totalMs += spent;
    g_times.maxMs = spent > g_times.maxMs ? spent : g_times.maxMs;
}
}  // namespace

void RunFrames(std::function<void(float)> frame) {
    g_frame = std::move(frame);
    g_last = 0;
    // 0 frames a second: follow the page's animation frames (the display's rate); 0: return
    // now rather than unwind the caller's stack.
    emscripten_set_main_loop(Tick, 0, 0);
}

const FrameTimes& Times() {
    return g_times;
}

void ResetTimes() {
    g_times = FrameTimes{};
}

}  // namespace platform::web
