// Renderers and the per-frame draw list. Every renderer, world or interface, goes into one
// list sorted by (sorting layer, order in layer, hierarchy order), so a world object can
// stand between an interface background and the buttons.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/render/render_device.h"
#include "platform/routine.h"

namespace platform {

// What a renderer draws with during one draw call.
struct DrawContext {
    RenderDevice* device = nullptr;
    // From the renderer's space to canvas units (x right, y down): the camera for world
    // renderers, the canvas flip for interface ones.
    Matrix4 toCanvas;
    // Product of the CanvasGroup alphas above the renderer.
    float alpha = 1;
    // Draws triangles whose positions are in the renderer's space (they go through toCanvas).
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // Draws triangles already in canvas units.
    void DrawCanvasTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices);
};

class Renderer : public Behaviour {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Draws this renderer. Interface renderers see positions in canvas units, y up.
    virtual void Render(DrawContext& ctx) = 0;
    // True for interface elements (under a Canvas); false for world renderers.
    virtual bool IsInterface() const { return false; }
    // Whether the event system may hit this renderer (interface elements with raycastTarget).
    virtual bool RaycastTarget() const { return false; }
    // Whether `canvasPoint` (canvas units, y up, origin bottom-left) falls on this renderer.
    virtual bool Raycast(Vector2 canvasPoint) const { (void)canvasPoint; return false; }

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Every enabled renderer, in enable order (the draw list sorts a copy).
    static const std::vector<Renderer*>& All();
};

}  // namespace platform

namespace platform {
// Every enabled renderer sorted in drawing order (back to front): by sorting layer, order in
// layer, then hierarchy order. The event system walks it backwards to find the topmost hit.
std::vector<Renderer*> SortedForDrawing();
}  // namespace platform
