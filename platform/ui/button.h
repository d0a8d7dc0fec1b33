// Button: a clickable interface element. Its onClick listeners run when a click (press and
// release over the button) reaches it while it is interactable. Buttons here have no
// colour or sprite transition; the press animation is a separate component.
#pragma once

#include <functional>
#include <vector>

#include "platform/routine.h"
#include "platform/ui/event_system.h"

namespace platform {

class Button : public Behaviour, public IPointerClickHandler {
  public:
    enum class Transition { None };

    bool interactable = true;
    Transition transition = Transition::None;
    // Listeners called in order on each click.
    std::vector<std::function<void()>> onClick;

    bool WantsUpdate() const override { return false; }
    // Adds a listener.
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Whether a click would run the listeners now: interactable, enabled, and no CanvasGroup
    // above turns interaction off.
    bool IsInteractable() const;
    // Runs the listeners as a click would (the driver's click and tests use it).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace platform
