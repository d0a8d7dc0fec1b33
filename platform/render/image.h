// Image: an interface element that draws a sprite in its rect, whole, nine-sliced or
// partly filled (a bar or a radial wipe).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace platform {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
    enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Draws the rect in flat colour when there is no sprite (dimming panels); off by default,
    // so an image whose sprite failed to load draws nothing.
    bool solidWhenNoSprite = false;

    void Render(DrawContext& ctx) override;
    // Sizes the rect to the sprite's texels (scaled by the canvas's reference units).
    void SetNativeSize() override;
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

    // The triangles this image draws, in local units (y up), with colour `c`.
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Color c) const;

  private:
    // Local units per sprite texel (canvas reference units over the sprite's density).
    float UnitsPerTexel() const;
    // The rect to draw in: the RectTransform's, shrunk to the sprite's aspect if asked.
    Rect DrawRect() const;
    // Everything BuildMesh reads, bit for bit, with the draw colour: while it stays the
    // same the last mesh stands and is not built again.
    static constexpr int kInputWords = 29;
    void MeshInputs(Color c, uint32_t out[kInputWords]) const;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    KeptMesh kept_;  // the last mesh and what the device kept of it
    uint32_t inputs_[kInputWords] = {};
    bool inputsKept_ = false;  // inputs_ hold the inputs of the last mesh built
    bool lastEmpty_ = true;    // that mesh had no triangles
};

}  // namespace platform
