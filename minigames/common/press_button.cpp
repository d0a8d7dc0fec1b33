/*
 * Runs the listeners on pointer down while the button is active and enabled; Press itself makes no
 * such check, so a direct call runs them regardless.
 */
#include "minigames/common/press_button.h"

#include "platform/tween.h"

namespace Minigame {

void PressButton::Press() {
    if (visual) {
        platform::Tweens::Kill(*visual->gameObject(), true);
        platform::Tweens::PunchScale(*visual, {-0.06f, -0.06f, 0}, 0.15f, 4, 0.5f);
    }
    auto listeners = onPress;  // a listener may change the list
    for (auto& fn : listeners)
        if (fn) fn();
}

void PressButton::OnPointerDown(platform::PointerEventData& e) {
    (void)e;
    if (isActiveAndEnabled()) Press();
}

}  // namespace Minigame
