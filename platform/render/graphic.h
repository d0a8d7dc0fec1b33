// Graphic: the base of every interface element that draws (Image, RawImage, Text...).
//
// A Graphic lives on an object with a RectTransform under a Canvas (it adds a RectTransform
// in Awake if there is none). Render() receives a DrawContext whose toCanvas maps the
// element's local space (canvas units, y up, origin at the pivot) to canvas pixels, and
// whose alpha is the product of the CanvasGroups above. Subclasses build triangles in local
// space from rectTransform()->rect() and call ctx.DrawTriangles.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/render/renderer.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Renderer {
  public:
    Color color = Color::White();
    // Whether the event system may hit this element.
    bool raycastTarget = true;
    // The smallest area a press on it takes (local units): a rect narrower or lower than this
    // takes presses on a box of this size around its centre, its picture unchanged (a small
    // logo that must still take a thumb). Zero: the rect itself.
    Vector2 pressSize{0, 0};

    void Awake() override;
    bool IsInterface() const override { return true; }
    bool RaycastTarget() const override;
    // True when the point (canvas units, y up, origin bottom-left) is inside the press area.
    bool Raycast(Vector2 canvasPoint) const override;
    // The area that takes presses, in local units: the rect grown to `pressSize`.
    Rect PressRect() const;

    RectTransform* rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }
    // The canvas this element draws on (nearest above), or null.
    Canvas* canvas() const;
    // The colour to draw with: `color` with the context's group alpha multiplied in.
    Color DrawColor(const DrawContext& ctx) const;
    // Sizes the rect to the content's natural size (no-op by default).
    virtual void SetNativeSize() {}

    void SetAlpha(float a) { color.a = a; }

  protected:
    // Appends a quad: `local` in local units (y up), `uv` in texture fractions with
    // uv.y the top edge (uv.y + uv.height the bottom edge).
    static void AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect local,
                        Rect uv, Color c);
};

}  // namespace platform
