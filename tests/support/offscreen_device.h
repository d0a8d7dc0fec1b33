// What the render tests draw on: a hidden window of SDL's offscreen video driver (no display
// needed) with the game's drawing device on it, made current; and the comparison of two
// pictures read back from it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_render_device.h"

namespace testsupport {

class OffscreenDevice {
  public:
    // A `width` x `height` hidden window and a device on it: OpenGL, or SDL's software
    // renderer with `software`. Check ok() (an ASSERT in the test's SetUp).
    OffscreenDevice(int width, int height, bool software);
    // Releases the device and the window, quits the video driver and puts the display's
    // output size back to the game's 540 x 960.
    ~OffscreenDevice();
    OffscreenDevice(const OffscreenDevice&) = delete;
    OffscreenDevice& operator=(const OffscreenDevice&) = delete;

    bool ok() const { return device_ != nullptr; }
    // Why it is not ok.
    const std::string& error() const { return error_; }
    platform::SdlRenderDevice* device() const { return device_.get(); }
    platform::SdlRenderDevice* operator->() const { return device_.get(); }
    SDL_Window* window() const { return window_; }
    // Replaces the device with a new one on the same window (a window holds one renderer at a
    // time, and the new device may well sit at the old one's address).
    bool Renew();
    // Draws the current state through the render system and reads it back (RGBA8, top row
    // first); empty on failure.
    std::vector<uint8_t> Capture();

  private:
    bool software_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<platform::SdlRenderDevice> device_;
    std::string error_;
    bool videoStarted_ = false;
};

// How two pictures of the same size differ, channel by channel.
struct PixelDiff {
    size_t differing = 0;  // channels that differ by more than the tolerance
    int worst = 0;         // the largest difference of any channel
    bool sameSize = true;
};
// Compares `a` and `b` (RGBA8 of one size); a channel differing by at most `tolerance`
// counts as equal.
PixelDiff ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        int tolerance = 0);
// The pixels of `rgba` whose red or blue differ from the background's by more than
// `tolerance`: how much of the picture something covers.
size_t CountCovered(const std::vector<uint8_t>& rgba, const uint8_t background[3],
                    int tolerance = 8);

}  // namespace testsupport
