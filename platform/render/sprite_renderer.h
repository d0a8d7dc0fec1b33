// SpriteRenderer: a sprite in the world, at its pivot on the object's Transform, sized by
// the sprite's pixels per unit (or, sliced, by `size` in world units). Small pictures loaded
// from files draw from the shared PictureAtlas, so sprites of different art join into few
// draw calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/picture_atlas.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace platform {

class SpriteRenderer : public Renderer {
  public:
    enum class DrawMode { Simple, Sliced };

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    // World size when sliced.
    Vector2 size{1, 1};

    void Render(DrawContext& ctx) override;
    // The triangles in local world units (y up); empty for an empty sprite.
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const;
    // The local rectangle the sprite covers (before flipping).
    Rect LocalBounds() const;

  private:
    // The file the sprite's texture came from ("" when made by code), found once per texture.
    const std::string& SourceFile();

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    KeptMesh kept_;  // the last mesh and what the device kept of it
    std::weak_ptr<Texture> fileOf_;  // the texture sourceFile_ belongs to
    std::string sourceFile_;
    // The atlas region of sourceFile_, kept while the atlas stamp stays and the file is the same.
    const PictureAtlas::Region* region_ = nullptr;
    uint64_t regionStamp_ = 0;
    bool regionKnown_ = false;
};

}  // namespace platform
