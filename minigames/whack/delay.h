// Delay: a self-hiding effect. Enable() shows its object for `delay` seconds.
#pragma once

#include "platform/routine.h"

namespace Whack {

class Delay : public platform::Behaviour {
  public:
    float delay = 0.15f;  // seconds
    float _time = 0;

    // Shows the object (if hidden) for `delay` seconds from now.
    void Enable();
    void Update() override;
};

}  // namespace Whack
