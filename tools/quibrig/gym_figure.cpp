// The gym figure's bones and slots: the house figure without its dirt and house props, the
// hind paws and tail hung from the body (so they follow him up the bar), two arms of three
// bones each, his muscles, a sweatband from level 2 and, in the practice room, the bar.
#include "tools/quibrig/gym_figure.h"

#include <algorithm>

#include "tools/quibrig/gym_geometry.h"
#include "tools/quibrig/pieces.h"

namespace quibrig {

namespace {

bool HouseOnly(const std::string& name) {
    return name.rfind("dirt", 0) == 0 || name.rfind("turnon-", 0) == 0 || name == "prop" ||
           name == "plush" || name == "paw_fl" || name == "paw_fr";
}

// The index of slot `name` in `slots` (slots.size() when absent).
size_t IndexOf(const std::vector<SlotDef>& slots, const std::string& name) {
    auto it = std::find_if(slots.begin(), slots.end(), [&](const SlotDef& s) { return s.name == name; });
    return static_cast<size_t>(it - slots.begin());
}

}  // namespace

void GymFigure(const Look& look, std::vector<BoneDef>& bones, std::vector<SlotDef>& slots) {
    std::erase_if(bones, [](const BoneDef& b) { return HouseOnly(b.name); });
    std::erase_if(slots, [](const SlotDef& s) { return HouseOnly(s.name); });
    for (BoneDef& b : bones)
        if (b.name == "paw_bl" || b.name == "paw_br" || b.name == "tail1") b.parent = "body";
    for (int side = 0; side < 2; ++side) {
        const std::string sd = side ? "_r" : "_l";
        auto at = [&](Point p) { return side ? MirrorX(p) : p; };
        bones.push_back({"arm" + sd, "body", at(kShoulderL).x, at(kShoulderL).y});
        bones.push_back({"forearm" + sd, "arm" + sd, at(kElbowL).x, at(kElbowL).y});
        bones.push_back({"hand" + sd, "forearm" + sd, at(kHandL).x, at(kHandL).y});
    }
    if (look.bar) bones.insert(bones.begin() + 1, {"bar", "root", 400, kOriginY - kBarHeight});

    std::vector<SlotDef> arms;
    for (int side = 0; side < 2; ++side) {
        const std::string sd = side ? "_r" : "_l";
        arms.push_back({"arm" + sd, "arm" + sd, "arm", {"arm"}});
        arms.push_back({"forearm" + sd, "forearm" + sd, "forearm", {"forearm"}});
        arms.push_back({side ? "paw_fr" : "paw_fl", "hand" + sd, "fist", {"fist"}});
    }
    slots.insert(slots.begin() + static_cast<long>(IndexOf(slots, "ear_l")), arms.begin(), arms.end());
    if (look.gymLevel >= 1)
        slots.insert(slots.begin() + static_cast<long>(IndexOf(slots, "belly") + 1),
                     {"muscle", "body", "muscle", {"muscle"}});
    if (look.gymLevel >= 2)
        slots.insert(slots.begin() + static_cast<long>(IndexOf(slots, "head") + 1),
                     {"band", "head", "band", {"band"}});
    if (look.bar) slots.insert(slots.begin(), {"bar", "bar", "bar", {"bar"}});
}

std::string GymPieceFor(const std::string& slot, const std::string& att, const Look& look) {
    if (look.gymLevel < 0) return "";
    const std::string dt = look.dead ? "_dead" : "";
    const std::string lv = std::to_string(look.gymLevel);
    const std::string side(1, slot.back() == 'l' ? 'l' : 'r');
    if (slot == "arm_l" || slot == "arm_r") return "garm" + lv + "_" + side + dt;
    if (slot == "forearm_l" || slot == "forearm_r") return "gfore" + lv + "_" + side + dt;
    if (slot == "paw_fl" || slot == "paw_fr") return std::string("gfist_") + (slot == "paw_fl" ? "l" : "r") + dt;
    if (slot == "muscle") return "gmuscle" + lv + (look.fat ? "_fat" : "") + dt;
    if (slot == "band") return "gband";
    if (slot == "bar") return "gbar";
    (void)att;
    return "";
}

}  // namespace quibrig
