// PressHandler: an interface element of a room that acts when a finger lands on it (a tool
// or toy picked up) and, separately, when it is clicked (pressed and released on it).
#pragma once

#include <functional>

#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace Home {

class PressHandler : public platform::Behaviour,
                     public platform::IPointerDownHandler,
                     public platform::IPointerClickHandler {
  public:
    std::function<void()> onDown;
    std::function<void()> onClick;

    bool WantsUpdate() const override { return false; }
    // A finger landed on the element.
    void OnPointerDown(platform::PointerEventData&) override {
        if (onDown) onDown();
    }
    // Pressed and released on the element.
    void OnPointerClick(platform::PointerEventData&) override {
        if (onClick) onClick();
    }
};

}  // namespace Home
