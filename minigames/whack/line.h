// Line: one of the four lanes. Its rect holds the lane's mice and coin; `top` marks the
// strike point and `bot` the spawn point; `star` lights up while the lane holds a coin.
#pragma once

#include <vector>

#include "platform/routine.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Whack {

class Mouse;
class Coin;

class Line : public platform::Behaviour {
  public:
    // Lanes are this far apart, canvas units.
    static constexpr float kSpacing = 260;
    // A strike hits mice this close to the strike line, world units.
    static constexpr float kHitWindow = 0.5f;

    platform::RectTransform* rect = nullptr;
    platform::Image* star = nullptr;
    platform::RectTransform* top = nullptr;
    platform::RectTransform* bot = nullptr;
    std::vector<Mouse*> mouses;  // in spawn order
    Coin* coin = nullptr;

    bool WantsUpdate() const override { return false; }
    // A strike on this lane: the bonk, a rise of its coin, and a hit on every mouse within
    // the hit window of the strike line.
    void AttackLine();
    // Takes `mouse` out of the lane's list (if it is there).
    void Remove(Mouse* mouse);
};

// The world y of an interface object (through the main camera; canvas units / 192 without one).
float WorldY(const platform::RectTransform* rt);
// Moves an interface object so that its world y is `y` (x kept).
void SetWorldY(platform::RectTransform* rt, float y);

}  // namespace Whack
