// LivingRoom: the panel of the first room. The talk-back switch, the toys and the hug come
// with the rooms; until then the calls the house makes on it are safe and do nothing.
#pragma once

#include "platform/routine.h"

namespace Home {

class LivingRoom : public platform::Behaviour {
  public:
    // The room was shown: the toy carousel starts over at the ball.
    void Enable() {}
    // The talk-back resumes listening (only with the switch on and the room shown).
    void StartRecord() {}
    // The talk-back stops listening.
    void StopRecord() {}
    // A running hug ends.
    void CheckUnHug() {}
    bool WantsUpdate() const override { return false; }
};

}  // namespace Home
