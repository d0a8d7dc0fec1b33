// Quib's rig: the bones, slots and default skin of one look (normal or fat, alive or dead,
// the house figure or the gym figure at a gym level), built from the pieces' boxes.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/quibrig/anim.h"
#include "tools/quibrig/svg_text.h"

namespace quibrig {

struct Look {
    bool fat = false;
    bool dead = false;
    int gymLevel = -1;  // -1: the house figure; 0..3: the gym figure, more muscular each level
    bool bar = false;   // the gym figure hangs from a pull-up bar of its own
    std::string name;   // the skeleton's name
};

// A bone placed in the shared art frame (y down).
struct BoneDef {
    std::string name, parent;
    double x, y;
};
// A slot: its bone, the attachment it starts with ("" for none) and those its skin holds.
struct SlotDef {
    std::string name, bone, setup;
    std::vector<std::string> attachments;
};

// The boxes of the art pieces by name (read from the SVG files).
using Boxes = std::map<std::string, Box>;

struct Rig {
    Json bones = Json::array();
    Json slots = Json::array();
    Json skin = Json::object();
    std::set<std::string> boneNames, slotNames;
    std::map<std::string, std::set<std::string>> attachments;  // slot -> attachment names
    std::set<std::string> pieces;                                // art files used
};

// The rig of `look`; `missing` receives the names of pieces it needs that `boxes` lacks.
Rig BuildRig(const Look& look, const Boxes& boxes, std::vector<std::string>& missing);

// A whole skeleton file: the rig, the event table and the animations.
Json SkeletonJson(const Look& look, const Rig& rig, const std::map<std::string, Anim>& anims,
                  const std::set<std::string>& events);

}  // namespace quibrig
