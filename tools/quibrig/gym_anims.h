// Quib's gym animations: "idle", "practice", "show" and "show-2" and their "red-" twins, for
// the hub, practice-room and show-pose looks.
#pragma once

#include <map>
#include <string>

#include "tools/quibrig/anim.h"
#include "tools/quibrig/rig.h"

namespace quibrig {

// The bodybuilding poses of the show.
enum class Pose { DoubleBiceps, SideBiceps, MostMuscular, LatSpread, Victory, BellyBump };

// The animations of one gym look. A practice look (look.bar) hangs from its bar in "idle" and
// does one pull-up in "practice"; the others stand in "idle". "show" holds `pose` and
// "show-2" holds `second`, each with a flexing pulse. Every name also comes as "red-" + name.
std::map<std::string, Anim> GymAnimations(const Look& look, Pose pose, Pose second);

}  // namespace quibrig
