/*
 * Swaps a chicken's picture and runs its pulse through one shared tween handle.
 */
#include "minigames/hungry/chicken.h"

#include "platform/render/sprite_renderer.h"

namespace Hungry {

using namespace platform;

void Chicken::SetIcon(const Sprite& sprite) {
    if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void Chicken::StopMotion() {
    if (_tween.IsActive()) _tween.Kill(false);
    // A killed pulse can leave the scale anywhere between 1 and 1.1, so it is set back.
    transform().localScale = {1, 1, 1};
}

void Chicken::Pulse() {
    StopMotion();
    _tween = Tweens::NewSequence()
                 .Append(Tweens::Scale(transform(), 1.1f, 0.2f))
                 .Append(Tweens::Scale(transform(), 1.f, 0.2f));
    _tween.SetTarget(*gameObject());
}

}  // namespace Hungry
