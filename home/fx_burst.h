// FxBurst: a one-shot particle effect that plays each time its object is shown and hides the
// object again when its last particle is gone.
#pragma once

#include "platform/routine.h"

namespace platform {
class ParticleSystem;
}

namespace Home {

class FxBurst : public platform::Behaviour {
  public:
    // The effect (the one on this object when null).
    platform::ParticleSystem* particles = nullptr;

    void OnEnable() override;
    void Update() override;

  private:
    platform::ParticleSystem* Effect();
    int _frames = 0;  // frames since shown
};

}  // namespace Home
