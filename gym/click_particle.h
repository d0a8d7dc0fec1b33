// ClickParticle: the sparkle where the player taps in the practice room. It starts when shown
// and keeps going while taps come less than 0.75 s apart; 0.75 s after the last tap it hides.
#pragma once

#include "platform/routine.h"

namespace platform {
class ParticleSystem;
}

namespace Gym {

class ClickParticle : public platform::Behaviour {
  public:
    static constexpr float LifeTime = 0.75f;
    // The sparkle emitter (on this object or below it).
    platform::ParticleSystem* par = nullptr;
    // Sparkles sent out by each tap on top of the running emission.
    int burst = 6;

    // Shows the sparkle and plays it until a tap's time has run out.
    void Enable();
    // One tap here: (re)starts the sparkle if it was gone and keeps it 0.75 s.
    void Play();
    void Update() override;

    float timeLeft() const { return _timer; }

  private:
    float _timer = 0;
};

}  // namespace Gym
