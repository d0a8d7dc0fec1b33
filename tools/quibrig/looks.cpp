// The list of skeleton files and what goes into each. The house's four are named after the
// body; the gym's looks are "gym/<list>/<index>.json", after the gym pet's lists of looks
// (see docs/quib-rig.md).
#include "tools/quibrig/looks.h"

#include "tools/quibrig/gym_anims.h"
#include "tools/quibrig/house_anims.h"

namespace quibrig {

namespace {

// The poses of each show list, by body and gym level.
std::vector<Pose> ShowPoses(bool fat, int level) {
    using P = Pose;
    if (!fat) {
        if (level == 2) return {P::DoubleBiceps, P::SideBiceps, P::MostMuscular};
        return {P::DoubleBiceps, P::MostMuscular, P::LatSpread, P::Victory};
    }
    switch (level) {
        case 0: return {P::DoubleBiceps, P::BellyBump, P::SideBiceps};
        case 1: return {P::DoubleBiceps, P::SideBiceps, P::BellyBump};
        case 2: return {P::DoubleBiceps, P::MostMuscular, P::BellyBump};
        default: return {P::DoubleBiceps, P::MostMuscular, P::LatSpread, P::Victory};
    }
}

// The list name with the dead look's "red" prefix ("idles" -> "redIdles").
std::string Red(const std::string& list, bool dead) {
    if (!dead) return list;
    return "red" + std::string(1, static_cast<char>(std::toupper(list[0]))) + list.substr(1);
}

}  // namespace

std::vector<LookFile> AllLooks() {
    std::vector<LookFile> out;
    for (int dead = 0; dead < 2; ++dead)
        for (int fat = 0; fat < 2; ++fat) {
            Look l;
            l.fat = fat;
            l.dead = dead;
            l.name = std::string("quib") + (dead ? "_dead" : "") + (fat ? "_fat" : "");
            out.push_back({l.name + ".json", l});
        }
    for (int dead = 0; dead < 2; ++dead)
        for (int fat = 0; fat < 2; ++fat)
            for (int level = 0; level < 4; ++level) {
                Look l;
                l.fat = fat;
                l.dead = dead;
                l.gymLevel = level;
                for (int bar = 0; bar < 2; ++bar) {
                    l.bar = bar;
                    const std::string list = Red(std::string(fat ? (bar ? "fatPractices" : "fatIdles")
                                                                 : (bar ? "practices" : "idles")),
                                                 dead);
                    l.name = list + "-" + std::to_string(level);
                    out.push_back({"gym/" + list + "/" + std::to_string(level) + ".json", l,
                                   Pose::DoubleBiceps, Pose::SideBiceps});
                }
                // The show's pose lists: lv3 and lv4 (normal body at levels 2 and 3) and
                // fatLv1..fatLv4 (fat body at levels 0..3).
                if (!fat && level < 2) continue;
                l.bar = false;
                const std::string list =
                    Red(fat ? "fatLv" + std::to_string(level + 1) : "lv" + std::to_string(level + 1), dead);
                const std::vector<Pose> poses = ShowPoses(fat, level);
                for (size_t p = 0; p < poses.size(); ++p) {
                    l.name = list + "-" + std::to_string(p);
                    out.push_back({"gym/" + list + "/" + std::to_string(p) + ".json", l, poses[p],
                                   poses[(p + 1) % poses.size()]});
                }
            }
    return out;
}

Json BuildLook(const LookFile& f, const Boxes& boxes, std::vector<std::string>& missing) {
    const Rig rig = BuildRig(f.look, boxes, missing);
    if (f.look.gymLevel >= 0)
        return SkeletonJson(f.look, rig, GymAnimations(f.look, f.pose, f.second), {"top"});
    return SkeletonJson(f.look, rig, HouseAnimations(f.look), HouseEvents());
}

}  // namespace quibrig
