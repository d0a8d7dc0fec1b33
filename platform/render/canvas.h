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
    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas() const;
    // The canvas whose sorting applies to elements under this one.
    const Canvas* sortingCanvas() const;
    // Places a root canvas over the output and lays out every element under it.
    void Layout();

    // Every enabled canvas.
    static const std::vector<Canvas*>& All();
    // Lays out every enabled root canvas (the render step does this each frame; input code
    // may call it before hit tests).
    static void LayoutAll();
    // The canvas an interface object belongs to (nearest above, itself included), or null.
    static Canvas* Of(const GameObject* obj);

  private:
    // The topmost canvas above (or this one), kept until the hierarchy changes.
    mutable uint64_t rootVersion_ = 0;
    mutable Canvas* root_ = nullptr;
};

}  // namespace platform
