// Pointer (gym): the practice room's full-screen tap area. A press taps at once and a held
// finger taps again every 0.2 s of scaled time (faster in real time while the game runs
// faster); the release puts the game's time scale back to 1.
#pragma once

#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace platform {
class Camera;
}

namespace Gym {

class Pointer : public platform::Behaviour,
                public platform::IPointerDownHandler,
                public platform::IPointerUpHandler {
  public:
    static constexpr float RepeatTime = 0.2f;
    // The scene camera that turns the pointer into a world point (Camera::main() when null).
    platform::Camera* mainCamera = nullptr;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

    bool pressed() const { return _point; }

  private:
    // Taps the gym controller at the pointer's world point.
    void Tap();
    bool _point = false;
    float _timer = 0;
};

}  // namespace Gym
