// The program's window (or an offscreen surface for the headless driver) and its frame pacing.
// Backend-neutral: platform/sdl/ implements it.
#pragma once

#include <string>

namespace platform {

struct WindowOptions {
    bool headless = false;  // offscreen surface, no display needed
    bool draw = true;       // false: no drawing device at all (fastest headless runs)
    int width = 540;        // window or surface size in pixels
    int height = 960;
    std::string title = "Quib";
};

namespace Window {
// Opens the window and its drawing device (also sets CurrentDevice()); false with one log
// line when there is no display or no device could be made.
bool Open(const WindowOptions& options);
void Close();
bool IsOpen();
// Replaces the drawing device with a fresh one on the same window, releasing everything the
// old one held (a cold start in the same process begins with nothing on the device).
// Cached pictures are given to the new device when it first draws.
void RenewDevice();
// Handles pending window and input events; false once the player closed the window.
bool PumpEvents();
// Seconds since an arbitrary start, high resolution.
double Seconds();
// Sleeps about `seconds`.
void Sleep(double seconds);
// The output size in pixels.
void Size(int& width, int& height);
// Whether the app is in the foreground (false while minimised or hidden).
bool Foreground();
}  // namespace Window

}  // namespace platform
