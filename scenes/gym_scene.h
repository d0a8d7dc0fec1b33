// The "Gym" scene's builder.
#pragma once

namespace scenes {
// Builds the gym: the hub, the practice room and the show, with GymManager wired to them.
void BuildGymScene();
}  // namespace scenes
