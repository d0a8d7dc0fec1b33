// Quib's animations in the house, by the names the game sets, for one look.
#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/quibrig/anim.h"
#include "tools/quibrig/rig.h"

namespace quibrig {

// Every animation of the house figure (dead looks keep their X eyes and halo).
std::map<std::string, Anim> HouseAnimations(const Look& look);
// The event table of the house skeletons.
std::set<std::string> HouseEvents();

}  // namespace quibrig
