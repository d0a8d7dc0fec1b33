// BannerRoom: keeps an interface element clear of the bottom banner. While the banner
// shows, the element sits the banner's height higher (eased over a fifth of a second);
// when it hides, the element goes back. It moves the element by the change only, so the
// element's own animations still apply. Put it on elements anchored to the bottom edge.
#pragma once

#include "platform/routine.h"

namespace platform {
class Camera;
class Canvas;
}  // namespace platform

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

// BannerCamera: keeps a world camera's play field clear of the bottom banner, as BannerRoom
// does for an element: while the banner shows, the camera looks lower by the banner's height
// (in world units at `canvas`'s scale, eased the same way), so the whole field sits that much
// higher on the screen. Put it on the camera of a scene whose field reaches the bottom edge,
// with a BannerRoom on its backdrop so the two stay together.
class BannerCamera : public platform::Behaviour {
  public:
    platform::Canvas* canvas = nullptr;  // the interface canvas (its scale)
    void LateUpdate() override;
    void OnDisable() override;
    // How far the field is lifted now (canvas units).
    float lifted() const { return applied_; }

  private:
    void Apply(float offset);
    float applied_ = 0;     // canvas units
    float appliedWorld_ = 0;  // world units the camera is moved down by
};

}  // namespace Plugins
