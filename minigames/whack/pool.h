// Pool: every mouse and coin the game ever made; inactive ones are free. Nothing is
// destroyed during play: a new one is made only when all are in use.
#pragma once

#include <functional>
#include <vector>

#include "platform/routine.h"

namespace platform {
class RectTransform;
}

namespace Whack {

class Mouse;
class Coin;

class Pool : public platform::Behaviour {
  public:
    // Make a new mouse or coin under the given parent (the templates).
    std::function<Mouse*(platform::GameObject* parent)> mouseTemplate;
    std::function<Coin*(platform::GameObject* parent)> coinTemplate;
    std::vector<Mouse*> mouses;
    std::vector<Coin*> coins;

    bool WantsUpdate() const override { return false; }
    // The first free mouse, shown; a new one when all are in use.
    Mouse* GetMouse();
    // The first free coin, shown; a new one when all are in use.
    Coin* GetCoin();
    // Makes free mice and coins up front until there are `mice` and `coins` of them, so that
    // play at its fastest never has to make one.
    void Prewarm(int mice, int coins);
    // Puts a mouse or coin back: under the pool, hidden.
    void BackToPool(platform::RectTransform* rect);
};

}  // namespace Whack
