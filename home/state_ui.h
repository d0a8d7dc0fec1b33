// StateUI: one of the house's five bars (a need or the anger). Its fill glides to each new
// level and then takes the colour of the band the level falls in; Anim() blinks it twice.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class Image;
class CanvasGroup;
}  // namespace platform

namespace Home {

class StateUI : public platform::Behaviour {
  public:
    // One colour band: the fill takes `Color` when its level is at least `percent` (0..1).
    struct Step {
        platform::Color Color;
        float percent = 0;
    };

    // The bands, in rising order of `percent`.
    std::vector<Step> steps;
    // The fill image; its fill amount is what the player sees.
    platform::Image* fill = nullptr;

    void Start() override;
    bool WantsUpdate() const override { return false; }

    // Moves the bar to `fillAmount` (0..1) over |change| seconds, then picks the band colour.
    void Show(float fillAmount);
    // Blinks the bar twice in one second (the pet refuses).
    void Anim();

    // The level the bar shows now.
    float fillAmount() const { return _fillAmount; }
    // Whether the level or the blink is still moving.
    bool tweening() const { return _tween.IsActive(); }
    bool pulsing() const { return _tweenAnim.IsActive(); }

  private:
    // The colour of the last band whose lower bound is at most `target`; false if none.
    bool BandColour(float target, platform::Color& out) const;

    float _fillAmount = 1;
    platform::Tween _tween;
    platform::Tween _tweenAnim;
    platform::CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace Home
