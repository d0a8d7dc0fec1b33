// WaitForComplete: a routine wait that resumes once a track entry has finished a cycle (or
// has been replaced or cleared, so a routine never hangs on an animation that stopped).
//
//   auto entry = anim->state().SetAnimation(0, "nhai-thuc-an", false);
//   co_await WaitForComplete(entry);
#pragma once

#include <memory>

#include "platform/routine.h"
#include "platform/skeleton/animation_state.h"

namespace platform {

struct WaitForComplete : WaitUntil {
    explicit WaitForComplete(const std::shared_ptr<TrackEntry>& entry)
        : WaitUntil([weak = std::weak_ptr<TrackEntry>(entry)] {
              auto e = weak.lock();
              return !e || e->IsComplete() || e->ended;
          }) {}
};

}  // namespace platform
