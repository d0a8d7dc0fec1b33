/*
 * Gives render tests a hidden SDL window with a render device, and helpers to read back and
 * compare pixels. The constructor stops at the first step that fails and leaves the reason in
 * error_; Renew can later replace the device while the window stays.
 */
#include "support/offscreen_device.h"

#include <cstdlib>

#include "platform/render/display.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"

namespace testsupport {

OffscreenDevice::OffscreenDevice(int width, int height, bool software) : software_(software) {
    // SDL reads this variable when video starts, so it is set first; a driver already chosen in
    // the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video driver: ") + SDL_GetError();
        return;
    }
    videoStarted_ = true;
    window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    Renew();
}

OffscreenDevice::~OffscreenDevice() {
    // Teardown runs backwards: the global pointer goes before the device it points to, the device
    // before its window, video last.
    platform::SetCurrentDevice(nullptr);
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    platform::Display::SetOutputSize(540, 960);
}

bool OffscreenDevice::Renew() {
    platform::SetCurrentDevice(nullptr);
    // The old renderer must go first, as an SDL window holds one at a time; if creation then
    // fails, no device is current.
    device_.reset();
    if (!window_) return false;
    device_ = platform::SdlRenderDevice::CreateForWindow(window_, software_);
    if (!device_) {
        error_ = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    platform::SetCurrentDevice(device_.get());
    return true;
}

std::vector<uint8_t> OffscreenDevice::Capture() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!platform::RenderSystem::CaptureFrame(rgba, w, h)) rgba.clear();
    return rgba;
}

PixelDiff ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        int tolerance) {
    PixelDiff d;
    if (a.size() != b.size()) {
        d.sameSize = false;
        return d;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const int delta = std::abs(int(a[i]) - int(b[i]));
        if (delta > d.worst) d.worst = delta;
        // Counts channel bytes, not pixels: with tolerance 2, 10 against 13 counts and 10 against
        // 12 does not, though both can raise worst.
        d.differing += delta > tolerance;
    }
    return d;
}

size_t CountCovered(const std::vector<uint8_t>& rgba, const uint8_t background[3], int tolerance) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        n += std::abs(int(rgba[i]) - background[0]) > tolerance ||
             std::abs(int(rgba[i + 2]) - background[2]) > tolerance;
    return n;
}

}  // namespace testsupport
