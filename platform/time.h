// Frame time: scaled and unscaled deltas, the fixed step, the global time scale.
#pragma once

namespace platform {

struct Time {
    static inline float deltaTime = 0;          // scaled, capped at maximumDeltaTime
    static inline float unscaledDeltaTime = 0;  // real seconds of the last frame
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float time = 0;               // scaled seconds since start
    static inline float unscaledTime = 0;       // real seconds since start
    static inline float fixedTime = 0;
    static inline long frameCount = 0;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline int targetFrameRate = 60;
    static inline bool inFixedTimeStep = false;
    // Back to the state of a fresh start.
    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
        fixedDeltaTime = 0.02f; timeScale = 1; frameCount = 0; targetFrameRate = 60;
        inFixedTimeStep = false;
    }
};

}  // namespace platform
