// SkeletonGraphic: a skeleton drawn on the interface, among the canvas's elements. Its
// positions are canvas units (one skeleton unit is one canvas unit, y up), relative to the
// object's RectTransform pivot; it sorts with its canvas.
#pragma once

#include "platform/skeleton/skeleton_renderer.h"

namespace platform {

class SkeletonGraphic : public SkeletonRenderer {
  public:
    // Canvas units per skeleton unit.
    float scale = 1.f;

    float UnitsPerSkeletonUnit() const override { return scale; }
    bool IsInterface() const override { return true; }
    void Awake() override;
};

}  // namespace platform
