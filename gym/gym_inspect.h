// What the headless driver sees of the gym: the controller's own fields, the pet's look and
// animation, the time scale, which panels show and what the labels say.
#pragma once

#include <nlohmann/json.hpp>

namespace Gym {

class GymManager;

struct GymInspect {
    // Reports `gm` as the scene controller while it lives.
    static void Attach(const GymManager* gm);
    static void Detach(const GymManager* gm);
    static nlohmann::json Report(const GymManager& gm);
};

}  // namespace Gym
