// Quib's generated skeletons against what the game sets: every animation, event, eye bone and
// dirt slot the home pet uses is in every one of the four house skeletons; the art they name
// exists; and the motions read as they should (a breath and a blink in "idle", shut eyes in
// "ngu", a mouth that moves in "noi", a fall that stays down in "idle-no", ...).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Collects the warnings and errors logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
            else if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> errors, warnings;
};

// The house skeletons by the names the home pet loads them.
const char* kHouseSkeletons[] = {"quib", "quib_fat", "quib_dead", "quib_dead_fat"};

// Every animation the home pet sets on track 0, whether it loops there, the events its
// routine waits for, and the least length the routine's timed waits need (seconds).
struct Use {
    const char* animation;
    bool loop;
    std::vector<const char*> events;
    float minLength;
};
const Use kHouseUses[] = {
    {"idle", true, {}, 2.0f},
    {"nghe", false, {}, 0.5f},
    {"noi", true, {}, 0.3f},
    {"ngu", true, {}, 2.5f},
    {"idle2", true, {}, 0.5f},
    {"idle-om-meo", true, {}, 1.0f},
    {"idle-dua-thuc-an", true, {}, 0.5f},
    {"bi-va", false, {}, 0.5f},
    {"bi-va2", false, {}, 0.5f},
    {"idle-gian-doi", false, {}, 1.0f},
    {"idle-no", false, {}, 0.3f},                       // the blood sound at 0.2 s
    {"uong-grimace_shake", false, {"drink"}, 2.9f},     // shudder with the sound at 2.75 s
    {"an-ot", false, {}, 3.3f},                         // the heat with the sound at 3 s
    {"uong-thuoc-beo", false, {"drink"}, 2.5f},         // swollen before the pop-up at 2.5 s
    {"uong-thuoc-giam-beo", false, {"drink"}, 2.5f},
    {"nhai-thuc-an", false, {}, 1.0f},
    {"uong-thuoc-doc", false, {"break-bone", "blood-splater"}, 1.0f},
    {"uong-thuoc-giai-doc", false, {"blood-splater", "man-grunt"}, 1.0f},
    // Whack shows the normal and the dead skeleton: "idle", and "strike" on each hit.
    {"strike", false, {}, 0.1f},
};

std::shared_ptr<SkeletonData> Load(const std::string& name) {
    return SkeletonData::Load(Resources::AssetRoot() + "/skeletons/" + name + ".json");
}

// A skeleton posed by one animation at chosen times.
struct Poser {
    std::shared_ptr<SkeletonData> data;
    Skeleton skeleton;
    explicit Poser(std::shared_ptr<SkeletonData> d) : data(d), skeleton(d) {}

    // Poses `animation` at `t` seconds (from its start, no crossfade).
    void At(const std::string& animation, float t) {
        AnimationState st(data);
        skeleton.SetToSetupPose();
        st.SetAnimation(0, animation, false);
        st.Update(t);
        st.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    // The attachment slot `slot` shows ("" for none).
    std::string Shows(const std::string& slot) {
        const Slot* s = skeleton.FindSlot(slot);
        return s && s->attachment ? s->attachment->name : "";
    }
    const Bone& B(const std::string& bone) { return *skeleton.FindBone(bone); }
    // Samples `f` over the animation at `n` even steps.
    template <class F>
    std::vector<float> Sample(const std::string& animation, int n, F f) {
        std::vector<float> out;
        const float d = data->FindAnimation(animation)->duration;
        for (int i = 0; i <= n; ++i) {
            At(animation, d * i / n);
            out.push_back(f());
        }
        return out;
    }
};

float Range(const std::vector<float>& v) {
    auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return *hi - *lo;
}

}  // namespace

TEST(QuibRig, EveryHouseSkeletonCarriesWhatTheHomePetSets) {
    for (const char* name : kHouseSkeletons) {
        LogCapture log;
        auto d = Load(name);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_TRUE(log.errors.empty() && log.warnings.empty())
            << name << ": " << (log.errors.empty() ? log.warnings[0] : log.errors[0]);
        for (const Use& u : kHouseUses) {
            const Animation* a = d->FindAnimation(u.animation);
            ASSERT_NE(a, nullptr) << name << " lacks \"" << u.animation << "\"";
            EXPECT_GE(a->duration, u.minLength) << name << " " << u.animation;
            for (const char* e : u.events) {
                const bool fires = std::any_of(a->events.begin(), a->events.end(),
                                               [&](const SkeletonEvent& ev) { return ev.data.name == e; });
                EXPECT_TRUE(fires) << name << " " << u.animation << " never fires " << e;
                EXPECT_TRUE(d->events.count(e)) << name << " has no event table entry " << e;
            }
            // Events fire inside the animation, so a routine waiting for one is never stuck.
            for (const SkeletonEvent& ev : a->events)
                EXPECT_LE(ev.time, a->duration) << name << " " << u.animation;
        }
        // The spots: slot turnon-dN shows attachment dN, the ten places on ten bones.
        std::set<int> bones;
        for (int n = 1; n <= 20; ++n) {
            const int slot = d->FindSlot("turnon-d" + std::to_string(n));
            ASSERT_GE(slot, 0) << name << " turnon-d" << n;
            EXPECT_TRUE(d->slots[slot].attachment.empty()) << name << " d" << n << " shows at start";
            EXPECT_NE(d->FindAttachment(slot, "d" + std::to_string(n)), nullptr) << name << " d" << n;
            if (n <= 10) bones.insert(d->slots[slot].bone);
            else EXPECT_EQ(d->slots[slot].bone, d->slots[d->FindSlot("turnon-d" + std::to_string(n - 10))].bone);
        }
        EXPECT_EQ(bones.size(), 10u) << name;
        const bool dead = std::string(name).find("dead") != std::string::npos;
        EXPECT_EQ(d->FindBone("mat_trai") >= 0, !dead) << name;
        EXPECT_EQ(d->FindBone("mat_phai") >= 0, !dead) << name;
        // No animation keys a dirt slot: the spots belong to the code alone.
        for (const auto& [an, a] : d->animations)
            for (const SlotTimeline& tl : a.slots)
                EXPECT_NE(d->slots[tl.slot].name.rfind("turnon-", 0), 0u) << name << " " << an;
    }
}

TEST(QuibRig, EveryPictureExistsAndComesFromAnSvgPiece) {
    for (const char* name : kHouseSkeletons) {
        auto d = Load(name);
        ASSERT_NE(d, nullptr);
        for (const auto& [key, a] : d->skin) {
            EXPECT_TRUE(fs::exists(Resources::AssetRoot() + "/art/" + a.path)) << name << ": " << a.path;
            const std::string svg = fs::path(a.path).replace_extension(".svg").string();
            EXPECT_TRUE(fs::exists(std::string(QUIB_SOURCE_DIR) + "/assets/art/" + svg))
                << name << ": " << svg;
        }
    }
}

TEST(QuibRig, TheTailIsOneSmoothMeshOverItsBones) {
    for (const char* name : kHouseSkeletons) {
        auto d = Load(name);
        ASSERT_NE(d, nullptr);
        const RegionAttachment* tail = d->FindAttachment(d->FindSlot("tail"), "tail");
        ASSERT_NE(tail, nullptr) << name;
        ASSERT_TRUE(tail->IsMesh()) << name;
        // One picture along the whole tail, each vertex's weights summing to one, and the
        // bones shared around each joint (no hard break where two bones meet).
        std::set<int> shared;
        for (const MeshVertex& v : tail->mesh) {
            float sum = 0;
            for (const MeshWeight& w : v.weights) sum += w.weight;
            EXPECT_NEAR(sum, 1, 0.01) << name;
            if (v.weights.size() > 1) shared.insert(v.weights[0].bone);
        }
        EXPECT_EQ(shared.size(), 3u) << name << ": three joints blended";
        // Bent by the idle sway, neighbouring vertices stay close: no gap opens.
        Poser p(d);
        for (float t : {0.5f, 1.3f, 2.2f}) {
            p.At("idle", t);
            for (size_t i = 2; i < tail->mesh.size(); ++i) {
                auto pos = [&](size_t k) {
                    Vector2 q{0, 0};
                    for (const MeshWeight& w : tail->mesh[k].weights)
                        q = q + p.skeleton.bones()[w.bone].LocalToWorld({w.x, w.y}) * w.weight;
                    return q;
                };
                const Vector2 a = pos(i), b = pos(i - 2);
                EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), 30) << name << " vertex " << i;
            }
        }
    }
}

TEST(QuibRig, TheMotionsReadAtAGlance) {
    for (const char* name : kHouseSkeletons) {
        const bool dead = std::string(name).find("dead") != std::string::npos;
        Poser p(Load(name));
        ASSERT_NE(p.data, nullptr);
        // idle: a breath (the body stretches), the tail tip swings, and (alive) a blink.
        EXPECT_GT(Range(p.Sample("idle", 30, [&] { return p.B("body").scaleY; })), 0.02f) << name;
        EXPECT_GT(Range(p.Sample("idle", 30, [&] { return p.B("tail4").rotation; })), 8.f) << name;
        if (!dead) {
            bool blinked = false;
            p.Sample("idle", 60, [&] { blinked |= p.Shows("eyelid_l") == "blink"; return 0.f; });
            EXPECT_TRUE(blinked) << name;
            // ngu: eyes shut the whole time.
            for (float f : p.Sample("ngu", 10, [&] { return p.Shows("eyelid_l") == "sleep" ? 1.f : 0.f; }))
                EXPECT_EQ(f, 1.f) << name;
        }
        // nghe: the ears stand up taller.
        p.At("nghe", 0.8f);
        EXPECT_GT(p.B("ear_l").scaleY, 1.1f) << name;
        // noi: the mouth changes shape at least three times a cycle.
        std::vector<std::string> mouths;
        p.Sample("noi", 20, [&] {
            if (mouths.empty() || mouths.back() != p.Shows("mouth")) mouths.push_back(p.Shows("mouth"));
            return 0.f;
        });
        EXPECT_GE(mouths.size(), 4u) << name;
        // bi-va and bi-va2 smack the head to opposite sides.
        p.At("bi-va", 0.1f);
        const float one = p.B("head").rotation;
        p.At("bi-va2", 0.1f);
        const float other = p.B("head").rotation;
        EXPECT_GT(std::abs(one), 10.f) << name;
        EXPECT_LT(one * other, 0.f) << name;
        // idle-gian-doi: a paw stamps (rises and comes down).
        EXPECT_GT(Range(p.Sample("idle-gian-doi", 40, [&] { return p.B("paw_fr").y; })), 30.f) << name;
        // idle-no: ends lying on his side, and stays there.
        const float len = p.data->FindAnimation("idle-no")->duration;
        p.At("idle-no", len);
        EXPECT_GT(std::abs(p.B("root").rotation), 70.f) << name;
        p.At("idle-no", len + 5);
        EXPECT_GT(std::abs(p.B("root").rotation), 70.f) << name;
        // The pills: the body swells or slims by the pop-up.
        p.At("uong-thuoc-beo", 2.5f);
        EXPECT_GT(p.B("body").scaleX, 1.2f) << name;
        p.At("uong-thuoc-giam-beo", 2.5f);
        EXPECT_LT(p.B("body").scaleX, 0.85f) << name;
        // The chilli: the heat hits after the sound at 3 s, not before.
        auto hops = [&](float from, float to) {
            float top = 0;
            for (float t = from; t < to; t += 0.05f) {
                p.At("an-ot", t);
                top = std::max(top, p.B("root").y);
            }
            return top;
        };
        EXPECT_LT(hops(0, 2.9f), 5.f) << name;
        EXPECT_GT(hops(3.0f, 4.5f), 40.f) << name;
        // strike: the hit is there from the first frame (Whack shows it for a tenth of a
        // second): the paw slammed down and large, the other flung up.
        p.At("strike", 0);
        EXPECT_GT(p.B("paw_fr").scaleX, 1.3f) << name;
        EXPECT_GT(p.B("paw_fl").y - p.data->bones[p.data->FindBone("paw_fl")].y, 100.f) << name;
        EXPECT_EQ(p.Shows("mouth"), "wide") << name;
    }
}

TEST(QuibRig, FatIsRounderAndDeadIsPaleWithCrossedEyesAndAHalo) {
    auto width = [](const std::string& name) {
        auto d = Load(name);
        return d->FindAttachment(d->FindSlot("body"), "body")->width;
    };
    EXPECT_GT(width("quib_fat"), 1.3f * width("quib"));
    EXPECT_GT(width("quib_dead_fat"), 1.3f * width("quib_dead"));
    for (const char* name : {"quib_dead", "quib_dead_fat"}) {
        Poser p(Load(name));
        p.At("idle", 0);
        EXPECT_EQ(p.Shows("eye_l"), "eye_x") << name;
        EXPECT_EQ(p.Shows("mouth"), "tongue") << name;
        EXPECT_EQ(p.Shows("halo"), "halo") << name;
        EXPECT_NE(p.data->FindAttachment(p.data->FindSlot("head"), "head")->path.find("_dead"),
                  std::string::npos)
            << name;
    }
}
