// Skeleton components: initialisation, the per-frame update and drawing.
#include "platform/skeleton/skeleton_renderer.h"

#include <cmath>

#include "platform/log.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/skeleton/skeleton_atlas.h"
#include "platform/time.h"

namespace platform {

// Builds in a fixed order: the state gets the data first, then a new Skeleton replaces the old
// one, the overrides go back on it, and only then is the starting animation posed. Without data
// both the state's data and the pose are dropped, so Update and drawing return early until a later
// call succeeds.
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
    // With no crossfade the starting animation shows at full strength from its first pose; the
    // field's own value is put back below for later changes.
    state_.defaultMix = 0;
    atlasCache_.clear();  // the new data's attachments may sit where the old ones were
    regionOf_.clear();
    skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
    ReapplyOverrides();
    if (!startingAnimation.empty()) {
        state_.SetAnimation(0, startingAnimation, loop);
        // Advancing by zero seconds moves no time, but applying the state poses the bones now
        // instead of at the first Update.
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
    // Calling this every frame with the same name does not restart the animation. A changed `loop`
    // field alone has no effect either, because the early return comes before it is read.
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
    // Skeleton units become local units before the object's transform is applied. With 0.01 units
    // per skeleton unit, a bone at (200, 50) is at (2, 0.5) locally.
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
    // The factor is the inverse of the drawing scale, because the source's position is in
    // component units: 0.01 passes 100. Without a skeleton the bone name goes unchecked and the
    // override waits in the list for Initialize. A refused bone returns before the list is
    // touched.
    if (skeleton_ && !skeleton_->OverrideBone(bone, source, 1 / UnitsPerSkeletonUnit()))
        return false;
    // Removing the earlier entry first keeps one override per bone, so a repeated call replaces
    // the source.
    std::erase_if(overrides_, [&](const Override& o) { return o.bone == bone; });
    overrides_.push_back({bone, source});
    return true;
}

void SkeletonRenderer::ClearOverride(const std::string& bone) {
    std::erase_if(overrides_, [&](const Override& o) { return o.bone == bone; });
    if (skeleton_) skeleton_->ClearOverride(bone);
}

void SkeletonRenderer::SetOverridesEnabled(bool on) {
    // The component keeps its own copy of the flag because Initialize replaces the Skeleton, and
    // ReapplyOverrides hands the flag to the new one.
    overridesEnabled_ = on;
    if (skeleton_) skeleton_->overridesEnabled = on;
}

void SkeletonRenderer::ReapplyOverrides() {
    // Needs a built skeleton; Initialize calls it right after creating one.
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
    // Copied every frame so that a change to the public field reaches animations set directly
    // through state(). The steps below depend on their order: time advances, the state poses the
    // bones, and world transforms are derived from that pose.
    state_.defaultMix = defaultMix;
    state_.Update(Time::deltaTime * timeScale);
    state_.Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

namespace {
// The four corners of a rectangle attachment on its bone, in local units.
void RegionCorners(const Bone& bone, const RegionAttachment& a, float u, Color c,
                   Vertex out[4]) {
    // The rectangle in the attachment's space, then its offset into the bone's space.
    const float hw = a.width / 2 * a.scaleX, hh = a.height / 2 * a.scaleY;
    // Rotation is in degrees, counterclockwise with y up. A 100 by 40 rectangle at scale 1, turned
    // 90 degrees with no offset, has its top-left corner (-50, 20) land at (-20, -50).
    const float r = a.rotation * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    // Corners and texture coordinates share one order, with v growing downwards. A negative scale
    // moves the corners but not their coordinates, which mirrors the picture.
    const Vector2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 inBone{a.x + cs * local[i].x - sn * local[i].y,
                             a.y + sn * local[i].x + cs * local[i].y};
        out[i] = {bone.LocalToWorld(inBone) * u, c, uv[i]};
    }
}

// A mesh vertex's position: the weighted sum of its points in its bones' spaces.
Vector2 MeshPosition(const std::vector<Bone>& bones, const MeshVertex& v) {
    // Weights are used as given, without normalising. Weights 0.75 and 0.25 on points at x 10 and
    // 30 give 7.5 + 7.5 = 15; a vertex without weights stays at the origin.
    Vector2 p{0, 0};
    for (const MeshWeight& w : v.weights) p = p + bones[w.bone].LocalToWorld({w.x, w.y}) * w.weight;
    return p;
}
}  // namespace

std::vector<SkeletonRenderer::Quad> SkeletonRenderer::BuildQuads(float alpha) {
    std::vector<Quad> quads;
    for (const Piece& p : BuildPieces(alpha)) {
        if (p.attachment->IsMesh()) continue;
        Quad q{p.attachment, {}};
        // A piece that is not a mesh has exactly four vertices, as ForEachPiece emits them.
        for (int i = 0; i < 4; ++i) q.corners[i] = p.vertices[i];
        quads.push_back(q);
    }
    return quads;
}

// Render and BuildPieces share this walk, so both see the same pieces. The vertex pointer is valid
// only during the sink call: meshes reuse one scratch buffer and rectangles use a local array, so
// a sink must copy what it keeps.
template <class Sink>
void SkeletonRenderer::ForEachPiece(float alpha, Sink&& sink) {
    if (!skeleton_) return;
    // Bones may have been changed since Update, so their world transforms are refreshed before any
    // vertex is placed.
    skeleton_->UpdateWorldTransform();
    static const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    const float u = UnitsPerSkeletonUnit();
    const auto& bones = skeleton_->bones();
    for (const Slot& slot : skeleton_->slots()) {
        const RegionAttachment* a = slot.attachment;
        // The size test covers meshes too: one with zero width or height is skipped even if it has
        // vertices.
        if (!a || a->width <= 0 || a->height <= 0) continue;
        Color c = color * slot.color * a->color;
        // Opacity is the product of all four factors: a slot at 0.5 under a canvas alpha of 0.5,
        // the rest at 1, draws at 0.25. Zero skips the piece entirely.
        c.a *= alpha;
        if (c.a <= 0) continue;
        if (a->IsMesh()) {
            meshScratch_.clear();
            for (const MeshVertex& v : a->mesh)
                meshScratch_.push_back({MeshPosition(bones, v) * u, c, {v.u, v.v}});
            sink(a, meshScratch_.data(), static_cast<int>(meshScratch_.size()),
                 a->triangles.data(), static_cast<int>(a->triangles.size()));
        } else {
            Vertex corners[4];
            RegionCorners(bones[slot.bone], *a, u, c, corners);
            sink(a, corners, 4, kQuadIndices, 6);
        }
    }
}

std::vector<SkeletonRenderer::Piece> SkeletonRenderer::BuildPieces(float alpha) {
    std::vector<Piece> pieces;
    ForEachPiece(alpha, [&](const RegionAttachment* a, const Vertex* v, int nv, const int* idx,
                            int ni) { pieces.push_back({a, {v, v + nv}, {idx, idx + ni}}); });
    return pieces;
}

// Pieces whose pictures share a texture (an atlas page) go out as one draw; a picture outside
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
    const uint64_t stamp = SkeletonAtlas::Stamp();
    // Cached regions are pointers obtained from the atlas, so both caches are dropped as soon as
    // its stamp changes.
    if (stamp != atlasStamp_) {
        atlasCache_.clear();
        regionOf_.clear();
        atlasStamp_ = stamp;
    }
    size_t piece = 0;
    ForEachPiece(ctx.alpha, [&](const RegionAttachment* a, const Vertex* verts, int nv,
                                const int* idx, int ni) {
        const Texture* tex = nullptr;
        Rect uv{0, 0, 1, 1};
        std::shared_ptr<Texture> own;
        if (atlasCache_.size() <= piece) atlasCache_.resize(piece + 1);
        // The index counts pieces that reach the sink, so a slot becoming hidden shifts the later
        // ones; the attachment check below then refreshes their entries. It advances even when the
        // picture turns out to be missing.
        AtlasEntry& entry = atlasCache_[piece++];
        if (entry.attachment != a) {
            entry.attachment = a;
            auto found = regionOf_.find(a);
            // A null result is stored as well, so a picture outside the atlas is not searched for
            // again under the same stamp.
            if (found == regionOf_.end())
                found = regionOf_.emplace(a, SkeletonAtlas::Find(a->path)).first;
            entry.region = found->second;
        }
        if (const SkeletonAtlas::Region* r = entry.region) {
            tex = r->page;
            uv = r->uv;
        } else {
            own = SkeletonAssets::Picture(a->path);
            if (!own) return;
            tex = own.get();
        }
        // The pending triangles must go out while `current` still names their texture. Only
        // neighbouring pieces are joined, which preserves draw order.
        if (tex != current) {
            flush();
            current = tex;
        }
        // Each piece's indices start at 0 and are shifted by the vertices already batched: a
        // second rectangle after a first has base 4, so 0, 1, 2, 0, 2, 3 becomes 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(vertices_.size());
        vertices_.resize(vertices_.size() + static_cast<size_t>(nv));
        Vertex* out = vertices_.data() + base;
        for (int i = 0; i < nv; ++i) {
            const Vertex& v = verts[i];
            // Maps the picture's 0 to 1 coordinates into its atlas region: with x 0.5 and width
            // 0.25, u = 1 becomes 0.75.
            out[i] = {v.position, v.color, {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height}};
        }
        const size_t first = indices_.size();
        indices_.resize(first + static_cast<size_t>(ni));
        int* outIdx = indices_.data() + first;
        for (int i = 0; i < ni; ++i) outIdx[i] = base + idx[i];
        if (own) flush();  // the picture's texture lives only as long as `own` here
    });
    flush();
}

}  // namespace platform
