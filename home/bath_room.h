// BathRoom: the panel of the third room (soap and shower come with the rooms).
#pragma once

#include "platform/routine.h"

namespace Home {

class BathRoom : public platform::Behaviour {
  public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace Home
