// RawImage drawing.
#include "platform/render/raw_image.h"

#include "platform/render/rect_transform.h"
#include "platform/render/sprite_mesh.h"

namespace platform {

// Draws the part of the texture chosen by uvRect as a single quad over the element's rect, and can
// size that rect to the part's pixels.
void RawImage::Render(DrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!texture || texture->width <= 0 || !rt) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    vertices_.clear();
    indices_.clear();
    // uvRect counts y from the bottom; the mesh wants the top edge.
    Rect uv{uvRect.x, 1 - uvRect.y - uvRect.height, uvRect.width, uvRect.height};
    AddQuadMesh(vertices_, indices_, rt->rect(), uv, c);
    ctx.DrawTriangles(texture.get(), vertices_, indices_);
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    // Joined anchors make sizeDelta the whole size: a 256-wide texture with uvRect.width 0.5 gives
    // 128.
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta({texture->width * uvRect.width, texture->height * uvRect.height});
}

}  // namespace platform
