// Where an interface element stands now, in interface world space (canvas units, y up).
#pragma once

#include "platform/math.h"

namespace platform {
class GameObject;
}

namespace Gym {
// The element's pivot after laying out its canvas (so it is current even before the first
// frame is drawn); the transform's position for an object that is not an interface element;
// (0, 0) for null.
platform::Vector2 InterfacePosition(platform::GameObject* obj);
}  // namespace Gym
