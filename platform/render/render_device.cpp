// The one current drawing device.
#include "platform/render/render_device.h"

namespace platform {

namespace {
// Borrowed, not owned: replacing the pointer frees nothing here.
RenderDevice* g_device = nullptr;
unsigned g_generation = 0;
}  // namespace

void RenderDevice::DrawGeometryMapped(const Texture* texture, const Vertex* vertices,
                                      int vertexCount, const int* indices, int indexCount,
                                      const Matrix4& m) {
    if (vertexCount <= 0) return;
    // The buffer keeps its capacity between calls, so a draw no larger than an earlier one
    // allocates nothing.
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        scratch_[i] = vertices[i];
        // Vertices keep their places, so the indices still fit. With m10 = 0, m11 = -1 and m13 =
        // 1920, y 100 becomes 1820.
        scratch_[i].position = MapPosition(m, vertices[i].position);
    }
    DrawGeometry(texture, scratch_.data(), vertexCount, indices, indexCount);
}

RenderDevice* CurrentDevice() {
    return g_device;
}
void SetCurrentDevice(RenderDevice* device) {
    g_device = device;
    // Counts even a null or repeated device. Starting from 0, the first device set already differs
    // from the render step's stored 0, so pending textures upload.
    ++g_generation;
}
unsigned DeviceGeneration() {
    return g_generation;
}

}  // namespace platform
