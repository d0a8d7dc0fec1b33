// PressButton: an interface element that acts the moment a finger lands on it, for play
// where a tap's timing matters (a lane to strike). A short squash of `visual` (when set)
// answers the press.
#pragma once

#include <functional>
#include <vector>

#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace platform {
class Transform;
}

namespace Minigame {

class PressButton : public platform::Behaviour,
                    public platform::IPointerDownHandler,
                    public platform::IPointerClickHandler {
  public:
    // Called in order on each press.
    std::vector<std::function<void()>> onPress;
    // Squashed a little on each press (none when null).
    platform::Transform* visual = nullptr;

    bool WantsUpdate() const override { return false; }
    void AddListener(std::function<void()> fn) { onPress.push_back(std::move(fn)); }
    // Runs the listeners as a press would.
    void Press();
    void OnPointerDown(platform::PointerEventData& e) override;
    // The release is not a second press.
    void OnPointerClick(platform::PointerEventData& e) override { (void)e; }
};

}  // namespace Minigame
