// BalancedText: narrows a wrapped label so its lines come out about even, instead of a
// full first line and one word alone on the next. It keeps the label's line count and
// re-balances whenever the text changes.
#pragma once

#include <string>

#include "platform/routine.h"

namespace platform {
class Text;
class RectTransform;
}  // namespace platform

namespace scenes {

class BalancedText : public platform::Behaviour {
  public:
    void Awake() override;
    void LateUpdate() override;
    // The narrowest width (down to half the full one) that keeps the line count.
    void Balance();

  private:
    platform::Text* text_ = nullptr;
    platform::RectTransform* rt_ = nullptr;
    float fullWidth_ = 0;
    std::string balanced_;
};

}  // namespace scenes
