// The frame loop. One frame, in order: input events, fixed steps, Update, routines,
// tweens, LateUpdate, render, end-of-frame routines, the destroy queue, a pending scene load.
#pragma once

#include <functional>
#include <vector>

namespace platform {

enum class FramePhase { Input, Tweens, Render, EndOfFrame };

class Engine {
  public:
    // Runs one frame that took `realSeconds` of real time.
    static void Frame(float realSeconds);
    // Adds a step that runs at `phase` in every frame; returns an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(int id);
    // Tears down every scene and routine and resets time (tests and shutdown).
    static void Shutdown();
    // True while the frame's update steps run (not during a scene build outside a frame).
    static bool InFrame();
};

}  // namespace platform
