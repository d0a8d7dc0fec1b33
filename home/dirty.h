// Dirty: what the soap's hit test finds on the pet, a spot place and where it is.
#pragma once

#include "platform/math.h"

namespace Home {

struct Dirty {
    int id = 0;               // 0 = nothing found, 1..20 = the spot's number
    platform::Vector2 point;  // the spot's world position
};

}  // namespace Home
