// The gym figure: Quib standing on his hind paws with arms, more muscular at each gym level,
// optionally hanging from a pull-up bar of his own. Built on the house figure's bones.
#pragma once

#include <string>
#include <vector>

#include "tools/quibrig/rig.h"

namespace quibrig {

// Turns the house figure's bones and slots into the gym figure of `look`.
void GymFigure(const Look& look, std::vector<BoneDef>& bones, std::vector<SlotDef>& slots);
// The art file of a gym-only slot's attachment in `look`, or "" when the slot is the house's.
std::string GymPieceFor(const std::string& slot, const std::string& att, const Look& look);

}  // namespace quibrig
