// Skeleton components: initialisation, the per-frame update and drawing.
#include "platform/skeleton/skeleton_renderer.h"

#include <cmath>

#include "platform/log.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/skeleton/skeleton_atlas.h"
#include "platform/time.h"

namespace platform {

void SkeletonRenderer::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) return;
    if (!skeletonDataAsset) {
        Log::Error("Skeleton component on " +
                   (gameObject() ? gameObject()->Path() : std::string("?")) +
                   " has no skeleton data; nothing is drawn");
        state_.SetData(nullptr);
        skeleton_.reset();
        return;
    }
    state_.SetData(skeletonDataAsset);
    state_.defaultMix = 0;
    skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
    ReapplyOverrides();
    if (!startingAnimation.empty()) {
        state_.SetAnimation(0, startingAnimation, loop);
        state_.Update(0);
        state_.Apply(*skeleton_);
    }
    state_.defaultMix = defaultMix;
    skeleton_->UpdateWorldTransform();
}

std::string SkeletonRenderer::AnimationName() const {
    auto e = state_.GetCurrent(0);
    return e ? e->animationName : std::string();
}

void SkeletonRenderer::SetAnimationName(const std::string& name) {
    if (name == AnimationName()) return;
    state_.defaultMix = defaultMix;
    state_.SetAnimation(0, name, loop);
}

void SkeletonRenderer::UpdateWorldTransform() {
    if (skeleton_) skeleton_->UpdateWorldTransform();
}

Vector3 SkeletonRenderer::BoneWorldPosition(const std::string& bone) {
    if (!skeleton_) {
        Log::Error("No skeleton to find bone \"" + bone + "\" in");
        return {0, 0, 0};
    }
    const Vector2 p = skeleton_->BoneWorldPosition(bone) * UnitsPerSkeletonUnit();
    return gameObject() ? transform().TransformPoint(Vector3(p.x, p.y, 0)) : Vector3(p.x, p.y, 0);
}

Vector2 SkeletonRenderer::BoneLocalPosition(const std::string& bone) {
    const Bone* b = skeleton_ ? skeleton_->FindBone(bone) : nullptr;
    if (!b) {
        Log::Error("Skeleton has no bone \"" + bone + "\"");
        return {0, 0};
    }
    return Vector2(b->x, b->y) * UnitsPerSkeletonUnit();
}

bool SkeletonRenderer::OverrideBone(const std::string& bone, const Transform* source) {
    if (skeleton_ && !skeleton_->OverrideBone(bone, source, 1 / UnitsPerSkeletonUnit()))
        return false;
    std::erase_if(overrides_, [&](const Override& o) { return o.bone == bone; });
    overrides_.push_back({bone, source});
    return true;
}

void SkeletonRenderer::ClearOverride(const std::string& bone) {
    std::erase_if(overrides_, [&](const Override& o) { return o.bone == bone; });
    if (skeleton_) skeleton_->ClearOverride(bone);
}

void SkeletonRenderer::SetOverridesEnabled(bool on) {
    overridesEnabled_ = on;
    if (skeleton_) skeleton_->overridesEnabled = on;
}

void SkeletonRenderer::ReapplyOverrides() {
    skeleton_->overridesEnabled = overridesEnabled_;
    // A bone the new data lacks is reported by OverrideBone and stays listed for later data.
    for (const Override& o : overrides_)
        skeleton_->OverrideBone(o.bone, o.source, 1 / UnitsPerSkeletonUnit());
}

bool SkeletonRenderer::SetAttachment(const std::string& slot, const std::string& attachment) {
    if (!skeleton_) {
        Log::Error("No skeleton to set slot \"" + slot + "\" in");
        return false;
    }
    return skeleton_->SetAttachment(slot, attachment);
}

void SkeletonRenderer::Awake() {
    if (skeletonDataAsset) Initialize(false);
}

void SkeletonRenderer::Start() {
    if (skeletonDataAsset) Initialize(false);
}

void SkeletonRenderer::Update() {
    if (!skeleton_) return;
    state_.defaultMix = defaultMix;
    state_.Update(Time::deltaTime * timeScale);
    state_.Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

std::vector<SkeletonRenderer::Quad> SkeletonRenderer::BuildQuads(float alpha) {
    std::vector<Quad> quads;
    if (!skeleton_) return quads;
    skeleton_->UpdateWorldTransform();
    const float u = UnitsPerSkeletonUnit();
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* a = slot.attachment;
        if (!a || a->width <= 0 || a->height <= 0) continue;
        const Bone& bone = skeleton_->bones()[slot.bone];
        Color c = color * slot.color * a->color;
        c.a *= alpha;
        if (c.a <= 0) continue;
        // The rectangle in the attachment's space, then its offset into the bone's space.
        const float hw = a->width / 2 * a->scaleX, hh = a->height / 2 * a->scaleY;
        const float r = a->rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        const Vector2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
        const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        Quad q{a, {}};
        for (int i = 0; i < 4; ++i) {
            const Vector2 inBone{a->x + cs * local[i].x - sn * local[i].y,
                                 a->y + sn * local[i].x + cs * local[i].y};
            q.corners[i] = {bone.LocalToWorld(inBone) * u, c, uv[i]};
        }
        quads.push_back(q);
    }
    return quads;
}

// Quads whose pictures share a texture (an atlas page) go out as one draw; a picture outside
// the atlas is drawn from its own texture.
void SkeletonRenderer::Render(DrawContext& ctx) {
    const Texture* current = nullptr;
    vertices_.clear();
    indices_.clear();
    auto flush = [&] {
        if (!vertices_.empty()) ctx.DrawTriangles(current, vertices_, indices_);
        vertices_.clear();
        indices_.clear();
    };
    for (const Quad& q : BuildQuads(ctx.alpha)) {
        const Texture* tex = nullptr;
        Rect uv{0, 0, 1, 1};
        std::shared_ptr<Texture> own;
        if (const SkeletonAtlas::Region* r = SkeletonAtlas::Find(q.attachment->path)) {
            tex = r->page;
            uv = r->uv;
        } else {
            own = SkeletonAssets::Picture(q.attachment->path);
            if (!own) continue;
            tex = own.get();
        }
        if (tex != current) {
            flush();
            current = tex;
        }
        const int base = static_cast<int>(vertices_.size());
        for (const Vertex& v : q.corners)
            vertices_.push_back(
                {v.position, v.color, {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        if (own) flush();  // the picture's texture lives only as long as `own` here
    }
    flush();
}

}  // namespace platform
