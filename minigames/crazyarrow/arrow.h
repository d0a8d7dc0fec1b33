// Arrow: one arrow of the level. Thrown, it flies straight up to the target's centre height;
// on arrival its box is cast against the stuck arrows and the traps, a touch fails the
// level, and the arrow's own box is switched on so that it is an obstacle from then on.
#pragma once

#include "foundation/callback.h"
#include "platform/layer_mask.h"
#include "platform/routine.h"

namespace platform {
class BoxCollider2D;
}

namespace CrazyArrow {

class Arrow : public platform::Behaviour {
  public:
    platform::BoxCollider2D* _box = nullptr;  // off until the arrow sticks
    int mask = 0;                             // layers of stuck arrows and traps
    Do::Callback<> _complete;
    bool _fire = false;
    float _target = 0;  // world y where it stops
    float _speed = 0;   // units a second

    // Throws the arrow towards world y `target`; `complete` runs on arrival.
    void Fire(float target, Do::Callback<> complete);
    void Update() override;
    // Whether the arrow is flying (the game's per-frame work only runs then).
    bool WantsUpdate() const override { return true; }
};

}  // namespace CrazyArrow
