// Which level a game plays when its content may be faulty: the wanted one when it loads,
// else the nearest earlier one that does. Each faulty level is logged once by its loader's
// error text; none at all is the caller's to handle (home with a message).
#pragma once

#include <functional>
#include <string>

namespace Minigame {

// What a level loader found.
enum class LevelLoad { Loaded, Missing, Bad };

// Tries `load(index, error)` for `wanted` (clamped to 0..count - 1), then each earlier index,
// until one answers Loaded; every Bad answer's error is logged. Returns the index that
// loaded, or -1 when none did (count 0, or every level up to the wanted one is faulty).
int LoadNearestValid(int wanted, int count,
                     const std::function<LevelLoad(int index, std::string& error)>& load);

// How many resources `prefix` + 1, `prefix` + 2, ... exist without a gap (at most `limit`).
int CountNumberedResources(const std::string& prefix, int limit = 100000);

}  // namespace Minigame
