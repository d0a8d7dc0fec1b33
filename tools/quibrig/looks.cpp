// The list of skeleton files and what goes into each.
#include "tools/quibrig/looks.h"

#include "tools/quibrig/house_anims.h"

namespace quibrig {

std::vector<LookFile> AllLooks() {
    std::vector<LookFile> out;
    for (int dead = 0; dead < 2; ++dead)
        for (int fat = 0; fat < 2; ++fat) {
            Look l;
            l.fat = fat;
            l.dead = dead;
            l.name = std::string("quib") + (dead ? "_dead" : "") + (fat ? "_fat" : "");
            out.push_back({l.name + ".json", l, -1});
        }
    return out;
}

Json BuildLook(const LookFile& f, const Boxes& boxes, std::vector<std::string>& missing) {
    const Rig rig = BuildRig(f.look, boxes, missing);
    return SkeletonJson(f.look, rig, HouseAnimations(f.look), HouseEvents());
}

}  // namespace quibrig
