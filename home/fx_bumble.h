// FxBumble: a soap bubble popping in: half size and half seen, growing to full in 0.5 s.
#pragma once

#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class Image;
}

namespace Home {

class FxBumble : public platform::Behaviour {
  public:
    // Restarts the pop-in.
    void Enable();
    bool WantsUpdate() const override { return false; }

  private:
    platform::Image* _img = nullptr;  // found on first use
    platform::Tween _fade, _grow;
};

}  // namespace Home
