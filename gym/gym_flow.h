// Small steps the gym's rooms share: the white-out between rooms, showing a piece of the
// interface.
#pragma once

#include "foundation/callback.h"
#include "foundation/run_parts.h"

namespace platform {
class GameObject;
}

namespace Gym {

// Runs `cover` behind the white-out `flash`, then `hide` once it clears (both at once when
// there is no white-out).
void Flash(const Do::StartedRef<Do::FlashManager>& flash, Do::Callback<> cover,
           Do::Callback<> hide = nullptr);
// Shows or hides `obj` (nothing when it is null).
void Show(platform::GameObject* obj, bool on);

}  // namespace Gym
