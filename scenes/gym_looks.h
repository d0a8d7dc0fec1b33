// Which skeleton each of Quib's gym looks comes from.
#pragma once

namespace Gym {
class Character;
}

namespace scenes {
// Fills every look list of the gym's Character (hub, practice and show poses, normal and fat
// body, living and dead look).
void ConfigureGymLooks(Gym::Character* character);
}  // namespace scenes
