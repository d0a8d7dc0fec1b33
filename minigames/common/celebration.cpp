/*
 * Activates the celebration object and restarts its particle bursts, skipping null entries;
 * playing() reports whether a burst is still alive.
 */
#include "minigames/common/celebration.h"

#include "platform/render/particle_system.h"

namespace Minigame {

void Celebration::Play() {
    gameObject()->SetActive(true);
    for (auto* p : bursts) {
        if (!p) continue;
        p->gameObject()->SetActive(true);
        p->Stop(true);
        p->Play();
    }
}

bool Celebration::playing() const {
    for (auto* p : bursts)
        if (p && p->isAlive()) return true;
    return false;
}

}  // namespace Minigame
