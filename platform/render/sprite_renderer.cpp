// SpriteRenderer geometry.
#include "platform/render/sprite_renderer.h"

#include "platform/render/sprite_mesh.h"

namespace platform {

Rect SpriteRenderer::LocalBounds() const {
    if (sprite.empty()) return {};
    Vector2 s = drawMode == DrawMode::Sliced ? size : sprite.worldSize();
    return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    if (sprite.empty()) return;
    size_t first = vertices.size();
    Rect r = LocalBounds();
    if (drawMode == DrawMode::Sliced) {
        float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 192;
        AddSlicedMesh(vertices, indices, r, sprite, 1 / ppu, color);
    } else {
        AddQuadMesh(vertices, indices, r, SpriteUV(sprite), color);
    }
    // Flipping mirrors the geometry about the object's origin.
    if (flipX || flipY)
        for (size_t i = first; i < vertices.size(); ++i) {
            if (flipX) vertices[i].position.x = -vertices[i].position.x;
            if (flipY) vertices[i].position.y = -vertices[i].position.y;
        }
}

void SpriteRenderer::Render(DrawContext& ctx) {
    if (sprite.empty() || color.a <= 0) return;
    vertices_.clear();
    indices_.clear();
    BuildMesh(vertices_, indices_);
    ctx.DrawTriangles(sprite.texture.get(), vertices_, indices_);
}

}  // namespace platform
