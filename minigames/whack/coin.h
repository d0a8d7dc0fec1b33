// Coin: a coin in a lane. Each strike on its lane lifts it one fifth of the way from the
// spawn point to the strike line; the sixth strike collects it.
#pragma once

#include "platform/render/texture.h"
#include "platform/routine.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace Whack {

class Coin : public platform::Behaviour {
  public:
    enum class CoinType { C1 = 0, C3 = 1 };
    // Coins a collected coin of `type` is worth: 1 or 3.
    static int Worth(CoinType type) { return type == CoinType::C3 ? 3 : 1; }

    CoinType type = CoinType::C1;
    int lineId = 0;
    platform::RectTransform* rect = nullptr;
    platform::Image* icon = nullptr;
    int _jump = 0;        // strikes received, 0..5
    float _duration = 0;  // the height of one rise step, world units
    float _targetY = 0;   // world y it rises to

    // Stores the type, shows its picture, and measures the five rise steps from here.
    void SetInfo(CoinType coinType, const platform::Sprite& sprite);
    // One strike on its lane: rises a step, or is collected after five.
    void Jump();

    void Update() override;
};

}  // namespace Whack
