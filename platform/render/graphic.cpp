// Graphic: rect, hit test and colour shared by every interface element.
#include "platform/render/graphic.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_mesh.h"

namespace platform {

// Gives the element a RectTransform if it has none.
void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return ownCanvas();
}

bool Graphic::RaycastTarget() const {
    return raycastTarget && isActiveAndEnabled() && CanvasGroup::BlocksRaycasts(gameObject());
}

// Maps the point into local space and tests it against the press area.
bool Graphic::Raycast(Vector2 canvasPoint) const {
    if (!rectTransform()) return false;
    Vector3 local = transform().InverseTransformPoint(canvasPoint);
    return PressRect().Contains({local.x, local.y});
}

Rect Graphic::PressRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    const float w = std::max(r.width, pressSize.x), h = std::max(r.height, pressSize.y);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    Color c = color;
    c.a *= ctx.alpha;
    return c;
}

void Graphic::AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local, Rect uv,
                      Color c) {
    AddQuadMesh(vertices, indices, local, uv, c);
}

}  // namespace platform
