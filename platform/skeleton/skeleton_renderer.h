// The part shared by SkeletonAnimation (world) and SkeletonGraphic (interface): a component
// that owns a Skeleton pose and an AnimationState, advances them every frame on scaled time
// and draws the slots' attachments as textured quads in draw order.
//
//   auto* anim = obj->AddComponent<SkeletonAnimation>();
//   anim->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
//   anim->startingAnimation = "idle";
//   anim->Initialize(true);
//   auto entry = anim->state().SetAnimation(0, "ngu", true);
//   co_await WaitForComplete(entry);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/picture_atlas.h"
#include "platform/render/renderer.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"

namespace platform {

class SkeletonRenderer : public Renderer {
  public:
    // The data to show; after changing it call Initialize(true).
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    // Set (with `loop`) when the component initialises; empty for none.
    std::string startingAnimation;
    bool loop = true;
    // Speed of this skeleton's animations, on top of the game's time scale.
    float timeScale = 1;
    // Crossfade seconds between animations set on track 0.
    float defaultMix = 0.1f;
    // Tint multiplied into every attachment.
    Color color = Color::White();

    // Builds the pose and the state from skeletonDataAsset. Without `overwrite`, an already
    // built skeleton is kept. With it, the pose is rebuilt from the (new) data, the track is
    // cleared (End fires), the state's listeners and the bone overrides (by bone name) are
    // kept, and startingAnimation starts. Missing data: reported, nothing is drawn.
    void Initialize(bool overwrite);
    // True when a skeleton is built.
    bool valid() const { return skeleton_ != nullptr; }
    // The pose; null until initialised.
    Skeleton* skeleton() { return skeleton_.get(); }
    platform::AnimationState& state() { return state_; }
    platform::AnimationState& AnimationState() { return state_; }

    // The name of the animation on track 0 ("" when none).
    std::string AnimationName() const;
    // Sets animation `name` on track 0 with the `loop` field, unless it already plays there.
    void SetAnimationName(const std::string& name);

    // Recomputes bone world transforms now (bone positions are then current).
    void UpdateWorldTransform();
    // A bone's origin in world space (interface world space for SkeletonGraphic); (0, 0)
    // with an error line for an unknown bone or without a skeleton.
    Vector3 BoneWorldPosition(const std::string& bone);
    // A bone's position in its parent bone's space, in this component's units.
    Vector2 BoneLocalPosition(const std::string& bone);
    // Drives bone `bone` from `source`'s local position (this component's units); kept across
    // Initialize(true). False with an error line for an unknown bone.
    bool OverrideBone(const std::string& bone, const Transform* source);
    void ClearOverride(const std::string& bone);
    // Whether the bone overrides apply (they are kept while off).
    void SetOverridesEnabled(bool on);
    bool overridesEnabled() const { return overridesEnabled_; }
    // Shows the default skin's attachment in a slot; false with an error line if either is unknown.
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    bool ClearAttachment(const std::string& slot) { return SetAttachment(slot, ""); }

    // Local units (of this object's Transform) per skeleton unit.
    virtual float UnitsPerSkeletonUnit() const = 0;

    // Both initialise (keeping an existing pose) when data is set; a component added empty
    // waits for its data and Initialize(true), or for Start.
    void Awake() override;
    void Start() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Render(DrawContext& ctx) override;

    // The quads Render would draw now, in local units (for tests and hit shapes): four
    // vertices per shown attachment, in draw order, with the attachment's picture.
    struct Quad {
        const RegionAttachment* attachment;
        Vertex corners[4];  // top-left, top-right, bottom-right, bottom-left
    };
    // Rectangle attachments only; meshes are left out.
    std::vector<Quad> BuildQuads(float alpha = 1);
    // Everything Render would draw now, in draw order and local units: each shown attachment's
    // vertices (four for a rectangle, as in Quad) and triangles.
    struct Piece {
        const RegionAttachment* attachment;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Piece> BuildPieces(float alpha = 1);

  private:
    // Calls sink(attachment, vertices, vertex count, indices, index count) for each shown
    // attachment in draw order (defined and used in the renderer's own source file).
    template <class Sink>
    void ForEachPiece(float alpha, Sink&& sink);

    struct Override {
        std::string bone;
        const Transform* source;
    };
    void ReapplyOverrides();

    std::unique_ptr<Skeleton> skeleton_;
    platform::AnimationState state_;
    std::vector<Override> overrides_;
    bool overridesEnabled_ = true;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vertex> meshScratch_;
    // The atlas region of each piece drawn last time (by draw position), kept while the
    // piece shows the same attachment and the atlas stamp stays.
    struct AtlasEntry {
        const RegionAttachment* attachment = nullptr;
        const PictureAtlas::Region* region = nullptr;
    };
    std::vector<AtlasEntry> atlasCache_;
    // Every attachment's region found while the stamp stays (null: not in the atlas), so a
    // piece that switches pictures back and forth (a run cycle) looks each up only once.
    std::unordered_map<const RegionAttachment*, const PictureAtlas::Region*> regionOf_;
    uint64_t atlasStamp_ = 0;
};

}  // namespace platform
