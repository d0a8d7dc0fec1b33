// The one current drawing device.
#include "platform/render/render_device.h"

namespace platform {

namespace {
RenderDevice* g_device = nullptr;
unsigned g_generation = 0;
}  // namespace

RenderDevice* CurrentDevice() {
    return g_device;
}
void SetCurrentDevice(RenderDevice* device) {
    g_device = device;
    ++g_generation;
}
unsigned DeviceGeneration() {
    return g_generation;
}

}  // namespace platform
