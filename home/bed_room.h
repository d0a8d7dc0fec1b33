// BedRoom: the panel of the fourth room (the light and the sleeping pills come with the rooms).
#pragma once

#include "platform/routine.h"

namespace Home {

class BedRoom : public platform::Behaviour {
  public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace Home
