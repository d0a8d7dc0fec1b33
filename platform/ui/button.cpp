#include "platform/ui/button.h"

#include "platform/render/canvas_group.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Interactable(gameObject());
}

void Button::Press() {
    if (!IsInteractable()) return;
    // A copy: a listener may change the list (or destroy the button).
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

void Button::OnPointerClick(PointerEventData& e) {
    (void)e;
    Press();
}

}  // namespace platform
