/*
 * Runs two callbacks through the white-out, or directly in the same order when there is none, and
 * switches objects that may be null.
 */
#include "gym/gym_flow.h"

#include <utility>

#include "foundation/flash_manager.h"
#include "platform/object.h"

namespace Gym {

void Flash(const Do::StartedRef<Do::FlashManager>& flash, Do::Callback<> cover,
           Do::Callback<> hide) {
    if (Do::FlashManager* f = flash.get()) {
        f->Flash(std::move(cover), std::move(hide));
        return;
    }
    if (cover) cover();
    if (hide) hide();
}

void Show(platform::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace Gym
