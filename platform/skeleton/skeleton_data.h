// Skeleton data: the setup pose, the default skin and the animations of one skeleton, loaded
// from JSON. Positions are in skeleton units (the art's canvas units, y up); angles in degrees,
// counter-clockwise. Read-only once loaded; many Skeleton poses may share one data set.
//
// The file:
//   { "skeleton": {"name": "quib", "art": "quib"},
//     "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 120,
//                "rotation": 0, "scaleX": 1, "scaleY": 1}, ...],
//     "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": "#FFFFFFFF"}, ...],
//     "skin":  {"body": {"body": {"path": "quib/body.png", "x": 0, "y": 10, "rotation": 0,
//                                 "scaleX": 1, "scaleY": 1, "width": 300, "height": 260}},
//               "tail": {"tail": {"type": "mesh", "path": "quib/tail.png",
//                                 "width": 330, "height": 60, "uvs": [0, 0, 1, 0, ...],
//                                 "triangles": [0, 1, 2, ...],
//                                 "vertices": [["tail1", 10, 4, 0.7, "tail2", -60, 4, 0.3], ...]}}},
//     "events": {"drink": {"int": 0, "float": 0, "string": ""}},
//     "animations": {"idle": {
//         "bones": {"body": {"rotate": [{"time": 0, "angle": 0, "curve": "easeInOut"}],
//                            "translate": [{"time": 0, "x": 0, "y": 0}],
//                            "scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.3, 0, 0.7, 1]}]}},
//         "slots": {"eyelids": {"attachment": [{"time": 0, "name": null}],
//                               "color": [{"time": 0, "color": "#FFFFFFFF"}]}},
//         "events": [{"time": 0.5, "name": "drink", "int": 1, "float": 0.5, "string": "x"}],
//         "duration": 2.4},
//       "red-idle": {"same": "idle"}}}
// An animation {"same": NAME} is a copy of the file's animation NAME under its own name.
// Slots draw in the order they are listed. A curve is "linear" (the default), "stepped", a
// cubic Bezier [cx1, cy1, cx2, cy2] from (0,0) to (1,1), or one of the named Beziers
// "easeIn", "easeOut", "easeInOut", "backOut" (overshoots), "backIn" (anticipates).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace platform {

// How a key eases into the next one.
struct Curve {
    enum class Type { Linear, Stepped, Bezier };
    Type type = Type::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The eased fraction for the fraction `t` (0..1) of the way between two keys.
    float Apply(float t) const;
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // the setup attachment; empty for none
    Color color;
};

// One bone's share of a mesh vertex: a point in that bone's space and its weight.
struct MeshWeight {
    int bone = 0;
    float x = 0, y = 0, weight = 1;
};
struct MeshVertex {
    float u = 0, v = 0;  // picture coordinates, 0..1, v down
    std::vector<MeshWeight> weights;
};

// A textured rectangle placed in its bone's space, or (with `mesh`) a picture bent over bones.
struct RegionAttachment {
    std::string name;
    std::string path;  // PNG relative to the assets' art folder, for example "quib/head.png"
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color color;
    // A weighted mesh instead of the rectangle when not empty; `triangles` index it.
    std::vector<MeshVertex> mesh;
    std::vector<int> triangles;
    bool IsMesh() const { return !mesh.empty(); }
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One event as it fires: its data with this key's values, at `time` seconds into the animation.
struct SkeletonEvent {
    EventData data;
    float time = 0;
};

struct RotateKey {
    float time = 0, angle = 0;
    Curve curve;
};
struct Vector2Key {
    float time = 0, x = 0, y = 0;
    Curve curve;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty clears the slot
};
struct ColorKey {
    float time = 0;
    Color color;
    Curve curve;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<Vector2Key> translate, scale;
};
struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct Animation {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<SkeletonEvent> events;  // sorted by time
};

class SkeletonData {
  public:
    std::string name;
    std::string source;           // the file or label it was read from, for messages
    std::vector<BoneData> bones;  // parents come before their children
    std::vector<SlotData> slots;  // in draw order
    std::map<std::string, EventData> events;
    std::map<std::string, Animation> animations;

    // Reads a skeleton file; null (with an error line naming the file) when it is missing or bad.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    // Reads skeleton JSON text; `label` names it in messages. Null (with an error line) when bad.
    static std::shared_ptr<SkeletonData> Parse(const std::string& text, const std::string& label);

    // Index of the bone / slot with this name, or -1.
    int FindBone(const std::string& bone) const;
    int FindSlot(const std::string& slot) const;
    const Animation* FindAnimation(const std::string& animation) const;
    // The default skin's attachment `attachment` for slot index `slot`, or null.
    const RegionAttachment* FindAttachment(int slot, const std::string& attachment) const;
    // The default skin: every attachment, keyed by (slot index, attachment name).
    std::map<std::pair<int, std::string>, RegionAttachment> skin;
};

}  // namespace platform
