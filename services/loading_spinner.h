// LoadingSpinner: turns its object steadily (one turn a second, real time) while it shows:
// the wheel of the video loading overlay.
#pragma once

#include "platform/routine.h"

namespace Plugins {

class LoadingSpinner : public platform::Behaviour {
  public:
    float turnsPerSecond = 1;
    void Update() override;
};

}  // namespace Plugins
