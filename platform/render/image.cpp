// Image geometry: simple, sliced and filled sprites in the element's rect.
#include "platform/render/image.h"

#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_mesh.h"

namespace platform {

// Turns a sprite and its fill settings into triangles in the element's local space, and reuses the
// last mesh while nothing it depends on has changed. Render packs those inputs into words through
// MeshInputs and compares them with inputs_: on a match the kept mesh is drawn again, otherwise
// BuildMesh fills vertices_ and indices_ afresh. A field newly read by BuildMesh must therefore
// also go into MeshInputs, or changing it would leave the old picture on screen. UnitsPerTexel
// serves both the sliced borders and SetNativeSize, so the two agree on scale.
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
        // The rect is wider than the sprite, so the width shrinks and the pivot shares out the
        // spare room. A square sprite in a 200 x 100 rect with pivot.x 0.5 gets w = 100, and x
        // moves from -100 to -50.
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

void Image::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Color c) const {
    if (sprite.empty() && !solidWhenNoSprite) return;
    Rect uv = SpriteUV(sprite);
    // Sliced sprites take the full rect, so preserveAspect has no effect on them. A sliced image
    // without a sprite falls through to the flat quad below.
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
    // fillAmount is a public field and can be set without SetFillAmount, so it is clamped again
    // here.
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = r, partUv = uv;
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            // Rect and uv are cut on the same side, so the picture is uncovered rather than
            // squeezed. With x = -50, width 100 and amount 0.25, Right gives part.x = 25 and, for
            // a full uv, partUv.x = 0.75.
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
                // Filling from the bottom keeps part.y but needs the lower strip of the picture,
                // which lies at the far end of the top-down uv.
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
            // Wraps any int into 0..3, negatives included: 5 becomes 1 and -1 becomes 3, so the
            // table lookups stay in range.
            int o = ((fillOrigin % 4) + 4) % 4;
            float half = kPi / 4, sweep = kPi / 2 * amount;
            // A clockwise wipe begins at the counterclockwise end of the quarter and turns by a
            // negative sweep. From the bottom-left corner that is 45 + 45 = 90 degrees, running
            // down to 0 when full.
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
            // Indexed in the order of centers: up from the bottom edge, right from the left edge,
            // down from the top, left from the right edge.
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
            // Here 1 is the right side and 3 the left, the reverse of Radial180, so an origin does
            // not carry over between the two methods.
            int o = ((fillOrigin % 4) + 4) % 4;
            float sweep = 2 * kPi * amount;
            AddRadialMesh(vertices, indices, r, uv, c, r.center(), starts[o],
                          fillClockwise ? -sweep : sweep);
            return;
        }
    }
}

void Image::MeshInputs(Color c, uint32_t out[kInputWords]) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const Vector2 pivot = rt ? rt->pivot : Vector2{};
    const Texture* t = sprite.texture.get();
    // In BuildMesh only the sliced branch uses the canvas scale, so other types skip the lookup
    // and store 0.
    const Canvas* cv = type == Type::Sliced ? canvas() : nullptr;
    const float f[] = {r.x, r.y, r.width, r.height, pivot.x, pivot.y,
                       sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height,
                       sprite.pixelsPerUnit, sprite.border[0], sprite.border[1],
                       sprite.border[2], sprite.border[3],
                       cv ? cv->referencePixelsPerUnit : 0.f, fillAmount,
                       c.r, c.g, c.b, c.a};
    const uint64_t tp = reinterpret_cast<uintptr_t>(t);
    // The texture's address is split over two words; its size is stored as well, so a resize of
    // the same object also counts as a change.
    const uint32_t w[] = {static_cast<uint32_t>(tp), static_cast<uint32_t>(tp >> 32),
                          t ? static_cast<uint32_t>(t->width) : 0u,
                          t ? static_cast<uint32_t>(t->height) : 0u,
                          static_cast<uint32_t>(type), static_cast<uint32_t>(fillMethod),
                          static_cast<uint32_t>(fillOrigin),
                          (fillClockwise ? 1u : 0u) | (fillCenter ? 2u : 0u) |
                              (preserveAspect ? 4u : 0u) | (solidWhenNoSprite ? 8u : 0u)};
    // 21 floats and 8 words make 29. Adding an input without raising kInputWords stops the build
    // here instead of overrunning out.
    static_assert(sizeof f + sizeof w == kInputWords * sizeof(uint32_t));
    std::memcpy(out, f, sizeof f);
    std::memcpy(out + std::size(f), w, sizeof w);
}

void Image::Render(DrawContext& ctx) {
    Color c = DrawColor(ctx);
    // Leaves before the kept state is touched, so an image that was hidden and returns with the
    // same inputs needs no rebuild.
    if (c.a <= 0) return;
    const Texture* texture = sprite.empty() ? nullptr : sprite.texture.get();
    uint32_t inputs[kInputWords];
    MeshInputs(c, inputs);
    if (inputsKept_ && std::memcmp(inputs, inputs_, sizeof inputs) == 0) {
        // Nothing the mesh is made of changed: the mesh the device kept stands.
        if (!lastEmpty_)
            ctx.DrawTrianglesKept(texture, kept_.vertices, kept_.indices, kept_.mapped,
                                  kept_.version);
        return;
    }
    vertices_.clear();
    indices_.clear();
    BuildMesh(vertices_, indices_, c);
    ctx.DrawTrianglesKept(texture, vertices_, indices_, kept_);
    // Remembered so that a later match with an empty mesh skips the draw call.
    lastEmpty_ = vertices_.empty() || indices_.empty();
    // Kept only with a device (without one the kept mesh is not brought up to date).
    inputsKept_ = ctx.device != nullptr;
    std::memcpy(inputs_, inputs, sizeof inputs);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.empty()) return;
    float k = UnitsPerTexel();
    // With both anchors at one point the parent's size no longer counts, and sizeDelta alone is
    // the element's size.
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta({sprite.rect.width * k, sprite.rect.height * k});
}

}  // namespace platform
