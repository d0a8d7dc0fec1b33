// SkeletonAnimation: a skeleton drawn in the world. Skeleton units are the art's canvas units,
// so one world unit is pixelsPerUnit (192) skeleton units, as for sprites.
#pragma once

#include "platform/skeleton/skeleton_renderer.h"

namespace platform {

class SkeletonAnimation : public SkeletonRenderer {
  public:
    // Skeleton units per world unit.
    float pixelsPerUnit = 192.f;

    float UnitsPerSkeletonUnit() const override {
        return pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1.f;
    }
};

}  // namespace platform
