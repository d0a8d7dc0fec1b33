// Quib's gym looks, loaded by path the way the gym pet loads them: "skeletons/gym/<list>/<i>"
// for every list of looks it holds, each with "idle", "practice", "show", "show-2" and their
// "red-" twins; the practice looks do a real pull-up with the paws staying on their bar; a
// stronger level has thicker arms; the poses of a show list differ; the red lists are dead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/resources.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton.h"
#include "platform/skeleton/skeleton_data.h"

using namespace platform;

namespace {

// The gym pet's lists of looks: how many entries each holds, the body and look they show.
struct List {
    const char* name;
    int entries;
    bool fat, dead, bar;
    int level;  // the gym level of every entry, or -1 when the list is indexed by level
};
const List kLists[] = {
    {"idles", 4, false, false, false, -1},          {"fatIdles", 4, true, false, false, -1},
    {"practices", 4, false, false, true, -1},       {"fatPractices", 4, true, false, true, -1},
    {"lv3", 3, false, false, false, 2},             {"lv4", 4, false, false, false, 3},
    {"fatLv1", 3, true, false, false, 0},           {"fatLv2", 3, true, false, false, 1},
    {"fatLv3", 3, true, false, false, 2},           {"fatLv4", 4, true, false, false, 3},
    {"redIdles", 4, false, true, false, -1},        {"redFatIdles", 4, true, true, false, -1},
    {"redPractices", 4, false, true, true, -1},     {"redFatPractices", 4, true, true, true, -1},
    {"redLv3", 3, false, true, false, 2},           {"redLv4", 4, false, true, false, 3},
    {"redFatLv1", 3, true, true, false, 0},         {"redFatLv2", 3, true, true, false, 1},
    {"redFatLv3", 3, true, true, false, 2},         {"redFatLv4", 4, true, true, false, 3},
};
const char* kAnimations[] = {"idle",     "practice",     "show",     "show-2",
                             "red-idle", "red-practice", "red-show", "red-show-2"};

std::string PathOf(const std::string& list, int i) {
    return Resources::AssetRoot() + "/skeletons/gym/" + list + "/" + std::to_string(i) + ".json";
}

// A skeleton posed by one animation at `t`.
void Pose(Skeleton& sk, const std::shared_ptr<SkeletonData>& d, const std::string& anim, float t) {
    AnimationState st(d);
    sk.SetToSetupPose();
    st.SetAnimation(0, anim, false);
    st.Update(t);
    st.Apply(sk);
    sk.UpdateWorldTransform();
}

float WidthOf(const SkeletonData& d, const char* slot, const char* att) {
    const RegionAttachment* a = d.FindAttachment(d.FindSlot(slot), att);
    return a ? a->width * a->height : 0;
}

}  // namespace

TEST(QuibGymLooks, EveryListEntryLoadsWithEveryGymAnimation) {
    for (const List& l : kLists)
        for (int i = 0; i < l.entries; ++i) {
            std::vector<std::string> problems;
            Log::SetSink([&](LogLevel level, const std::string& text) {
                if (level != LogLevel::Info) problems.push_back(text);
            });
            auto d = SkeletonData::Load(PathOf(l.name, i));
            Log::SetSink(nullptr);
            ASSERT_NE(d, nullptr) << l.name << "/" << i;
            EXPECT_TRUE(problems.empty()) << l.name << "/" << i << ": " << problems[0];
            for (const char* a : kAnimations) {
                const Animation* anim = d->FindAnimation(a);
                ASSERT_NE(anim, nullptr) << l.name << "/" << i << " lacks " << a;
                EXPECT_GT(anim->duration, 0.5f) << l.name << "/" << i << " " << a;
            }
            // The look matches its list: the bar in the practice room, the dead look's art
            // and X eyes in the red lists, the fat body in the fat lists.
            EXPECT_EQ(d->FindSlot("bar") >= 0, l.bar) << l.name;
            const RegionAttachment* head = d->FindAttachment(d->FindSlot("head"), "head");
            ASSERT_NE(head, nullptr);
            EXPECT_EQ(head->path.find("_dead") != std::string::npos, l.dead) << l.name;
            EXPECT_EQ(d->FindBone("mat_trai") < 0, l.dead) << l.name;
            const RegionAttachment* body = d->FindAttachment(d->FindSlot("body"), "body");
            EXPECT_EQ(body->path.find("_fat") != std::string::npos, l.fat) << l.name;
        }
    // One past the last entry is not there (the lists are exactly this long).
    for (const List& l : kLists) EXPECT_FALSE(Resources::Exists("skeletons/gym/" + std::string(l.name) + "/" + std::to_string(l.entries) + ".json"));
}

TEST(QuibGymLooks, AStrongerLevelHasThickerArmsMusclesAndABand) {
    for (const char* list : {"idles", "fatIdles", "practices", "redIdles"}) {
        float last = 0;
        for (int level = 0; level < 4; ++level) {
            auto d = SkeletonData::Load(PathOf(list, level));
            ASSERT_NE(d, nullptr);
            const float arm = WidthOf(*d, "arm_l", "arm");
            EXPECT_GT(arm, last * 1.1f) << list << " level " << level;
            last = arm;
            EXPECT_EQ(d->FindSlot("muscle") >= 0, level >= 1) << list << " level " << level;
            EXPECT_EQ(d->FindSlot("band") >= 0, level >= 2) << list << " level " << level;
        }
    }
}

TEST(QuibGymLooks, ARepIsAPullUpWithThePawsOnTheBar) {
    for (const char* list : {"practices", "fatPractices", "redPractices", "redFatPractices"})
        for (int level = 0; level < 4; ++level) {
            auto d = SkeletonData::Load(PathOf(list, level));
            ASSERT_NE(d, nullptr);
            Skeleton sk(d);
            for (const char* anim : {"idle", "practice", "red-practice"}) {
                const float len = d->FindAnimation(anim)->duration;
                float low = 1e9f, high = -1e9f;
                for (int k = 0; k <= 28; ++k) {
                    Pose(sk, d, anim, len * k / 28);
                    const Vector2 bar = sk.BoneWorldPosition("bar");
                    // Both paws grip the bar the whole time.
                    for (const char* hand : {"hand_l", "hand_r"}) {
                        const Vector2 h = sk.BoneWorldPosition(hand);
                        EXPECT_NEAR(h.y, bar.y, 14) << list << "/" << level << " " << anim << " " << hand << " at " << k;
                        EXPECT_NEAR(std::abs(h.x - bar.x), 236, 14) << list << "/" << level << " " << anim;
                    }
                    const float chin = sk.BoneWorldPosition("mouth").y;
                    low = std::min(low, chin);
                    high = std::max(high, chin);
                    // The feet are off the floor.
                    EXPECT_GT(sk.BoneWorldPosition("paw_bl").y, 60) << list << "/" << level << " " << anim;
                }
                if (std::string(anim) == "idle") {
                    EXPECT_LT(high - low, 20) << list << "/" << level << ": hanging still";
                } else {
                    // The mouth starts below the bar and ends the pull above it.
                    Pose(sk, d, anim, 0);
                    const float barY = sk.BoneWorldPosition("bar").y;
                    EXPECT_LT(low, barY - 40) << list << "/" << level;
                    EXPECT_GT(high, barY) << list << "/" << level;
                    EXPECT_GT(high - low, 120) << list << "/" << level;
                }
            }
        }
}

TEST(QuibGymLooks, ThePosesOfAShowListDiffer) {
    for (const List& l : kLists) {
        if (l.level < 0) continue;
        std::vector<std::vector<float>> poses;
        for (int i = 0; i < l.entries; ++i) {
            auto d = SkeletonData::Load(PathOf(l.name, i));
            ASSERT_NE(d, nullptr);
            Skeleton sk(d);
            Pose(sk, d, l.dead ? "red-show" : "show", 0);
            std::vector<float> p;
            for (const char* b : {"hand_l", "hand_r"}) {
                p.push_back(sk.BoneWorldPosition(b).x);
                p.push_back(sk.BoneWorldPosition(b).y);
            }
            poses.push_back(p);
        }
        for (size_t i = 0; i < poses.size(); ++i)
            for (size_t j = i + 1; j < poses.size(); ++j) {
                float far = 0;
                for (size_t k = 0; k < poses[i].size(); ++k) far = std::max(far, std::abs(poses[i][k] - poses[j][k]));
                EXPECT_GT(far, 60) << l.name << " poses " << i << " and " << j << " look alike";
            }
    }
}
