// AnimUi: an interface skeleton with an intro. Each time its object is shown it plays
// `start` once on track 0 of its SkeletonGraphic, then loops `idle` there.
#pragma once

#include <string>

#include "platform/routine.h"

namespace platform {
class SkeletonGraphic;
}

namespace Do {

class AnimUi : public platform::Behaviour {
  public:
    // The skeleton to play on; null finds one on this object when shown.
    platform::SkeletonGraphic* skeletonGraphic = nullptr;
    // The intro, played once.
    std::string start;
    // The loop that follows the intro.
    std::string idle;

    void OnEnable() override;

  private:
    // Plays `start`, and `idle` (looping) once `start` completes.
    void PlayStart();
    // Waits until the skeleton is built (its data may arrive after it is shown), then plays.
    platform::Routine PlayWhenReady();

    platform::RoutineHandle _routine;
};

}  // namespace Do
