/*
 * Finds a playable level by stepping back from the wanted one, and counts numbered resources.
 */
#include "minigames/common/level_fallback.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/resources.h"

namespace Minigame {

int LoadNearestValid(int wanted, int count,
                     const std::function<LevelLoad(int, std::string&)>& load) {
    if (count <= 0) return -1;
    // With a count of 10, a wanted 12 starts at 9 and then tries 8, 7 and so on down to 0.
    for (int i = std::clamp(wanted, 0, count - 1); i >= 0; --i) {
        std::string error;
        switch (load(i, error)) {
            case LevelLoad::Loaded:
                return i;
            case LevelLoad::Bad:
                platform::Log::Error(error);
                break;
            case LevelLoad::Missing:
                // A missing level is logged only when the loader gave a reason.
                if (!error.empty()) platform::Log::Error(error);
                break;
        }
    }
    return -1;
}

int CountNumberedResources(const std::string& prefix, int limit) {
    int n = 0;
    while (n < limit && platform::Resources::Exists(prefix + std::to_string(n + 1))) ++n;
    return n;
}

}  // namespace Minigame
