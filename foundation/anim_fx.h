// AnimFx: a one-shot skeletal effect. Each time its object is shown it waits to the end of
// the frame, plays `anim` once on track 0 of its SkeletonAnimation, and hides its own
// object when that animation completes.
#pragma once

#include <string>

#include "platform/routine.h"

namespace platform {
class SkeletonAnimation;
}

namespace Do {

class AnimFx : public platform::Behaviour {
  public:
    // The skeleton to play on; null finds one on this object when shown.
    platform::SkeletonAnimation* skeletonAnimation = nullptr;
    // The animation to play once.
    std::string anim;

    void OnEnable() override;

  private:
    // End of frame, `anim` once, wait for it, hide.
    platform::Routine PlayOnce();

    platform::RoutineHandle _routine;
};

}  // namespace Do
