// The render step of the frame: lays out the interface, then (when a device is current)
// draws every renderer in SortedForDrawing() order and ends the frame.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class RenderSystem {
  public:
    // Adds the render step to the Engine's Render phase (once; later calls do nothing).
    static void Install();
    // Removes the step again (tests).
    static void Uninstall();
    // One render step: layout always; drawing only when CurrentDevice() is not null.
    static void RenderFrame();
    // Draws the current state into the device and reads it back as RGBA8 rows (top first)
    // before presenting; false without a device or when reading fails.
    static bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    // Number of renderers drawn in the last frame.
    static int lastDrawCount();
};

// Installs the render step (the same as RenderSystem::Install()).
inline void InstallRenderer() {
    RenderSystem::Install();
}

}  // namespace platform
