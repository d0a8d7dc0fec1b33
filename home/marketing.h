// Marketing: a hidden panel for showing Quib in a chosen state on a clean screen. One
// button fades a set of interface groups out and in again; four pairs push each need up or
// down by 10.
#pragma once

#include <vector>

#include "platform/routine.h"

namespace platform {
class CanvasGroup;
}

namespace Home {

class Marketing : public platform::Behaviour {
  public:
    // The need step of one tap.
    static constexpr float Step = 10;
    // The groups the toggle fades.
    std::vector<platform::CanvasGroup*> cvg;

    void Start() override { _isShow = true; }
    bool WantsUpdate() const override { return false; }

    // Fades every group to 0 or back to 1; they stay in place and keep taking taps.
    void ButtonMkt();
    void ButtonState1(bool isDown);
    void ButtonState2(bool isDown);
    void ButtonState3(bool isDown);
    void ButtonState4(bool isDown);

    bool isShow() const { return _isShow; }

  private:
    void Change(int need, bool isDown);
    bool _isShow = true;
};

}  // namespace Home
