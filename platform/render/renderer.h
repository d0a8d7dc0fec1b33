// Renderers and the per-frame draw list. Every renderer, world or interface, goes into one
// list sorted by (sorting layer, order in layer, hierarchy order), so a world object can
// stand between an interface background and the buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"
#include "platform/render/render_device.h"
#include "platform/routine.h"

namespace platform {

class Canvas;
class CanvasGroup;

// What a renderer draws with during one draw call.
// A renderer's last mesh, with what the device kept of its mapped draw: while a new mesh is
// byte for byte the last one it keeps its version, so the device may queue what it kept
// instead of mapping the vertices again.
struct KeptMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    uint64_t version = 0;  // 0 until the first mesh
    MappedDrawCache mapped;
};

struct DrawContext {
    RenderDevice* device = nullptr;
    // From the renderer's object's local space (its Transform) to canvas units (x right,
    // y down, origin top-left): the camera times the Transform for world renderers, the
    // canvas flip times the Transform for interface ones.
    Matrix4 toCanvas;
    // From world space (world units, or canvas units y up for interface) to canvas units.
    Matrix4 worldToCanvas;
    // Product of the CanvasGroup alphas above the renderer (1 for world renderers).
    float alpha = 1;
    // Draws triangles whose positions are in the renderer's local space (through toCanvas).
    void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices);
    // DrawTriangles for a renderer that numbers its meshes: `version` (never 0) changes
    // whenever the vertices or indices do; while it and toCanvas stay the same the device
    // may draw what it kept in `cache`.
    void DrawTrianglesKept(const Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, MappedDrawCache& cache,
                           uint64_t version);
    // DrawTriangles for a renderer that remakes its mesh every frame: the mesh is compared
    // with the one in `kept`, which takes a new version only when they differ.
    void DrawTrianglesKept(const Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices, KeptMesh& kept);
    // Draws triangles whose positions are in world space (through worldToCanvas).
    void DrawWorldTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                            const std::vector<int>& indices);
    // Draws triangles already in canvas units.
    void DrawCanvasTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices);

  private:
    void Draw(const Matrix4& m, const Texture* texture, const std::vector<Vertex>& vertices,
              const std::vector<int>& indices);
};

class Renderer : public Behaviour {
  public:
    Renderer() { isRenderer_ = true; }
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Draws this renderer. Interface renderers see positions in canvas units, y up.
    virtual void Render(DrawContext& ctx) = 0;
    // True for interface elements (under a Canvas); false for world renderers.
    virtual bool IsInterface() const { return false; }
    // Whether the event system may hit this renderer (interface elements with raycastTarget).
    virtual bool RaycastTarget() const { return false; }
    // Whether `canvasPoint` (canvas units, y up, origin bottom-left) falls on this renderer.
    virtual bool Raycast(Vector2 canvasPoint) const {
        (void)canvasPoint;
        return false;
    }

    // The sorting layer and order the draw list uses (an interface element's canvas's).
    int EffectiveSortingLayer() const;
    int EffectiveSortingOrder() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

    // Every enabled renderer, in enable order (the draw list sorts a copy).
    static const std::vector<Renderer*>& All();
    // Whether the renderer is in the registry (enabled and active).
    bool listed() const { return listed_; }

    // The nearest Canvas from this object up (Canvas::Of), looked up again only after a
    // change of the hierarchy.
    Canvas* ownCanvas() const;
    // The product of the enabled CanvasGroup alphas from this object up (CanvasGroup::AlphaOf):
    // the groups are looked up again only after a change of the hierarchy, their fields are
    // read each time.
    float groupAlpha() const;

  private:
    // The hierarchy look-ups above, and the HierarchyVersion they were made at.
    void Lookup() const {
        if (lookupVersion_ != HierarchyVersion::value) Refresh();
    }
    // Makes the look-ups again.
    void Refresh() const;
    bool listed_ = false;
    mutable uint64_t lookupVersion_ = 0;
    mutable Canvas* canvas_ = nullptr;
    mutable std::vector<const CanvasGroup*> groups_;  // the first group of each object up
};

}  // namespace platform

namespace platform {
// Every enabled renderer sorted in drawing order (back to front): by sorting layer, order in
// layer, then hierarchy order (depth first over the active scene, then the kept scene).
// The event system walks it backwards to find the topmost hit.
std::vector<Renderer*> SortedForDrawing();
}  // namespace platform
