// Image geometry: simple, sliced and filled sprites in the element's rect.
#include "platform/render/image.h"

#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_mesh.h"

namespace platform {

float Image::UnitsPerTexel() const {
    float ref = 192;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 192;
    return ref / ppu;
}

// With preserveAspect the sprite's aspect is kept inside the rect, around the pivot.
Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || sprite.empty() || r.width <= 0 || r.height <= 0) return r;
    float spriteAspect = sprite.rect.width / sprite.rect.height;
    float rectAspect = r.width / r.height;
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

void Image::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Color c) const {
    if (sprite.empty() && !solidWhenNoSprite) return;
    Rect uv = SpriteUV(sprite);
    if (type == Type::Sliced && !sprite.empty()) {
        RectTransform* rt = rectTransform();
        if (rt)
            AddSlicedMesh(vertices, indices, rt->rect(), sprite, UnitsPerTexel(), c, fillCenter);
        return;
    }
    Rect r = DrawRect();
    if (r.width <= 0 || r.height <= 0) return;
    if (type != Type::Filled) {
        AddQuadMesh(vertices, indices, r, uv, c);
        return;
    }
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r, partUv = uv;
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            if (fillOrigin == Right) {
                part.x = r.xMax() - part.width;
                partUv.x = uv.x + uv.width - partUv.width;
            }
            AddQuadMesh(vertices, indices, part, partUv, c);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = r, partUv = uv;
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            if (fillOrigin == Top) {
                part.y = r.yMax() - part.height;  // top of the rect; uv top-down starts at uv.y
            } else {
                partUv.y = uv.y + uv.height - partUv.height;
            }
            AddQuadMesh(vertices, indices, part, partUv, c);
            return;
        }
        case FillMethod::Radial90: {
            // Centre at the origin corner; the wipe turns through the quarter facing inwards.
            const Vector2 corners[4] = {
                {r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            int o = ((fillOrigin % 4) + 4) % 4;
            float half = kPi / 4, sweep = kPi / 2 * amount;
            float start = fillClockwise ? inward[o] + half : inward[o] - half;
            AddRadialMesh(vertices, indices, r, uv, c, corners[o], start,
                          fillClockwise ? -sweep : sweep);
            return;
        }
        case FillMethod::Radial180: {
            // Centre at the middle of the origin edge; the wipe turns through the inner half.
            const Vector2 centers[4] = {{r.center().x, r.y},
                                        {r.x, r.center().y},
                                        {r.center().x, r.yMax()},
                                        {r.xMax(), r.center().y}};
            const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
            int o = ((fillOrigin % 4) + 4) % 4;
            float half = kPi / 2, sweep = kPi * amount;
            float start = fillClockwise ? inward[o] + half : inward[o] - half;
            AddRadialMesh(vertices, indices, r, uv, c, centers[o], start,
                          fillClockwise ? -sweep : sweep);
            return;
        }
        case FillMethod::Radial360: {
            // Centre in the middle; the wipe starts pointing at the origin side.
            const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            int o = ((fillOrigin % 4) + 4) % 4;
            float sweep = 2 * kPi * amount;
            AddRadialMesh(vertices, indices, r, uv, c, r.center(), starts[o],
                          fillClockwise ? -sweep : sweep);
            return;
        }
    }
}

void Image::Render(DrawContext& ctx) {
    vertices_.clear();
    indices_.clear();
    Color c = DrawColor(ctx);
    if (c.a <= 0) return;
    BuildMesh(vertices_, indices_, c);
    ctx.DrawTrianglesKept(sprite.empty() ? nullptr : sprite.texture.get(), vertices_, indices_,
                          kept_);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.empty()) return;
    float k = UnitsPerTexel();
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta({sprite.rect.width * k, sprite.rect.height * k});
}

}  // namespace platform
