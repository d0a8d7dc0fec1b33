// Chicken: one point of a Hungry level, a picture with a round collider that the stroke
// finds with a point test. The controller shows it unjoined or joined and makes it pulse
// when a stroke fails.
#pragma once

#include "platform/render/texture.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class SpriteRenderer;
}

namespace Hungry {

class Chicken : public platform::Behaviour {
  public:
    // Its point's index in the current level.
    int Id = 0;
    platform::SpriteRenderer* spriteRenderer = nullptr;

    bool WantsUpdate() const override { return false; }
    // Sets its picture.
    void SetIcon(const platform::Sprite& sprite);
    // Grows to 1.1 times its size over 0.2 s and back over 0.2 s.
    void Pulse();
    // Stops a pulse or a jump and stands at its normal size.
    void StopMotion();

    platform::Tween _tween;  // the running pulse or jump
};

}  // namespace Hungry
