/*
 * Lowers the z angle each frame by unscaled time, so the wheel turns even while game time is
 * paused; fmod keeps the angle within one turn.
 */
#include "services/loading_spinner.h"

#include <cmath>

#include "platform/time.h"

namespace Plugins {

void LoadingSpinner::Update() {
    platform::Vector3 e = transform().localEulerAngles();
    e.z = std::fmod(e.z - 360.f * turnsPerSecond * platform::Time::unscaledDeltaTime, 360.f);
    transform().SetLocalEulerAngles(e);
}

}  // namespace Plugins
