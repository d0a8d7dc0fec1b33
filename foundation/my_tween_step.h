// One delay timer of the MyTween pool: its own scene object, active while it runs.
#pragma once

#include "foundation/callback.h"
#include "platform/routine.h"

namespace Do {

class MyTweenStep : public platform::Behaviour {
  public:
    // True while the step is in use (delaying or waiting).
    bool IsTween = false;

    // Waits `delay`, then `duration` seconds of scaled game time, then calls `complete`.
    void Play(float duration, float delay, Callback<> complete);
    // Stops at once without calling back, and goes idle.
    void Stop();

    void OnEnable() override;
    void Update() override;

  private:
    float _duration = 0;  // seconds left of the main wait
    float _delay = 0;     // seconds left of the initial delay
    bool _isDelay = false;
    Callback<> _complete;
};

}  // namespace Do
