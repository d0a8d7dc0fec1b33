// The one current drawing device.
#include "platform/render/render_device.h"

namespace platform {

namespace {
RenderDevice* g_device = nullptr;
}  // namespace

RenderDevice* CurrentDevice() {
    return g_device;
}
void SetCurrentDevice(RenderDevice* device) {
    g_device = device;
}

}  // namespace platform
