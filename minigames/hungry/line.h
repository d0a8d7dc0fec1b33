// Line: one segment of a stroke or of the hint, a sliced picture whose height is the
// segment's length, turned so that its length runs from one chicken to the next. A segment
// the player drew has `colorOn`, a hint segment `colorOff`.
#pragma once

#include "foundation/run_parts.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace platform {
class SpriteRenderer;
}

namespace Hungry {

class Line : public platform::Behaviour {
  public:
    platform::Color colorOn = platform::Color::White();
    platform::Color colorOff = platform::Color::White();
    platform::SpriteRenderer* ren = nullptr;
    platform::Tween _tweenPos, _tweenSize;
    // The hide that follows a hint step (its own, so a touch stops it with the segment).
    platform::Tween _tweenHide;

    bool WantsUpdate() const override { return false; }
    // Whether the segment is visible.
    bool ActiveSelf() const;
    // Shows the whole segment from `origin` to `target`, in `colorOn` when `isActive`.
    void Show(platform::Vector2 origin, platform::Vector2 target, bool isActive);
    // One hint step: the segment grows out of `origin` to `target` in 0.2 s and hides 0.2 s
    // after, timed on the scene's timer pool `timers` when it runs (else the engine's delay).
    void Anim(platform::Vector2 origin, platform::Vector2 target,
              const Do::StartedRef<Do::MyTween>& timers);
    // Stops its motion and its pending hide, and hides it.
    void Hide();
    // The segment's length now (its picture's height).
    float Length() const;

  private:
    // Turns the segment so its length axis lies along target - origin.
    void Aim(platform::Vector2 origin, platform::Vector2 target);
    void SetLength(float length);
};

}  // namespace Hungry
