// Skeleton poses: setup pose, world transforms, attachments and bone overrides.
#include "platform/skeleton/skeleton.h"

#include <cmath>

#include "platform/log.h"

namespace platform {

Vector2 Bone::WorldToLocal(Vector2 p) const {
    // Inverts the 2x2 matrix after removing the origin. With a = d = 2, b = c = 0 and origin (10,
    // 0), the point (14, 6) gives (2, 3). A bone scaled to nothing on an axis has no inverse, so
    // it gives (0, 0) instead of dividing by zero.
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0};
    const float px = p.x - worldX, py = p.y - worldY;
    return {(d * px - b * py) / det, (a * py - c * px) / det};
}

float Bone::WorldRotation() const {
    // Measures the direction of the bone's x axis, from -180 to 180. Mirroring counts: an
    // unrotated root of positive scale under flipX reads 180.
    return std::atan2(c, a) * kRad2Deg;
}

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

void Slot::SetToSetupPose(const SkeletonData& skeleton, int index) {
    color = data->color;
    attachment =
        data->attachment.empty() ? nullptr : skeleton.FindAttachment(index, data->attachment);
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // An empty data set stands in for null, so data() can dereference data_ unchecked and the
    // skeleton simply has no bones or slots.
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Bones and slots keep raw pointers into the shared data, which data_ keeps alive. The
        // setup pose below reads through them, so they must be set first.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].bone = data_->slots[i].bone;
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].SetToSetupPose(*data_, static_cast<int>(i));
}

void Skeleton::ApplyOverrides() {
    if (!overridesEnabled) return;
    for (const BoneOverride& o : overrides_) {
        // When the source object is gone the bone is skipped and keeps the local values it has at
        // that moment; the override stays in the list.
        if (!o.source || o.sourceAlive.expired()) continue;
        Bone& b = bones_[o.bone];
        b.x = o.source->localPosition.x * o.unitsToSkeleton;
        b.y = o.source->localPosition.y * o.unitsToSkeleton;
        if (o.rotation) {
            float z = o.source->localEulerAngles().z;
            // Brings angles above 180 into the signed form: 270 becomes -90. The result replaces
            // the bone's rotation and is not added to it.
            b.rotation = z > 180 ? z - 360 : z;
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    // Overrides write local values, so they must come before the matrices are built from those
    // values.
    ApplyOverrides();
    // The root's parent: the skeleton's scale and mirroring.
    const float sx = scale * (flipX ? -1.f : 1.f), sy = scale * (flipY ? -1.f : 1.f);
    // One forward pass suffices only if each parent stands before its children in bones_;
    // otherwise a child would read its parent's transform from the previous update.
    for (Bone& bone : bones_) {
        const float r = bone.rotation * kDeg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        // The local matrix rotates after scaling: at 90 degrees with scaleX 2 and scaleY 1 it is
        // about [0 -1; 2 0], so the x axis points up with length 2.
        const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
        const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.parent < 0) {
            bone.a = sx * la;
            bone.b = sx * lb;
            bone.c = sy * lc;
            bone.d = sy * ld;
            bone.worldX = sx * bone.x;
            bone.worldY = sy * bone.y;
            continue;
        }
        const Bone& p = bones_[bone.parent];
        // Multiplies the parent's matrix by the local one, so the parent's rotation, scale and
        // mirroring, including the skeleton's own from the root, carry down. The origin is the
        // local position taken through the parent's full transform.
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBone(name);
    // The pointer leads into bones_, so it must not outlive the skeleton or a resize of that
    // vector.
    return i < 0 ? nullptr : &bones_[i];
}

const Bone* Skeleton::FindBone(const std::string& name) const {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

Vector2 Skeleton::BoneWorldPosition(const std::string& name) const {
    const Bone* b = FindBone(name);
    if (!b) {
        Log::Error("Skeleton " + data_->source + " has no bone \"" + name + "\"");
        return {0, 0};
    }
    return {b->worldX, b->worldY};
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
    const int index = data_->FindSlot(slot);
    if (index < 0) {
        Log::Error("Skeleton " + data_->source + " has no slot \"" + slot + "\"");
        return false;
    }
    // Checked after the slot lookup, so clearing an unknown slot is still reported. The failing
    // paths leave the slot's current attachment as it was.
    if (attachment.empty()) {
        slots_[index].attachment = nullptr;
        return true;
    }
    const RegionAttachment* a = data_->FindAttachment(index, attachment);
    if (!a) {
        Log::Error("Skeleton " + data_->source + " has no attachment \"" + attachment +
                   "\" for slot \"" + slot + "\"");
        return false;
    }
    slots_[index].attachment = a;
    return true;
}

bool Skeleton::OverrideBone(const std::string& bone, const Transform* source, float unitsToSkeleton,
                            bool rotation) {
    const int index = data_->FindBone(bone);
    if (index < 0) {
        Log::Error("Skeleton " + data_->source + " has no bone \"" + bone + "\" to override");
        return false;
    }
    // Keeps at most one override per bone; a second call replaces the first instead of adding a
    // competing entry.
    ClearOverride(bone);
    BoneOverride o;
    o.bone = index;
    o.source = source;
    // The token is held weakly, so the override does not keep the source object alive and
    // ApplyOverrides can tell when it has gone. Passing a null source still succeeds and in effect
    // ends the earlier override.
    if (source && source->gameObject())
        o.sourceAlive = source->gameObject()->LifeToken();
    else
        o.sourceAlive = std::shared_ptr<void>();  // expired at once: a null source drives nothing
    o.unitsToSkeleton = unitsToSkeleton;
    o.rotation = rotation;
    overrides_.push_back(o);
    return true;
}

void Skeleton::ClearOverride(const std::string& bone) {
    const int index = data_->FindBone(bone);
    // An unknown name gives a negative index, which no stored override has, so nothing is removed.
    std::erase_if(overrides_, [&](const BoneOverride& o) { return o.bone == index; });
}

}  // namespace platform
