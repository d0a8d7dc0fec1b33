/*
 * Toggles the opacity of a set of interface groups, and moves one of four needs by a fixed step up
 * or down through the game manager.
 */
#include "home/marketing.h"

#include "platform/render/canvas_group.h"
#include "simulation/game_manager.h"

namespace Home {

void Marketing::ButtonMkt() {
    _isShow = !_isShow;
    for (platform::CanvasGroup* g : cvg)
        if (g) g->alpha = _isShow ? 1.f : 0.f;
}

void Marketing::Change(int need, bool isDown) {
    // The buttons' 0 to 3 are cast straight to StateType, so they depend on its order.
    if (auto* gm = Manager::GameManager::Instance())
        gm->Addition(static_cast<Manager::StateType>(need), isDown ? -Step : Step);
}

void Marketing::ButtonState1(bool isDown) { Change(0, isDown); }
void Marketing::ButtonState2(bool isDown) { Change(1, isDown); }
void Marketing::ButtonState3(bool isDown) { Change(2, isDown); }
void Marketing::ButtonState4(bool isDown) { Change(3, isDown); }

}  // namespace Home
