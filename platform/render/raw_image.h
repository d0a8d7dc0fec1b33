// RawImage: an interface element that draws a whole texture (or a uv part of it) in its rect.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace platform {

class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    // Texture fractions, x from the left and y from the bottom.
    Rect uvRect{0, 0, 1, 1};

    void Render(DrawContext& ctx) override;
    // Sizes the rect to the texture's pixels times the uv part.
    void SetNativeSize() override;

  private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
