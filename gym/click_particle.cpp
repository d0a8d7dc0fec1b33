/*
 * Runs the tap sparkle on a countdown: Play refills it with each tap, and Update counts it down
 * and hides the object at zero.
 */
#include "gym/click_particle.h"

#include "platform/object.h"
#include "platform/render/particle_system.h"
#include "platform/time.h"

namespace Gym {

void ClickParticle::Enable() {
    _timer = 0;
    gameObject()->SetActive(true);
    if (par) par->Play();
}

void ClickParticle::Play() {
    if (_timer <= 0) {
        gameObject()->SetActive(true);
        if (par) par->Play();
    }
    if (par && burst > 0) par->Emit(burst);
    _timer = LifeTime;
}

void ClickParticle::Update() {
    // A zero timer means no countdown, so the sparkle from Enable is not hidden here.
    if (_timer <= 0) return;
    _timer -= platform::Time::deltaTime;
    if (_timer <= 0) {
        if (par) par->Stop(true);
        gameObject()->SetActive(false);
    }
}

}  // namespace Gym
