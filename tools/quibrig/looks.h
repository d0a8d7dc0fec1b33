// Every skeleton file the generator writes: the house's four and the gym's looks, each with
// the animations the game may set while it is loaded.
#pragma once

#include <string>
#include <vector>

#include "tools/quibrig/gym_anims.h"
#include "tools/quibrig/rig.h"

namespace quibrig {

struct LookFile {
    std::string path;  // relative to the skeletons folder, e.g. "quib_fat.json", "gym/idles/2.json"
    Look look;
    Pose pose = Pose::DoubleBiceps;    // the gym looks' "show" pose
    Pose second = Pose::SideBiceps;    // and their "show-2" pose
};

// All skeleton files.
std::vector<LookFile> AllLooks();
// The skeleton JSON of one file; `missing` receives art pieces it needs that `boxes` lacks.
Json BuildLook(const LookFile& file, const Boxes& boxes, std::vector<std::string>& missing);

}  // namespace quibrig
