// The drawing device: what a backend (SDL renderer, or nothing) must offer. The core draws
// only through this interface; platform/sdl/ adapts it to SDL_RenderGeometry.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render/texture.h"

namespace platform {

// One vertex in canvas units: x right, y down, origin top-left of the canvas.
struct Vertex {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// A vertex as a device queues it: canvas position, colour as bytes (red, green, blue,
// alpha; the colour channels premultiplied by alpha on a device that blends that way),
// texture coordinate. The same layout as SDL's vertex.
struct PackedVertex {
    float x, y;
    uint8_t rgba[4];
    float u, v;
};

// What a device keeps of one renderer's mapped draw from frame to frame: while the caller's
// vertices and indices stay the same (the same `version`) and the matrix is bit for bit the
// same, the device queues what it worked out last time instead of mapping them again.
struct MappedDrawCache {
    uint64_t version = 0;  // the caller's version of what was mapped (0: nothing kept)
    Matrix4 matrix;        // the matrix it went through
    bool premultiplied = false;
    std::vector<PackedVertex> packed;  // the mapped vertices as the device queues them
    float bounds[4] = {0, 0, 0, 0};    // their canvas bounding box: min x, min y, max x, max y
};

// The textures a device holds: how many, and their pixels' bytes (four per texel).
struct TextureStats {
    int count = 0;
    int64_t bytes = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    // A texture from tightly packed RGBA8 pixels, or null on failure.
    virtual std::shared_ptr<Texture> CreateTexture(const uint8_t* rgba, int width, int height,
                                                   bool linear = true) = 0;
    // Replaces a region of an existing texture (glyph atlases grow this way).
    virtual void UpdateTexture(Texture& tex, int x, int y, int w, int h, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(Texture& tex) = 0;
    // Whether `tex`'s native handle was made by this device and is still alive (a texture
    // made by an earlier device is neither drawn nor freed by this one).
    virtual bool Owns(const Texture& tex) const { return tex.native != nullptr; }
    // The canvas size that the device draws in (for example 1080 x 1920).
    virtual void SetCanvasSize(int width, int height) = 0;
    virtual void BeginFrame(Color clear) = 0;
    // Triangles; `texture` null draws flat colour.
    virtual void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                              const int* indices, int indexCount) = 0;
    // Triangles whose positions go through the 2D part of the affine matrix `m` first
    // (x' = m00 x + m01 y + m03, y' = m10 x + m11 y + m13). By default they are mapped into a
    // copy that goes to DrawGeometry; a device may map them on the way into its own buffers.
    virtual void DrawGeometryMapped(const Texture* texture, const Vertex* vertices,
                                    int vertexCount, const int* indices, int indexCount,
                                    const Matrix4& m);
    // DrawGeometryMapped for a caller that numbers its vertices: `version` (never 0) changes
    // whenever the vertices or indices do, and `cache` is the caller's, kept between frames.
    // By default nothing is kept.
    virtual void DrawGeometryMappedKept(const Texture* texture, const Vertex* vertices,
                                        int vertexCount, const int* indices, int indexCount,
                                        const Matrix4& m, MappedDrawCache& cache,
                                        uint64_t version) {
        (void)cache;
        (void)version;
        DrawGeometryMapped(texture, vertices, vertexCount, indices, indexCount, m);
    }
    // Clip to a canvas rectangle (x, y top-left, canvas units); width <= 0 clears the clip.
    virtual void SetClip(Rect rect) = 0;
    // The frame drawn so far as RGBA8 rows, top row first; false if unsupported.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void EndFrame() = 0;
    // The output's size in pixels.
    virtual void OutputSize(int& width, int& height) = 0;
    // The textures made by this device and not yet freed (none by default).
    virtual TextureStats LiveTextures() const { return {}; }
    virtual const char* Name() const = 0;

  private:
    std::vector<Vertex> scratch_;  // DrawGeometryMapped's mapped copy
};

// The position of `p` through the 2D part of the affine matrix `m`.
inline Vector2 MapPosition(const Matrix4& m, Vector2 p) {
    return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][3],
            m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][3]};
}

// The device the game draws with; null when drawing is off.
RenderDevice* CurrentDevice();
void SetCurrentDevice(RenderDevice* device);
// Counts the calls of SetCurrentDevice: a new device may sit at the address of the one it
// replaces, so a change shows here and not always in the pointer.
unsigned DeviceGeneration();

}  // namespace platform
