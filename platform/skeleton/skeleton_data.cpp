// Reading skeleton JSON, and the curves of its keys.
#include "platform/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file_check.h"
#include "platform/log.h"

namespace platform {

namespace {

using nlohmann::json;

// x(s) or y(s) of a cubic Bezier from 0 to 1 with control values p1, p2.
float BezierAt(float s, float p1, float p2) {
    // These are the Bernstein terms with the end points fixed at 0 and 1, so the (1 - s)^3 term is
    // zero and drops out. With p1 = 0.42, p2 = 0.58 and s = 0.5 the sum is 0.1575 + 0.2175 + 0.125
    // = 0.5.
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

// Everything one parse needs: the label for messages and whether a fatal error was seen.
struct Reader {
    std::string label;

    // For problems the parse survives: the bad value or entry is replaced or skipped and reading
    // goes on. Fatal problems go to Log::Error instead and end with a null result.
    void Warn(const std::string& what) const { Log::Warning("Skeleton " + label + ": " + what); }

    // The number at `key`, or `def` when absent; a non-number is reported and gives `def`.
    float Num(const json& j, const char* key, float def) const {
        // find gives end() when `j` is not an object, so a stray number in a key list yields the
        // defaults here instead of an exception.
        auto it = j.find(key);
        // An explicit null counts as absent and is not reported.
        if (it == j.end() || it->is_null()) return def;
        if (!it->is_number()) {
            Warn(std::string("\"") + key + "\" is not a number; using " + std::to_string(def));
            return def;
        }
        return it->get<float>();
    }

    // The string at `key`, or `def` when absent or not a string (reported).
    std::string Str(const json& j, const char* key, const std::string& def = "") const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return def;
        if (!it->is_string()) {
            Warn(std::string("\"") + key + "\" is not a string");
            return def;
        }
        return it->get<std::string>();
    }

    // The colour "#RRGGBB[AA]" at `key`, or white.
    Color Col(const json& j, const char* key) const {
        std::string hex = Str(j, key);
        Color c;
        // An absent colour skips this branch and leaves `c` as constructed. After a failed parse
        // `c` is assigned again, so the result does not depend on what FromHex left in it.
        if (!hex.empty() && !Color::FromHex(hex, &c)) {
            Warn("bad colour \"" + hex + "\"; using white");
            c = Color::White();
        }
        return c;
    }

    // The key's curve: "linear", "stepped", a named Bezier or [cx1, cy1, cx2, cy2].
    Curve ReadCurve(const json& key) const {
        // The curve as constructed stands for linear: an absent or null "curve", the name "linear"
        // and an unknown curve all return it untouched.
        Curve c;
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) return c;
        // The x controls are clamped to 0..1 because Curve::Apply bisects on x and needs it to
        // rise steadily with s. The y controls stay free so that a curve can overshoot, as
        // "backOut" does with 1.56.
        auto bezier = [&](float a, float b, float d, float e) {
            c.type = Curve::Type::Bezier;
            c.cx1 = std::clamp(a, 0.f, 1.f);
            c.cy1 = b;
            c.cx2 = std::clamp(d, 0.f, 1.f);
            c.cy2 = e;
        };
        // An array of another length, or one holding a non-number, does not match here and falls
        // through to the unknown curve warning below.
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   (*it)[3].get<float>());
            return c;
        }
        // A value that is not a text becomes an empty name, which matches no branch and ends in
        // the warning; dump() then shows the value as it was written.
        const std::string name = it->is_string() ? it->get<std::string>() : "";
        if (name == "linear") return c;
        if (name == "stepped")
            c.type = Curve::Type::Stepped;
        else if (name == "easeIn")
            bezier(0.42f, 0, 1, 1);
        else if (name == "easeOut")
            bezier(0, 0, 0.58f, 1);
        else if (name == "easeInOut")
            bezier(0.42f, 0, 0.58f, 1);
        else if (name == "backOut")
            bezier(0.34f, 1.56f, 0.64f, 1);
        else if (name == "backIn")
            bezier(0.36f, 0, 0.66f, -0.56f);
        else
            Warn("unknown curve " + it->dump() + "; using linear");
        return c;
    }
};

// Sorts keys by time (authoring order need not be sorted).
template <class K>
void SortKeys(std::vector<K>& keys) {
    // The sort is stable, so keys sharing one time keep their order from the file. That order
    // decides which of two events at the same time comes first.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const K& a, const K& b) { return a.time < b.time; });
}

// Reads the bones; false on a fatal error (duplicate name, unknown or later parent).
bool ReadBones(const Reader& r, const json& doc, SkeletonData& d) {
    auto bones = doc.find("bones");
    // A skeleton needs at least one bone, so an empty list is as fatal as a missing one.
    if (bones == doc.end() || !bones->is_array() || bones->empty()) {
        Log::Error("Skeleton " + r.label + " has no bones");
        return false;
    }
    for (const json& b : *bones) {
        if (!b.is_object()) {
            Log::Error("Skeleton " + r.label + ": a bone is not an object");
            return false;
        }
        BoneData bd;
        bd.name = r.Str(b, "name");
        // FindBone sees just the bones read so far, which is enough to catch a second use of a
        // name. Names must be unique because slots, meshes and timelines find their bones by name.
        if (bd.name.empty() || d.FindBone(bd.name) >= 0) {
            Log::Error("Skeleton " + r.label + ": bone without a name or named twice: \"" +
                       bd.name + "\"");
            return false;
        }
        const std::string parent = r.Str(b, "parent");
        if (!parent.empty()) {
            // Since the lookup covers earlier bones alone, a parent's index is lower than its
            // child's. With "root" then "hip" (parent "root"), hip gets parent 0; with "hip"
            // listed first the lookup gives -1 and the load fails. This also rules out cycles.
            bd.parent = d.FindBone(parent);
            if (bd.parent < 0) {
                Log::Error("Skeleton " + r.label + ": bone \"" + bd.name +
                           "\" names unknown parent \"" + parent + "\" (parents must come first)");
                return false;
            }
        } else if (!d.bones.empty()) {
            // Reached when a bone without a parent follows another bone. The first bone may omit
            // its parent and then keeps BoneData's default.
            Log::Error("Skeleton " + r.label + ": bone \"" + bd.name +
                       "\" has no parent; only the first bone may be a root");
            return false;
        }
        bd.x = r.Num(b, "x", 0);
        bd.y = r.Num(b, "y", 0);
        bd.rotation = r.Num(b, "rotation", 0);
        bd.scaleX = r.Num(b, "scaleX", 1);
        bd.scaleY = r.Num(b, "scaleY", 1);
        d.bones.push_back(bd);
    }
    return true;
}

// Reads the slots; a slot on an unknown bone is reported and skipped.
void ReadSlots(const Reader& r, const json& doc, SkeletonData& d) {
    auto slots = doc.find("slots");
    // Slots are optional, so a file without them passes silently.
    if (slots == doc.end()) return;
    if (!slots->is_array()) {
        r.Warn("\"slots\" is not a list");
        return;
    }
    for (const json& s : *slots) {
        if (!s.is_object()) continue;
        SlotData sd;
        sd.name = r.Str(s, "name");
        const std::string bone = r.Str(s, "bone");
        sd.bone = d.FindBone(bone);
        // A skipped slot takes no index: slot indices are positions in d.slots, not in the file.
        // If the second of three slots is skipped, the third gets index 1.
        if (sd.name.empty() || sd.bone < 0 || d.FindSlot(sd.name) >= 0) {
            r.Warn("slot \"" + sd.name + "\" skipped (no name, named twice, or unknown bone \"" +
                   bone + "\")");
            continue;
        }
        // The attachment name cannot be checked yet, because the skin is read after the slots;
        // ReadSkin does it at its end.
        sd.attachment = r.Str(s, "attachment");
        sd.color = r.Col(s, "color");
        d.slots.push_back(sd);
    }
}

// Reads a mesh attachment's vertices, picture coordinates and triangles into `ra`; false
// (reported) when they do not fit together.
bool ReadMesh(const Reader& r, const json& a, const SkeletonData& d, RegionAttachment& ra) {
    auto uvs = a.find("uvs"), tris = a.find("triangles"), verts = a.find("vertices");
    // The end() tests must stay ahead of the others, since an iterator at the end may not be
    // dereferenced. Four vertices need exactly eight uvs, and six triangle entries make two
    // triangles. An empty triangle list is accepted.
    if (uvs == a.end() || tris == a.end() || verts == a.end() || !uvs->is_array() ||
        !tris->is_array() || !verts->is_array() || verts->empty() ||
        uvs->size() != 2 * verts->size() || tris->size() % 3 != 0) {
        r.Warn("mesh \"" + ra.name + "\" needs \"vertices\", two \"uvs\" a vertex and whole triangles");
        return false;
    }
    for (size_t i = 0; i < verts->size(); ++i) {
        const json& v = (*verts)[i];
        const json& u0 = (*uvs)[2 * i];
        const json& v0 = (*uvs)[2 * i + 1];
        // A vertex is a flat list of groups of four, one group for each bone that pulls on it, so
        // a vertex shared by two bones has eight entries. Its picture coordinates sit at 2 * i and
        // 2 * i + 1 in "uvs"; vertex 3 uses entries 6 and 7.
        if (!v.is_array() || v.empty() || v.size() % 4 != 0 || !u0.is_number() || !v0.is_number()) {
            r.Warn("mesh \"" + ra.name + "\": vertex " + std::to_string(i) +
                   " is not a list of (bone, x, y, weight)");
            return false;
        }
        MeshVertex mv;
        mv.u = u0.get<float>();
        mv.v = v0.get<float>();
        for (size_t k = 0; k < v.size(); k += 4) {
            // Bones are given by name and stored by index. A number in this place becomes -1 and
            // is refused like an unknown name.
            const int bone = v[k].is_string() ? d.FindBone(v[k].get<std::string>()) : -1;
            if (bone < 0 || !v[k + 1].is_number() || !v[k + 2].is_number() ||
                !v[k + 3].is_number()) {
                r.Warn("mesh \"" + ra.name + "\": vertex " + std::to_string(i) +
                       " names an unknown bone or a non-number");
                return false;
            }
            mv.weights.push_back(
                {bone, v[k + 1].get<float>(), v[k + 2].get<float>(), v[k + 3].get<float>()});
        }
        ra.mesh.push_back(std::move(mv));
    }
    for (const json& t : *tris) {
        // Checked after the vertices are read, because the valid range depends on their count:
        // four vertices allow 0 to 3. The integer test comes first so that get<int>() is never
        // called on a text or an object, which would throw.
        if (!t.is_number_integer() || t.get<int>() < 0 ||
            t.get<int>() >= static_cast<int>(ra.mesh.size())) {
            r.Warn("mesh \"" + ra.name + "\": a triangle names a vertex it lacks");
            ra.mesh.clear();
            ra.triangles.clear();
            return false;
        }
        ra.triangles.push_back(t.get<int>());
    }
    return true;
}

// Reads the default skin: {slot: {attachment: {...}}}.
void ReadSkin(const Reader& r, const json& doc, SkeletonData& d) {
    auto skin = doc.find("skin");
    if (skin == doc.end()) return;
    if (!skin->is_object()) {
        r.Warn("\"skin\" is not an object");
        return;
    }
    for (auto& [slotName, atts] : skin->items()) {
        // The skin is keyed by slot index, so ReadSlots must have run. A slot that was skipped
        // there makes its skin entry unknown here too.
        const int slot = d.FindSlot(slotName);
        if (slot < 0 || !atts.is_object()) {
            r.Warn("skin entry for unknown slot \"" + slotName + "\" skipped");
            continue;
        }
        for (auto& [attName, a] : atts.items()) {
            if (!a.is_object()) continue;
            RegionAttachment ra;
            ra.name = attName;
            // Without a "path" the picture is named after the attachment: "arm" gives "arm.png".
            ra.path = r.Str(a, "path", attName + ".png");
            ra.x = r.Num(a, "x", 0);
            ra.y = r.Num(a, "y", 0);
            ra.rotation = r.Num(a, "rotation", 0);
            ra.scaleX = r.Num(a, "scaleX", 1);
            ra.scaleY = r.Num(a, "scaleY", 1);
            ra.width = r.Num(a, "width", 0);
            ra.height = r.Num(a, "height", 0);
            ra.color = r.Col(a, "color");
            const std::string type = r.Str(a, "type", "region");
            if (type == "mesh") {
                // A mesh that fails is left out, partly filled `ra` included, and the other
                // attachments of the slot are still read.
                if (!ReadMesh(r, a, d, ra)) continue;
            } else if (type != "region") {
                r.Warn("attachment \"" + attName + "\" has unknown type \"" + type + "\"; skipped");
                continue;
            }
            // The slot index is part of the key, so two slots can each have an attachment of the
            // same name with different pictures or placement.
            d.skin[{slot, attName}] = ra;
        }
    }
    // Needs both the slots and the finished skin, hence its place after the loop. A missing
    // attachment is reported, but the slot and its attachment name are kept.
    for (const SlotData& s : d.slots)
        if (!s.attachment.empty() && !d.FindAttachment(d.FindSlot(s.name), s.attachment))
            r.Warn("slot \"" + s.name + "\" starts with attachment \"" + s.attachment +
                   "\", which the skin lacks");
}

// Reads the event table: {name: {"int":..,"float":..,"string":..}}.
void ReadEvents(const Reader& r, const json& doc, SkeletonData& d) {
    auto events = doc.find("events");
    if (events == doc.end() || !events->is_object()) return;
    for (auto& [name, e] : events->items()) {
        EventData ed;
        ed.name = name;
        // An entry that is not an object still defines the event, with EventData's default values.
        if (e.is_object()) {
            // The number passes through Num as a float and the cast drops any fraction, so 2.7
            // becomes 2.
            ed.intValue = static_cast<int>(r.Num(e, "int", 0));
            ed.floatValue = r.Num(e, "float", 0);
            ed.stringValue = r.Str(e, "string");
        }
        d.events[name] = ed;
    }
}

// Reads one animation's bone timelines.
void ReadBoneTimelines(const Reader& r, const json& a, const SkeletonData& d, Animation& anim) {
    auto bones = a.find("bones");
    if (bones == a.end() || !bones->is_object()) return;
    for (auto& [boneName, tl] : bones->items()) {
        BoneTimeline bt;
        bt.bone = d.FindBone(boneName);
        // One bad timeline is dropped and the rest of the animation is kept, unlike a bad bone in
        // ReadBones, which fails the whole file.
        if (bt.bone < 0 || !tl.is_object()) {
            r.Warn("animation \"" + anim.name + "\" keys unknown bone \"" + boneName +
                   "\"; skipped");
            continue;
        }
        // A channel that is absent or not a list stays empty. Within a key, missing angles and
        // offsets default to 0 but missing scales to 1, so a scale key giving just "x" leaves y at
        // 1.
        if (auto it = tl.find("rotate"); it != tl.end() && it->is_array())
            for (const json& k : *it)
                bt.rotate.push_back({r.Num(k, "time", 0), r.Num(k, "angle", 0), r.ReadCurve(k)});
        if (auto it = tl.find("translate"); it != tl.end() && it->is_array())
            for (const json& k : *it)
                bt.translate.push_back(
                    {r.Num(k, "time", 0), r.Num(k, "x", 0), r.Num(k, "y", 0), r.ReadCurve(k)});
        if (auto it = tl.find("scale"); it != tl.end() && it->is_array())
            for (const json& k : *it)
                bt.scale.push_back(
                    {r.Num(k, "time", 0), r.Num(k, "x", 1), r.Num(k, "y", 1), r.ReadCurve(k)});
        SortKeys(bt.rotate);
        SortKeys(bt.translate);
        SortKeys(bt.scale);
        anim.bones.push_back(std::move(bt));
    }
}

// Reads one animation's slot timelines.
void ReadSlotTimelines(const Reader& r, const json& a, const SkeletonData& d, Animation& anim) {
    auto slots = a.find("slots");
    if (slots == a.end() || !slots->is_object()) return;
    for (auto& [slotName, tl] : slots->items()) {
        SlotTimeline st;
        st.slot = d.FindSlot(slotName);
        if (st.slot < 0 || !tl.is_object()) {
            r.Warn("animation \"" + anim.name + "\" keys unknown slot \"" + slotName +
                   "\"; skipped");
            continue;
        }
        // Attachment keys carry no curve, since one picture name cannot be blended into another. A
        // key without a "name" is kept with an empty one.
        if (auto it = tl.find("attachment"); it != tl.end() && it->is_array())
            for (const json& k : *it)
                st.attachment.push_back({r.Num(k, "time", 0), r.Str(k, "name")});
        if (auto it = tl.find("color"); it != tl.end() && it->is_array())
            for (const json& k : *it)
                st.color.push_back({r.Num(k, "time", 0), r.Col(k, "color"), r.ReadCurve(k)});
        SortKeys(st.attachment);
        SortKeys(st.color);
        anim.slots.push_back(std::move(st));
    }
}

// Reads one animation's event keys; values default to the event table's.
void ReadEventKeys(const Reader& r, const json& a, const SkeletonData& d, Animation& anim) {
    auto events = a.find("events");
    if (events == a.end() || !events->is_array()) return;
    for (const json& k : *events) {
        SkeletonEvent e;
        e.time = r.Num(k, "time", 0);
        e.data.name = r.Str(k, "name");
        if (e.data.name.empty()) {
            r.Warn("animation \"" + anim.name + "\" has an event key without a name; skipped");
            continue;
        }
        // The whole table entry is copied first, then the key's own fields override it. If the
        // table gives "step" int 3 and float 0.5, a key with just "int": 7 ends up with 7 and 0.5.
        // An event the table lacks is still accepted, starting from EventData's defaults.
        if (auto it = d.events.find(e.data.name); it != d.events.end()) e.data = it->second;
        e.data.intValue = static_cast<int>(r.Num(k, "int", static_cast<float>(e.data.intValue)));
        e.data.floatValue = r.Num(k, "float", e.data.floatValue);
        e.data.stringValue = r.Str(k, "string", e.data.stringValue);
        anim.events.push_back(e);
    }
    SortKeys(anim.events);
}

// The time of the last key of any timeline in `anim`.
float LastKeyTime(const Animation& anim) {
    // Starting from 0 means an animation without keys gives 0, and negative key times cannot pull
    // the result below it.
    float t = 0;
    for (const auto& b : anim.bones) {
        for (const auto& k : b.rotate) t = std::max(t, k.time);
        for (const auto& k : b.translate) t = std::max(t, k.time);
        for (const auto& k : b.scale) t = std::max(t, k.time);
    }
    for (const auto& s : anim.slots) {
        for (const auto& k : s.attachment) t = std::max(t, k.time);
        for (const auto& k : s.color) t = std::max(t, k.time);
    }
    for (const auto& e : anim.events) t = std::max(t, e.time);
    return t;
}

// Works in two passes so that a "same" entry can name an animation listed anywhere in the object:
// the first pass reads those with their own keys, the second makes the copies. An entry that
// cannot be used is reported and left out without failing the file.
void ReadAnimations(const Reader& r, const json& doc, SkeletonData& d) {
    auto anims = doc.find("animations");
    if (anims == doc.end() || !anims->is_object()) return;
    for (auto& [name, a] : anims->items()) {
        if (!a.is_object()) {
            r.Warn("animation \"" + name + "\" is not an object; skipped");
            continue;
        }
        // The presence of "same" is enough to skip the entry here, so timelines or a duration
        // written beside it are ignored.
        if (a.contains("same")) continue;  // a copy of another animation: below
        Animation anim;
        anim.name = name;
        ReadBoneTimelines(r, a, d, anim);
        ReadSlotTimelines(r, a, d, anim);
        ReadEventKeys(r, a, d, anim);
        // A "duration" can lengthen an animation but not cut its keys off. With the last key at
        // 1.5, a duration of 2 gives 2, while 1 or none gives 1.5.
        anim.duration = std::max(r.Num(a, "duration", 0), LastKeyTime(anim));
        d.animations[name] = std::move(anim);
    }
    // {"same": "idle"}: the same motion as another animation of this file, under its own name.
    for (auto& [name, a] : anims->items()) {
        // contains() must come first: operator[] on a const json object requires the key to exist.
        if (!a.is_object() || !a.contains("same")) continue;
        const json& same = a["same"];
        // The lookup covers what is in d.animations by now: the first pass's animations and the
        // copies already made in this one. An entry that names itself is not found and is skipped.
        auto it = same.is_string() ? d.animations.find(same.get<std::string>())
                                   : d.animations.end();
        if (it == d.animations.end()) {
            r.Warn("animation \"" + name + "\" is the same as an animation the file lacks; skipped");
            continue;
        }
        // A full copy, with timelines, events and duration, so the two animations share nothing
        // afterwards.
        Animation copy = it->second;
        copy.name = name;
        d.animations[name] = std::move(copy);
    }
}

}  // namespace

// Turns the linear progress `t` between two keys into the blend to use. `t` is clamped first, so
// times outside the pair act like its nearer end.
float Curve::Apply(float t) const {
    t = std::clamp(t, 0.f, 1.f);
    switch (type) {
        case Type::Linear:
            return t;
        case Type::Stepped:
            // Holds the earlier key's value until the next key is reached: 0.99 gives 0, and 1
            // gives 1.
            return t >= 1 ? 1.f : 0.f;
        case Type::Bezier:
            break;
    }
    // x(s) is monotonic for control x in 0..1: bisect for s with x(s) = t, then return y(s).
    float lo = 0, hi = 1, s = t;
    // Thirty halvings narrow s to about one part in a billion, as fine as a float can use here.
    // For "easeIn" at t = 0.5, s = 0.5 gives x = 0.6575, so hi drops to 0.5; s = 0.25 gives about
    // 0.333, so lo rises to 0.25. It settles near s = 0.374, and the result is about 0.32.
    for (int i = 0; i < 30; ++i) {
        s = (lo + hi) / 2;
        if (BezierAt(s, cx1, cx2) < t)
            lo = s;
        else
            hi = s;
    }
    // The result can leave 0..1 because the y controls are not clamped: "backOut" at t = 0.49
    // returns about 1.08, past the target, before it comes back to 1.
    return BezierAt(s, cy1, cy2);
}

// Reads the file into memory and hands it to Parse, with the path as the label for messages. Both
// report a failure in the log and return null.
std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kSkeletonCap, &text);
    // An empty file is refused here even if the read itself went well, so the log says it is empty
    // instead of calling it malformed JSON.
    if (!file.ok || file.empty) {
        Log::Error("Cannot read skeleton file " + path + ": it " +
                   (file.absent  ? "is missing"
                    : file.empty ? "is empty"
                                 : file.why));
        return nullptr;
    }
    return Parse(text, path);
}

// Builds the data from JSON text. The result is either complete enough to use or null: a bone
// error or an exception discards the whole object, while lesser faults are logged and skipped.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text,
                                                  const std::string& label) {
    // The last argument turns parse exceptions off; a syntax error then gives a discarded value,
    // which the next line tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Malformed skeleton JSON in " + label);
        return nullptr;
    }
    Reader r{label};
    auto d = std::make_shared<SkeletonData>();
    d->source = label;
    if (auto sk = doc.find("skeleton"); sk != doc.end() && sk->is_object())
        d->name = r.Str(*sk, "name");
    try {
        // The order matters, as each step looks up names from earlier ones: slots need bones, the
        // skin needs slots and bones, and animations need bones, slots and the event table for
        // their keys' default values.
        if (!ReadBones(r, doc, *d)) return nullptr;
        ReadSlots(r, doc, *d);
        ReadSkin(r, doc, *d);
        ReadEvents(r, doc, *d);
        ReadAnimations(r, doc, *d);
    } catch (const std::exception& e) {
        // Catches what the readers do not test for themselves, such as a json type error, so that
        // a caller gets null and no exception from them.
        Log::Error("Malformed skeleton JSON in " + label + ": " + e.what());
        return nullptr;
    }
    return d;
}

// Returns the bone's position in `bones`, or -1. It is also called while ReadBones is still
// filling the list, and then finds just the bones added so far.
int SkeletonData::FindBone(const std::string& bone) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) return static_cast<int>(i);
    return -1;
}

// As FindBone, for slots; ReadSlots relies on it to refuse a second slot of the same name.
int SkeletonData::FindSlot(const std::string& slot) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slot) return static_cast<int>(i);
    return -1;
}

// The pointer leads into this object's own table, so whoever keeps it must keep the SkeletonData
// alive too.
const Animation* SkeletonData::FindAnimation(const std::string& animation) const {
    auto it = animations.find(animation);
    return it == animations.end() ? nullptr : &it->second;
}

// A slot of -1, as FindSlot gives for an unknown name, simply finds nothing, because ReadSkin
// stores no entry under a negative index. The pointer belongs to this object, as with
// FindAnimation.
const RegionAttachment* SkeletonData::FindAttachment(int slot,
                                                     const std::string& attachment) const {
    auto it = skin.find({slot, attachment});
    return it == skin.end() ? nullptr : &it->second;
}

}  // namespace platform
