// Celebration: a burst of confetti over an end panel (a level won, a best score beaten).
// The scene gives it its particle systems; Play() restarts them all.
#pragma once

#include <vector>

#include "platform/routine.h"

namespace platform {
class ParticleSystem;
}

namespace Minigame {

class Celebration : public platform::Behaviour {
  public:
    std::vector<platform::ParticleSystem*> bursts;

    bool WantsUpdate() const override { return false; }
    // Clears and restarts every burst.
    void Play();
    // Whether any burst still has particles in the air.
    bool playing() const;
};

}  // namespace Minigame
