// SpriteRenderer geometry.
#include "platform/render/sprite_renderer.h"

#include "platform/render/picture_atlas.h"
#include "platform/render/sprite_mesh.h"
#include "platform/resources.h"

namespace platform {

// Builds a sprite's triangles around its pivot and picks the texture to draw them from. Render
// calls BuildMesh, which sizes the shape through LocalBounds, then moves the coordinates into the
// atlas if the file named by SourceFile has a region there. The file name and region are cached
// between draws.
Rect SpriteRenderer::LocalBounds() const {
    if (sprite.empty()) return {};
    Vector2 s = drawMode == DrawMode::Sliced ? size : sprite.worldSize();
    return {-sprite.pivot.x * s.x, -sprite.pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    if (sprite.empty()) return;
    // The vectors may already hold other geometry, so only vertices from here on are flipped.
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

const std::string& SpriteRenderer::SourceFile() {
    const std::weak_ptr<Texture>& tex = sprite.texture;
    // Neither side ordering before the other means both share one control block, which fileOf_
    // keeps from being reused.
    const bool same = !fileOf_.owner_before(tex) && !tex.owner_before(fileOf_);
    if (!same || fileOf_.expired()) {
        fileOf_ = sprite.texture;
        sourceFile_ = sprite.texture ? Resources::SourceFile(*sprite.texture) : std::string();
        regionKnown_ = false;
    }
    return sourceFile_;
}

// Draws from the picture atlas when the sprite's picture is packed there and its texture
// coordinates stay inside the picture; else from the sprite's own texture.
void SpriteRenderer::Render(DrawContext& ctx) {
    if (sprite.empty() || color.a <= 0) return;
    vertices_.clear();
    indices_.clear();
    BuildMesh(vertices_, indices_);
    const Texture* tex = sprite.texture.get();
    bool inside = true;
    // Coordinates outside 0 to 1 would reach into neighbouring pictures on an atlas page.
    for (const Vertex& v : vertices_)
        inside = inside && v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1;
    const PictureAtlas::Region* r = nullptr;
    if (inside) {
        const std::string& file = SourceFile();
        const uint64_t stamp = PictureAtlas::Stamp();
        // A null result is cached too, so an unpacked picture is not searched for again until the
        // stamp changes.
        if (!regionKnown_ || stamp != regionStamp_) {
            region_ = PictureAtlas::Find(file);
            regionStamp_ = stamp;
            regionKnown_ = true;
        }
        r = region_;
    }
    if (r) {
        // Coordinates and texture must change together. With a region at x 0.25 and width 0.5, u =
        // 0.5 becomes 0.5.
        for (Vertex& v : vertices_)
            v.uv = {r->uv.x + v.uv.x * r->uv.width, r->uv.y + v.uv.y * r->uv.height};
        tex = r->page;
    }
    ctx.DrawTrianglesKept(tex, vertices_, indices_, kept_);
}

}  // namespace platform
