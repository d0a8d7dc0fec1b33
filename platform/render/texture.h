// Textures and sprites: pixels on the drawing device, and named regions of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math.h"

namespace platform {

// A texture owned by the drawing device; `native` is the backend's handle (may be null
// when drawing is off, in which case only the size is known).
struct Texture {
    int width = 0, height = 0;
    void* native = nullptr;
    std::string name;
    // The draw clock (Resources::DrawClock) when a draw last used this texture: a picture
    // from a file that no draw has used for a while gives its device copy back (Resources).
    mutable double lastDrawn = 0;
    ~Texture();
};

// A region of a texture with a pivot, drawn at pixelsPerUnit texels per world unit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;                      // texels, origin top-left of the texture
    Vector2 pivot{0.5f, 0.5f};      // 0..1 of the rect, (0,0) bottom-left
    float pixelsPerUnit = 192.f;    // the reference screen: 1 world unit = 192 canvas units
    float border[4] = {0, 0, 0, 0}; // left, bottom, right, top texels kept unscaled when sliced
    std::string name;
    bool empty() const { return !texture || rect.width <= 0 || rect.height <= 0; }
    // Size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
};

}  // namespace platform
