// Small math helpers: a weighted random index, 2D rotation, a screen-plane look rotation.
#pragma once

#include <vector>

#include "platform/math.h"

namespace Do {

class MyMathf {
  public:
    // A weighted random index into `percents` (relative weights), or -1 when the list is
    // empty or the weights add up to 0 or less.
    static int Random(const std::vector<int>& percents);
    // The same choice for a given draw r in [0, sum) (Random draws r and calls this).
    static int PickIndex(const std::vector<int>& percents, int r);
    // `v` rotated counter-clockwise by `degrees` about the screen normal.
    static platform::Vector2 RotateVector2(platform::Vector2 v, float degrees);
    // The look rotation of forward `dir` and up `rota`, keeping only its z and w parts
    // (not renormalised): a rotation in the screen plane for a line image.
    static platform::Quaternion LookDirection(platform::Vector3 dir, platform::Vector3 rota);
};

}  // namespace Do
