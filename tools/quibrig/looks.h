// Every skeleton file the generator writes: the house's four and the gym's looks, each with
// the animations the game may set while it is loaded.
#pragma once

#include <string>
#include <vector>

#include "tools/quibrig/rig.h"

namespace quibrig {

struct LookFile {
    std::string path;  // relative to the skeletons folder, e.g. "quib_fat.json", "gym/idles/2.json"
    Look look;
    int pose = -1;     // the show pose (gym show looks), -1 otherwise
};

// All skeleton files.
std::vector<LookFile> AllLooks();
// The skeleton JSON of one file; `missing` receives art pieces it needs that `boxes` lacks.
Json BuildLook(const LookFile& file, const Boxes& boxes, std::vector<std::string>& missing);

}  // namespace quibrig
