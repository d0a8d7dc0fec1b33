// Shared wait objects that routines hand to the scheduler; one per distinct duration.
#pragma once

#include <unordered_map>

#include "platform/routine.h"

namespace Do {

class Yield {
  public:
    // Resumes at the end of the current frame.
    static const platform::WaitEndOfFrame& EndFrame();
    // 0.5 s of scaled game time.
    static const platform::WaitSeconds& Wait05();
    // 1 s of scaled game time.
    static const platform::WaitSeconds& Wait1();
    // The shared wait for exactly `seconds` of scaled game time (made on first request).
    static const platform::WaitSeconds& GetTime(float seconds);
    // How many durations the cache holds.
    static size_t CachedCount();

  private:
    struct Cache {
        platform::WaitEndOfFrame endFrame;
        platform::WaitSeconds wait05{0.5f};
        platform::WaitSeconds wait1{1.f};
        std::unordered_map<float, platform::WaitSeconds> times;
        Cache() { times.reserve(500); }
    };
    static Cache& Get();
};

}  // namespace Do
