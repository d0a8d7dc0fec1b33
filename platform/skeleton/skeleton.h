// A skeleton's pose: bones with local values and derived world transforms, and slots with
// their current attachment and colour. World space here is the skeleton's own space (its
// root's parent), in skeleton units, y up; the component that shows it maps that further.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/skeleton/skeleton_data.h"

namespace platform {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // The local pose (animations write these).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // The world transform: world = [a b; c d] * local + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    // A point of this bone's space in skeleton space.
    Vector2 LocalToWorld(Vector2 p) const {
        return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY};
    }
    // A point of skeleton space in this bone's space.
    Vector2 WorldToLocal(Vector2 p) const;
    // The bone's world rotation in degrees.
    float WorldRotation() const;
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    int bone = 0;
    const RegionAttachment* attachment = nullptr;  // null when the slot shows nothing
    Color color;
    void SetToSetupPose(const SkeletonData& skeleton, int index);
};

// A scene transform that drives a bone's local position (and optionally rotation).
struct BoneOverride {
    int bone = -1;
    const Transform* source = nullptr;
    std::weak_ptr<void> sourceAlive;  // the source object's life token
    float unitsToSkeleton = 1;        // skeleton units per unit of the source's local position
    bool rotation = false;
};

class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::shared_ptr<const SkeletonData> dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // Mirrors the whole skeleton.
    bool flipX = false, flipY = false;
    // Scales the whole skeleton (the root's parent).
    float scale = 1;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Recomputes every bone's world transform from the local pose; overrides apply first.
    void UpdateWorldTransform();

    // The bone / slot with this name, or null.
    Bone* FindBone(const std::string& name);
    const Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name);
    // The bone's origin in skeleton space as of the last UpdateWorldTransform; an unknown
    // bone is reported and gives (0, 0).
    Vector2 BoneWorldPosition(const std::string& name) const;

    // Shows the default skin's attachment `attachment` in slot `slot`; an empty name clears it.
    // False (with an error line naming them) for an unknown slot or attachment.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    // Clears slot `slot`; false (with an error line) for an unknown slot.
    bool ClearAttachment(const std::string& slot) { return SetAttachment(slot, ""); }

    // Drives bone `bone` from `source`'s local position (times unitsToSkeleton), replacing the
    // animated value at every UpdateWorldTransform. False (with an error line) for an unknown bone.
    bool OverrideBone(const std::string& bone, const Transform* source, float unitsToSkeleton = 1,
                      bool rotation = false);
    void ClearOverride(const std::string& bone);
    void ClearOverrides() { overrides_.clear(); }
    // While false, overrides are kept but not applied.
    bool overridesEnabled = true;

  private:
    void ApplyOverrides();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<BoneOverride> overrides_;
};

}  // namespace platform
