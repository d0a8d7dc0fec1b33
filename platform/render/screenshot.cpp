// Screenshots through the render step and stb_image_write.
#include "platform/render/screenshot.h"

#include <stb_image_write.h>

#include "platform/log.h"
#include "platform/render/render_system.h"

namespace platform {

// Turns the current frame into a PNG on disk. SaveScreenshot has the render system fill an RGBA
// buffer and its size, then hands them to WritePng, which checks them before encoding.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    // The cast makes the multiplication run in size_t, so large dimensions do not overflow int
    // here.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        return false;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: cannot write \"" + path + "\"");
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!RenderSystem::CaptureFrame(rgba, w, h)) {
        Log::Error("Screenshot: no frame to capture for \"" + path + "\" (drawing is off)");
        return false;
    }
    return WritePng(path, rgba, w, h);
}

}  // namespace platform
