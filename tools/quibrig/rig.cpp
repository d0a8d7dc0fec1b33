// Building a look's bones, slots and skin. Bones are placed in the shared art frame (y down)
// and written relative to their parents in skeleton units (y up, the root between the feet).
#include "tools/quibrig/rig.h"

#include <cmath>

#include "tools/quibrig/gym_figure.h"
#include "tools/quibrig/gym_geometry.h"
#include "tools/quibrig/pieces.h"
#include "tools/quibrig/tail_curve.h"

namespace quibrig {

namespace {

// The bones of the house figure; the gym figure adds and moves some (gym_figure.cpp).
std::vector<BoneDef> HouseBones() {
    // Each row is name, parent and an absolute position in the art frame. A parent must come
    // before its children, because BuildRig looks up the parent's position as it goes. mat_trai
    // and mat_phai carry the irises.
    std::vector<BoneDef> b = {
        {"root", "", kOriginX, kOriginY}, {"body", "root", 400, 700},
        {"head", "body", 400, 430},       {"ear_l", "head", 262, 196},
        {"ear_r", "head", 538, 196},      {"mat_trai", "head", 330, 310},
        {"mat_phai", "head", 470, 310},   {"brow_l", "head", 315, 230},
        {"brow_r", "head", 485, 230},     {"mouth", "head", 400, 386},
        {"cheek_l", "head", 278, 384},    {"cheek_r", "head", 522, 384},
        {"halo", "head", 400, 62},        {"paw_fl", "root", 350, 742},
        {"paw_fr", "root", 450, 742},     {"paw_bl", "root", 284, 730},
        {"paw_br", "root", 516, 730}};
    // The tail is a chain: tail1 hangs from the root and each later bone from the one before, so
    // turning one carries the rest along. At least four joints are needed.
    const auto& j = TailJoints();
    b.push_back({"tail1", "root", j[0].x, j[0].y});
    for (int i = 1; i < 4; ++i)
        b.push_back({"tail" + std::to_string(i + 1), "tail" + std::to_string(i), j[i].x, j[i].y});
    // Comes after the tail because some spots hang from tail bones. The numbers follow the order
    // of DirtPlaces.
    int n = 1;
    for (const DirtPlace& d : DirtPlaces()) b.push_back({"dirt" + std::to_string(n++), d.bone, d.x, d.y});
    return b;
}

// How the fat figure moves bones sideways (shared frame).
double FatShift(const std::string& bone) {
    // The shifts are absolute, not added to the parent's, so a child that should move along needs
    // its own entry: dirt8 has the 96 of paw_br, and all four tail bones have 92.
    static const std::map<std::string, double> shift = {
        {"paw_fl", -30}, {"paw_fr", 30}, {"paw_bl", -96}, {"paw_br", 96}, {"tail1", 92},
        {"tail2", 92},   {"tail3", 92},  {"tail4", 92},   {"dirt4", -58}, {"dirt5", 60},
        {"dirt8", 96},   {"dirt7", -30}, {"dirt9", 92},   {"dirt10", 92}, {"arm_l", -kFatShoulder},
        {"arm_r", kFatShoulder}, {"forearm_l", -kFatShoulder}, {"forearm_r", kFatShoulder},
        {"hand_l", -kFatShoulder}, {"hand_r", kFatShoulder}};
    auto it = shift.find(bone);
    return it == shift.end() ? 0 : it->second;
}

std::vector<SlotDef> DirtSlots(std::initializer_list<int> ns) {
    std::vector<SlotDef> s;
    // A heavy spot shares the bone of its light one, so 19 hangs from dirt9 just as 9 does. The
    // setup attachment is empty, so the spot starts hidden.
    for (int n : ns)
        s.push_back({"turnon-d" + std::to_string(n), "dirt" + std::to_string(n <= 10 ? n : n - 10),
                     "", {"d" + std::to_string(n)}});
    return s;
}

// The house figure's slots, back to front.
std::vector<SlotDef> HouseSlots(bool dead) {
    std::vector<SlotDef> s;
    auto add = [&](std::vector<SlotDef> more) { s.insert(s.end(), more.begin(), more.end()); };
    // The order of these entries is the drawing order, so moving a line changes what covers what.
    // The tail is behind everything.
    s.push_back({"tail", "tail1", "tail", {"tail"}});
    // Each group of spots directly follows the part it lies on and precedes whatever should cover
    // it. The numbers are positions in DirtPlaces, plus 10 for the heavy versions.
    add(DirtSlots({9, 10, 19, 20}));
    add({{"paw_bl", "paw_bl", "paw_bl", {"paw_bl"}}, {"paw_br", "paw_br", "paw_br", {"paw_br"}}});
    add({{"body", "body", "body", {"body"}}, {"belly", "body", "belly", {"belly"}}});
    add(DirtSlots({4, 5, 6, 14, 15, 16}));
    add({{"plush", "body", "", {"plush"}}});
    // The prop moves with the right front paw but is drawn before it, so the paw appears in front
    // of what it holds.
    add({{"prop", "paw_fr", "", {"shake", "fat", "slim", "poison", "antidote", "chilli"}}});
    add({{"paw_fl", "paw_fl", "paw_fl", {"paw_fl"}}, {"paw_fr", "paw_fr", "paw_fr", {"paw_fr"}}});
    add(DirtSlots({7, 8, 17, 18}));
    // The ears come before the head, which hides their straight lower edges.
    add({{"ear_l", "ear_l", "ear_l", {"ear_l"}}, {"ear_r", "ear_r", "ear_r", {"ear_r"}}});
    add({{"head", "head", "head", {"head"}}});
    add(DirtSlots({1, 2, 3, 11, 12, 13}));
    add({{"cheek_l", "cheek_l", "blush", {"blush", "angry"}},
         {"cheek_r", "cheek_r", "blush", {"blush", "angry"}}});
    // The dead figure has no iris, lid or brow slots; BuildRig leaves out the iris and brow bones
    // as well, so the two must be kept in step.
    if (dead) {
        add({{"eye_l", "head", "eye_x", {"eye_x"}}, {"eye_r", "head", "eye_x", {"eye_x"}}});
    } else {
        add({{"eye_l", "head", "eye_white", {"eye_white", "eye_x"}},
             {"eye_r", "head", "eye_white", {"eye_white", "eye_x"}}});
        add({{"iris_l", "mat_trai", "iris", {"iris"}}, {"iris_r", "mat_phai", "iris", {"iris"}}});
        // The lids hang from the head and not from the iris bones, so they stay over the eye while
        // the gaze moves. They follow the irises in order to cover them.
        add({{"eyelid_l", "head", "", {"blink", "sleep", "sulk"}},
             {"eyelid_r", "head", "", {"blink", "sleep", "sulk"}}});
        add({{"brow_l", "brow_l", "", {"brow"}}, {"brow_r", "brow_r", "", {"brow"}}});
    }
    add({{"whisker_l", "head", "whisker", {"whisker"}}, {"whisker_r", "head", "whisker", {"whisker"}}});
    add({{"nose", "head", "nose", {"nose"}}});
    add({{"mouth", "mouth", dead ? "tongue" : "closed", {"closed", "open", "wide", "chew", "tongue"}}});
    if (dead) add({{"halo", "halo", "halo", {"halo"}}});
    return s;
}

// The art file behind attachment `att` of slot `slot` in this look.
std::string PieceFor(const std::string& slot, const std::string& att, const Look& look) {
    // The last letter, useful only for slots ending in _l or _r; the name must not be empty.
    const std::string side(1, slot.back());
    const std::string dt = look.dead ? "_dead" : "";
    const std::string ft = look.fat ? "_fat" : "";
    if (slot.rfind("turnon-", 0) == 0) return att;
    // The gym figure is asked first and may replace a house piece; an empty answer means the house
    // rules below apply.
    if (std::string g = GymPieceFor(slot, att, look); !g.empty()) return g;
    if (slot == "body" || slot == "belly") return slot + ft + dt;
    if (slot == "tail" || slot.rfind("paw", 0) == 0 || slot.rfind("ear", 0) == 0 || slot == "head" ||
        slot == "nose")
        return slot + dt;
    // Yields names such as cheek_angry_fat_r, matching HousePieces. No "_dead" is added, as the
    // cheeks are drawn only once.
    if (slot.rfind("cheek", 0) == 0) return "cheek_" + att + ft + "_" + side;
    // Must be tested before "eye", since "eyelid_l" also begins with those letters and would get a
    // wrong name.
    if (slot.rfind("eyelid", 0) == 0) return "eyelid_" + att + "_" + side;
    if (slot.rfind("eye", 0) == 0) return att + "_" + side;
    if (slot.rfind("iris", 0) == 0) return "iris_" + side;
    if (slot.rfind("brow", 0) == 0) return "brow_" + side;
    if (slot.rfind("whisker", 0) == 0) return "whisker_" + side;
    if (slot == "mouth") return "mouth_" + att;
    if (slot == "halo") return "halo";
    if (slot == "prop") return "prop_" + att;
    return slot;
}

// Skeleton units of a shared-frame point.
Point ToSkeleton(double x, double y) {
    // Moves the origin between the feet and turns y upwards: the head bone at (400, 430) becomes
    // (0, 340).
    return {x - kOriginX, kOriginY - y};
}

// The tail's mesh: the straight tail picture laid along the tail curve, each vertex shared
// between the bones around the nearest joint so the bend is smooth.
Json TailMesh(const std::string& path, const std::map<std::string, Point>& base) {
    // The number of segments. The triangles below reach vertex 53, so TailStations has to supply
    // 27 stations of two vertices each.
    const int stations = 26;
    const auto st = TailStations(stations);
    const auto joints = TailJointLengths();
    const double len = TailLength(), h = kTailHeight, blend = 16;
    Json uvs = Json::array(), verts = Json::array(), tris = Json::array();
    auto boneOf = [](int k) { return "tail" + std::to_string(k + 1); };
    // Eases from 0 to 1 with a flat slope at both ends, so the weights start and stop changing
    // without a kink.
    auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    for (const TailStation& s : st) {
        // The bones and weights at this length along the tail.
        int k = 0;
        while (k < 3 && s.s >= joints[k + 1]) ++k;
        // Within 16 of a joint two bones share the vertex. Both branches give half and half at the
        // joint itself, so the weights run on without a jump. At 8 past a joint, t is smooth(0.75)
        // = 0.84, leaving 0.16 to the bone before.
        std::vector<std::pair<int, double>> w;
        if (k > 0 && s.s - joints[k] < blend) {
            const double t = smooth((s.s - joints[k] + blend) / (2 * blend));
            w = {{k - 1, 1 - t}, {k, t}};
        } else if (k < 3 && joints[k + 1] - s.s < blend) {
            const double t = smooth((s.s - (joints[k + 1] - blend)) / (2 * blend));
            w = {{k, 1 - t}, {k + 1, t}};
        } else {
            w = {{k, 1}};
        }
        const Point n{s.dir.y, -s.dir.x};  // towards the picture's top edge
        // Edge 0 is the top of the picture and edge 1 the bottom; the same number serves as the
        // vertical texture coordinate below.
        for (int edge = 0; edge < 2; ++edge) {
            const double side = edge == 0 ? h / 2 : -h / 2;
            const Point p = ToSkeleton(s.at.x + n.x * side, s.at.y + n.y * side);
            Json v = Json::array();
            for (auto [bone, weight] : w) {
                if (weight < 1e-4) continue;
                // Measured from the unshifted bones, which match the art. The fat figure's shift
                // then comes from the bones and moves the whole tail. Each bone adds four values:
                // name, x, y, weight.
                const Point b = base.at(boneOf(bone));
                v.push_back(boneOf(bone));
                v.push_back(std::round((p.x - b.x) * 100) / 100);
                v.push_back(std::round((p.y - b.y) * 100) / 100);
                v.push_back(std::round(weight * 1000) / 1000);
            }
            verts.push_back(v);
            // The picture is straight, so the share of the tail's length is also the horizontal
            // place in it.
            uvs.push_back(std::round(s.s / len * 10000) / 10000);
            uvs.push_back(edge);
        }
    }
    // Two triangles fill the strip between neighbouring stations; the first strip gives 0, 2, 1
    // and 1, 2, 3.
    for (int i = 0; i < stations; ++i) {
        const int a = 2 * i;
        for (int t : {a, a + 2, a + 1, a + 1, a + 2, a + 3}) tris.push_back(t);
    }
    return {{"type", "mesh"}, {"path", path},  {"width", std::round(len)}, {"height", h},
            {"uvs", uvs},     {"triangles", tris}, {"vertices", verts}};
}

}  // namespace

// Settles the bones first, then fills the slots with art placed relative to them. A piece without
// a box is added to missing and its attachment left out, while the rest of the rig is still built.
Rig BuildRig(const Look& look, const Boxes& boxes, std::vector<std::string>& missing) {
    Rig rig;
    std::vector<BoneDef> bones = HouseBones();
    std::vector<SlotDef> slots = HouseSlots(look.dead);
    if (look.gymLevel >= 0) GymFigure(look, bones, slots);
    // Bone positions: the base frame carries the pieces; the look may shift bones sideways.
    std::map<std::string, Point> base, world;  // skeleton units
    // base holds where the art was drawn and world where the look puts the bone. Attachments use
    // base, bones use world, so a shifted bone takes its art along by the same amount.
    for (const BoneDef& b : bones) {
        if (look.dead && (b.name == "mat_trai" || b.name == "mat_phai" || b.name == "brow_l" ||
                          b.name == "brow_r"))
            continue;
        if (!look.dead && b.name == "halo") continue;
        const Point p = ToSkeleton(b.x, b.y);
        base[b.name] = p;
        const Point w{p.x + (look.fat ? FatShift(b.name) : 0), p.y};
        world[b.name] = w;
        Json jb = {{"name", b.name}};
        // Subtracts the parent's shifted position, so shifts are not counted twice: on the fat
        // figure dirt7 and paw_fl both move by -30 and dirt7 stays at (0, 0) from its paw. A
        // parent not yet placed makes at() throw.
        if (!b.parent.empty()) {
            jb["parent"] = b.parent;
            jb["x"] = std::round((w.x - world.at(b.parent).x) * 100) / 100;
            jb["y"] = std::round((w.y - world.at(b.parent).y) * 100) / 100;
        }
        rig.bones.push_back(jb);
        rig.boneNames.insert(b.name);
    }
    for (const SlotDef& s : slots) {
        // Drops slots whose bone this look left out.
        if (!rig.boneNames.count(s.bone)) continue;
        Json js = {{"name", s.name}, {"bone", s.bone}};
        if (!s.setup.empty()) js["attachment"] = s.setup;
        rig.slots.push_back(js);
        rig.slotNames.insert(s.name);
        Json atts = Json::object();
        for (const std::string& att : s.attachments) {
            const std::string piece = PieceFor(s.name, att, look);
            // Recorded before the box is looked up, so a missing piece still counts as an
            // attachment and as a piece the rig needs.
            rig.attachments[s.name].insert(att);
            rig.pieces.insert(piece);
            auto box = boxes.find(piece);
            if (box == boxes.end()) {
                missing.push_back(piece);
                continue;
            }
            const std::string path = "quib/" + piece + ".png";
            // The tail is bent by its mesh and takes nothing from the box, yet it still needs an
            // entry in boxes to get this far.
            if (s.name == "tail") {
                atts[att] = TailMesh(path, base);
                continue;
            }
            // The box gives a corner and a size, while the attachment is placed by its centre,
            // measured from the unshifted bone.
            const Box& b = box->second;
            const Point c = ToSkeleton(b.x + b.w / 2, b.y + b.h / 2);
            const Point bp = base.at(s.bone);
            atts[att] = {{"path", path},
                         {"x", std::round((c.x - bp.x) * 100) / 100},
                         {"y", std::round((c.y - bp.y) * 100) / 100},
                         {"width", b.w},
                         {"height", b.h}};
        }
        rig.skin[s.name] = atts;
    }
    return rig;
}

// Puts the finished rig, the events and the animations in one document. The rig is only read, so
// it must be complete before this call.
Json SkeletonJson(const Look& look, const Rig& rig, const std::map<std::string, Anim>& anims,
                  const std::set<std::string>& events) {
    Json doc;
    doc["skeleton"] = {{"name", look.name}, {"art", "quib"}, {"height", 720}};
    doc["bones"] = rig.bones;
    doc["slots"] = rig.slots;
    doc["skin"] = rig.skin;
    Json ev = Json::object();
    for (const std::string& e : events) ev[e] = Json::object();
    doc["events"] = ev;
    Json an = Json::object();
    // An animation identical to one written before it is written as {"same": that one}.
    std::map<std::string, std::string> firstByText;
    // The map runs in name order, so the earliest name with a given text is written in full and
    // later twins point to it. Only full entries are remembered, so "same" never leads to another
    // "same".
    for (const auto& [name, a] : anims) {
        Json one = a.ToJson(rig.boneNames, rig.slotNames, rig.attachments);
        // emplace keeps an existing entry, so for a repeat the iterator gives the name of the
        // first animation with that text. The text is taken before the object is moved away.
        auto [it, first] = firstByText.emplace(one.dump(), name);
        an[name] = first ? std::move(one) : Json{{"same", it->second}};
    }
    doc["animations"] = an;
    return doc;
}

}  // namespace quibrig
