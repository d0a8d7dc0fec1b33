// Texture lifetime: a texture frees its device copy when the last holder lets go.
#include "platform/render/texture.h"

#include "platform/render/render_device.h"

namespace platform {

// Frees the backend's texture through the current device (if both still exist).
Texture::~Texture() {
    if (native)
        if (RenderDevice* device = CurrentDevice()) device->DestroyTexture(*this);
}

}  // namespace platform
