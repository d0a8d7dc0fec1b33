// BannerRoom: keeps an interface element clear of the bottom banner. While the banner
// shows, the element sits the banner's height higher (eased over a fifth of a second);
// when it hides, the element goes back. It moves the element by the change only, so the
// element's own animations still apply. Put it on elements anchored to the bottom edge.
#pragma once

#include "platform/routine.h"

namespace Plugins {

// The next step of an offset easing towards the banner's height (over about a fifth of a
// second; close enough snaps), from `applied`. BannerRoom and BannerInset follow it.
float EaseTowardsBanner(float applied);

class BannerRoom : public platform::Behaviour {
  public:
    void LateUpdate() override;
    void OnDisable() override;
    // How far the element is lifted now (canvas units).
    float lifted() const { return applied_; }

  private:
    void Apply(float offset);
    float applied_ = 0;
};

}  // namespace Plugins
