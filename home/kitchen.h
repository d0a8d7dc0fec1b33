// Kitchen: the panel of the second room. Its food carousel comes with the rooms; until then
// rebuilding it does nothing.
#pragma once

#include "platform/routine.h"

namespace Home {

class Kitchen : public platform::Behaviour {
  public:
    // Rebuilds the carousel of owned foods and shows its first slot.
    void ShowItem() {}
    bool WantsUpdate() const override { return false; }
};

}  // namespace Home
