// Canvas: the root of an interface, drawn in screen space over (or under) the world.
//
// A root canvas covers the whole output. Its own units are canvas units divided by
// scaleFactor; with the default reference resolution 1080 x 1920 and matchWidthOrHeight 0
// the scale is 1 and its rectangle is the canvas itself (1080 x 1920 at 9:16). Screen
// fitting code changes referenceResolution / matchWidthOrHeight (or sets a fixed scale).
// Interface elements below take this canvas's sorting layer and order.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/routine.h"

namespace platform {

class RectTransform;

class Canvas : public Behaviour {
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    // A nested canvas sorts on its own only with overrideSorting; else it takes its root's.
    bool overrideSorting = false;
    Vector2 referenceResolution{1080, 1920};
    // 0: scale by width, 1: by height, between: a logarithmic mix.
    float matchWidthOrHeight = 0;
    // > 0: use this scale instead of the reference resolution.
    float fixedScaleFactor = 0;
    // Canvas units per interface unit at the reference (native size of sprites).
    float referencePixelsPerUnit = 192;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Canvas units per unit of this canvas (1 at the reference).
    float scaleFactor() const;
    // The whole canvas in this canvas's units (the canvas size over scaleFactor).
    Vector2 unitsSize() const;
    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas whose sorting applies to elements under this one.
    const Canvas* sortingCanvas() const;
    // Places a root canvas over the output and lays out every element under it (inactive ones
    // too: for code that reads positions at once).
    void Layout();
    // Whether the frame's layout lays this canvas out: an enabled root canvas, active.
    bool laidOutEachFrame() const { return registered_ && isActiveAndEnabled() && isRootCanvas(); }

    // Every enabled canvas.
    static const std::vector<Canvas*>& All();
    // Lays out the active elements of every enabled root canvas (the render step does this
    // each frame; input code may call it before hit tests). See RectTransform for inactive ones.
    static void LayoutAll();
    // Changes whenever a canvas joins or leaves the enabled ones.
    static uint64_t LaidOutVersion();
    // The canvas an interface object belongs to (nearest above, itself included), or null.
    static Canvas* Of(const GameObject* obj);

  private:
    // Puts a root canvas over the output (position, scale, its rect's size); returns the
    // canvas's size in its own units.
    Vector2 Place();
    // scaleFactor for a root canvas on a canvas of this size.
    float ScaleFor(Vector2 canvasSize) const;

    // The topmost canvas above (or this one), kept until the hierarchy changes.
    mutable uint64_t rootVersion_ = 0;
    mutable Canvas* root_ = nullptr;
    bool registered_ = false;  // in the list of enabled canvases
    // The last scale worked out and what it was made from (the canvas size and the fields
    // read, bit for bit).
    struct ScaleCache {
        uint32_t from[5] = {};
        float scale = 0;
        bool valid = false;
    };
    mutable ScaleCache scale_;
};

}  // namespace platform
