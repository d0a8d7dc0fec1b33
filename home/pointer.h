// Pointer: turns the pointer events on the room view into world points for the house.
// A press starts a drag that reports the finger every frame until it is lifted. Its builder
// gives it the house (SetOwner).
#pragma once

#include "home/room.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace platform {
class Camera;
}

namespace Home {

class Pointer : public HousePart,
                public platform::IPointerDownHandler,
                public platform::IPointerUpHandler {
  public:
    // The scene camera (the main camera when null).
    platform::Camera* mainCamera = nullptr;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerUp(platform::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override { _drag = false; }

    bool dragging() const { return _drag; }

  private:
    // The world point under a canvas point (y up).
    platform::Vector2 World(platform::Vector2 canvasPoint) const;
    bool _drag = false;
};

}  // namespace Home
