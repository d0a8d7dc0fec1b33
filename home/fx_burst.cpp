#include "home/fx_burst.h"

#include "platform/render/particle_system.h"

namespace Home {

using namespace platform;

ParticleSystem* FxBurst::Effect() {
    if (!particles) particles = GetComponent<ParticleSystem>();
    return particles;
}

void FxBurst::OnEnable() {
    _frames = 0;
    if (ParticleSystem* p = Effect()) {
        p->Clear();
        p->Play();
    }
}

void FxBurst::Update() {
    ParticleSystem* p = Effect();
    // The first frame's emission happens in the effect's own update.
    if (++_frames > 2 && (!p || !p->isAlive())) gameObject()->SetActive(false);
}

}  // namespace Home
