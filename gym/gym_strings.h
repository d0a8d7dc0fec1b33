// The gym's interface labels in English and Vietnamese.
#pragma once

namespace Gym {
// Adds the gym's labels to the string table (once; later calls do nothing).
void AddGymStrings();
}  // namespace Gym
