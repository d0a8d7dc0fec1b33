/*
 * Tests the skeleton runtime from JSON parsing to drawn quads, first on small rigs written in this
 * file and then on Quib's shipped skeletons. Parsed SkeletonData is shared by a Skeleton, which
 * holds the pose, and an AnimationState, which holds the playing tracks. Update moves the tracks
 * on and fires events, Apply writes the pose into the skeleton, and UpdateWorldTransform must
 * follow before world positions are read. SkeletonAnimation and SkeletonGraphic wrap these for
 * game objects, driven by Engine::Frame. Angles and positions in animation keys are added to the
 * bone's setup values.
 */
#include "platform/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/skeleton/wait_for_complete.h"
#include "platform/time.h"

using namespace platform;

namespace {

// root -> arm (10, 0), turned 90 degrees -> hand (5, 0); slots on the arm and the hand.
const char* kRig = R"({
  "skeleton": {"name": "rig"},
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "x": 10, "rotation": 90},
            {"name": "hand", "parent": "arm", "x": 5}],
  "slots": [{"name": "sleeve", "bone": "arm", "attachment": "box"},
            {"name": "glove", "bone": "hand"}],
  "skin": {"sleeve": {"box": {"path": "t/box.png", "width": 4, "height": 2},
                      "big": {"path": "t/big.png", "width": 8, "height": 8}},
           "glove": {"mitt": {"path": "t/mitt.png", "x": 1, "width": 2, "height": 2}}},
  "events": {"step": {"int": 7, "float": 0.5, "string": "left"}},
  "animations": {
    "linear": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "stepped": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"},
                                             {"time": 1, "angle": 90}]}}},
    "bezier": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 1, 1]},
                                            {"time": 1, "angle": 100}]}}},
    "cycle": {"events": [{"time": 0.75, "name": "b"}, {"time": 0.25, "name": "a"}], "duration": 1},
    "valued": {"events": [{"time": 0.1, "name": "step"}, {"time": 0.2, "name": "step", "int": 3}],
               "duration": 0.5},
    "dress": {"slots": {"sleeve": {"attachment": [{"time": 0, "name": "big"}, {"time": 0.5, "name": null}]},
                        "glove": {"attachment": [{"time": 0.25, "name": "mitt"}]}}},
    "move": {"bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]}},
             "duration": 1}
  }
})";

// Collects error and warning lines while it lives.
class LogCapture {
  public:
    // Takes over the one global log sink. The destructor clears the sink and does not bring back
    // an earlier one, so two captures must not overlap; tests open one just before the calls whose
    // messages they check.
    LogCapture() {
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error)
                errors.push_back(text);
            else if (level == LogLevel::Warning)
                warnings.push_back(text);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    bool AnyErrorMentions(const std::string& s) const {
        for (auto& e : errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors, warnings;
};

// Gives each test a fresh parse of the small rig. The engine, the texture loader and the clock are
// global, and one test sets the time scale to 2, so TearDown cleans them up for the next.
class SkeletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data = SkeletonData::Parse(kRig, "rig");
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override {
        Engine::Shutdown();
        SkeletonAssets::SetTextureLoader(nullptr);
        Time::Reset();
    }
    std::shared_ptr<SkeletonData> data;
};

// Writes the text under a fixed name in the system's temporary folder, replacing what an earlier
// run left there. The stream closes at the end of its statement, so the file is complete when its
// path is returned.
std::string TempFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path.string();
}

}  // namespace

// Four ways a file can be unusable as a whole: absent, cut off, without bones, or with a bone
// whose parent does not exist. Each must give null and an error containing the path, so that the
// log tells which file to mend.
TEST_F(SkeletonTest, BadFilesAreReportedByNameAndGiveNoData) {
    struct Case {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing", "/nonexistent/dir/gone.json"},
        {"malformed", TempFile("skel_malformed.json", "{\"bones\": [ {\"name\": ")},
        {"no bones", TempFile("skel_nobones.json", R"({"slots": []})")},
        {"unknown parent",
         TempFile("skel_orphan.json",
                  R"({"bones": [{"name": "root"}, {"name": "a", "parent": "zz"}]})")},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error from an earlier file cannot satisfy the check.
        LogCapture log;
        EXPECT_EQ(SkeletonData::Load(c.path), nullptr) << c.what;
        EXPECT_TRUE(log.AnyErrorMentions(c.path)) << c.what;
    }
}

// In contrast to an unusable file, a wrong detail costs only that detail: the bad number becomes
// 0, and the slot and the timeline on unknown bones are dropped, while the rest loads.
TEST_F(SkeletonTest, BadValuesInsideAGoodFileAreReportedAndDefaulted) {
    LogCapture log;
    auto d = SkeletonData::Parse(R"({"bones": [{"name": "root", "x": "far"}],
        "slots": [{"name": "s", "bone": "nobody"}],
        "animations": {"a": {"bones": {"ghost": {"rotate": [{"time": 0, "angle": 5}]}},
                             "slots": {}}}})",
                                 "odd");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->bones[0].x, 0);
    EXPECT_TRUE(d->slots.empty());
    ASSERT_NE(d->FindAnimation("a"), nullptr);
    EXPECT_TRUE(d->FindAnimation("a")->bones.empty());
    // One each for the text given as x, the slot on bone "nobody" and the keys for bone "ghost".
    // It is a lower bound, so further warnings are allowed.
    EXPECT_GE(log.warnings.size(), 3u);
}

TEST_F(SkeletonTest, AnAnimationTheSameAsAnotherCopiesItUnderItsOwnName) {
    LogCapture log;
    auto d = SkeletonData::Parse(R"({"bones": [{"name": "root"}],
        "animations": {"idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0},
                                                              {"time": 2, "angle": 30}]}}},
                       "red-idle": {"same": "idle"},
                       "ghost": {"same": "nowhere"},
                       "odd": {"same": 7}}})",
                                 "same");
    ASSERT_NE(d, nullptr);
    const Animation* idle = d->FindAnimation("idle");
    const Animation* red = d->FindAnimation("red-idle");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name, "red-idle");
    // No duration is written in the file; it comes from the last key, at 2 seconds, and the copy
    // has it too.
    EXPECT_FLOAT_EQ(red->duration, 2);
    ASSERT_EQ(red->bones.size(), idle->bones.size());
    // A reference to an unknown animation, or one that is not a name, creates no animation at all
    // rather than an empty one.
    EXPECT_EQ(d->FindAnimation("ghost"), nullptr);
    EXPECT_EQ(d->FindAnimation("odd"), nullptr);
    EXPECT_EQ(log.warnings.size(), 2u) << "one warning for each copy of nothing";
}

TEST_F(SkeletonTest, WorldPositionsFollowTheParentChain) {
    Skeleton sk(data);
    // No update is needed before this read: a new Skeleton already has its setup pose worked out.
    // The hand's local (5, 0) turned 90 degrees is (0, 5), and the arm's (10, 0) is added to that.
    Vector2 hand = sk.BoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 10, 1e-4);  // the arm turned 90 degrees: its x axis points up
    EXPECT_NEAR(hand.y, 5, 1e-4);
    // The arm's doubled x scale stretches the hand's 5 to 10, which points up after the turn; the
    // root's 3 moves everything right, giving (13, 10).
    sk.FindBone("arm")->scaleX = 2;
    sk.FindBone("root")->x = 3;
    sk.UpdateWorldTransform();
    hand = sk.BoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, 13, 1e-4);
    EXPECT_NEAR(hand.y, 10, 1e-4);
    const Bone& arm = *sk.FindBone("arm");
    // The way back: (13, 10) less the arm's origin (13, 0) is (0, 10), which turns back to (10, 0)
    // and is divided by the scale of 2 to give 5.
    Vector2 back = arm.WorldToLocal(hand);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    EXPECT_NEAR(arm.WorldRotation(), 90, 1e-3);

    // Scale and flip act on the whole skeleton: (13, 10) halves to (6.5, 5) and its x is then
    // negated.
    sk.scale = 0.5f;
    sk.flipX = true;
    sk.UpdateWorldTransform();
    hand = sk.BoneWorldPosition("hand");
    EXPECT_NEAR(hand.x, -6.5f, 1e-4);
    EXPECT_NEAR(hand.y, 5, 1e-4);

    LogCapture log;
    // An unknown bone gives the origin and an error, so a caller cannot tell it by value from a
    // bone that really is at (0, 0).
    EXPECT_EQ(sk.BoneWorldPosition("tail"), Vector2(0, 0));
    EXPECT_TRUE(log.AnyErrorMentions("tail"));
}

TEST_F(SkeletonTest, CurvesShapeTheValueBetweenKeys) {
    Curve linear, stepped, easeIn;
    stepped.type = Curve::Type::Stepped;
    easeIn.type = Curve::Type::Bezier;
    easeIn.cx1 = 0.42f, easeIn.cy1 = 0, easeIn.cx2 = 1, easeIn.cy2 = 1;
    EXPECT_FLOAT_EQ(linear.Apply(0.3f), 0.3f);
    // A stepped curve holds the first key's value right up to the second key and jumps only there.
    EXPECT_FLOAT_EQ(stepped.Apply(0.99f), 0);
    EXPECT_FLOAT_EQ(stepped.Apply(1), 1);
    EXPECT_LT(easeIn.Apply(0.5f), 0.4f);  // a slow start
    EXPECT_NEAR(easeIn.Apply(0), 0, 1e-4);
    EXPECT_NEAR(easeIn.Apply(1), 1, 1e-4);
    // Sampled every 0.05, the curve must rise strictly, as a solver that stalled or jumped back
    // between its ends would fail here.
    for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_LT(easeIn.Apply(t - 0.05f), easeIn.Apply(t));

    // Through an animation: the arm's rotation half-way through each animation.
    struct Case {
        const char* animation;
        float expect;  // degrees added to the setup rotation at t = 0.5
    } cases[] = {{"linear", 45}, {"stepped", 0}};
    for (const Case& c : cases) {
        Skeleton sk(data);
        AnimationState st(data);
        st.SetAnimation(0, c.animation, false);
        // Both animations have keys at 0 and 1 second, so this lands half-way: linear gives 45 of
        // its 90 degrees and stepped still gives 0, on top of the arm's setup 90.
        st.Update(0.5f);
        st.Apply(sk);
        EXPECT_NEAR(sk.FindBone("arm")->rotation, 90 + c.expect, 1e-3) << c.animation;
    }
    Skeleton sk(data);
    AnimationState st(data);
    st.SetAnimation(0, "bezier", false);
    st.Update(0.5f);
    st.Apply(sk);
    // The curve read from the rig's JSON has the same control points as easeIn above, so the arm
    // must turn by 100 degrees times the same fraction.
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90 + 100 * easeIn.Apply(0.5f), 1e-3);
    EXPECT_LT(sk.FindBone("arm")->rotation, 90 + 40);
}

// A curve can be given by name instead of four numbers. The curve on a key shapes the stretch from
// that key to the next, so the first key's runs from 0 to 1 second and the second's from 1 to 2.
TEST_F(SkeletonTest, NamedCurvesOvershootAndAnticipate) {
    auto d =
        SkeletonData::Parse(R"({"bones": [{"name": "root"}], "animations": {"a": {"bones": {"root":
        {"rotate": [{"time": 0, "angle": 0, "curve": "backOut"}, {"time": 1, "angle": 10, "curve": "backIn"},
                    {"time": 2, "angle": 0}]}}}}})",
                            "named");
    ASSERT_NE(d, nullptr);
    const auto& keys = d->FindAnimation("a")->bones[0].rotate;
    // Started at the far ends of the normal 0 to 1 range, so the checks below pass only if a
    // sample goes past 1 or under 0.
    float peak = 0, dip = 1;
    for (float t = 0; t <= 1; t += 0.02f) {
        peak = std::max(peak, keys[0].curve.Apply(t));
        dip = std::min(dip, keys[1].curve.Apply(t));
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(dip, -0.05f);
}

// The rig lists "b" at 0.75 ahead of "a" at 0.25, so the order seen here also shows that events
// fire by time and not by their place in the file.
TEST_F(SkeletonTest, LoopCompletesOncePerCycleAndEventsFireInOrderAcrossBoundaries) {
    AnimationState st(data);
    std::vector<std::string> seen;
    auto entry = st.SetAnimation(0, "cycle", true);
    entry->Event += [&](TrackEntry&, const SkeletonEvent& e) { seen.push_back(e.data.name); };
    entry->Complete +=
        [&](TrackEntry& t) { seen.push_back("done" + std::to_string(t.completedCycles)); };
    int stateEvents = 0;
    st.Event += [&](TrackEntry&, const SkeletonEvent&) { ++stateEvents; };

    st.Update(0.1f);
    EXPECT_TRUE(seen.empty());
    // One step from 0.1 to 2.3 passes 0.25, 0.75, 1, 1.25, 1.75, 2 and 2.25. Nothing may be
    // skipped or put together, and each completion comes between the events of its cycle and those
    // of the next.
    st.Update(2.2f);  // to 2.3: the rest of cycle 1, all of cycle 2, the start of cycle 3
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "done1", "a", "b", "done2", "a"}));
    // Rounding may leave the time just short of 2.75 or just past it, so the small second step
    // makes sure it is passed. The count of three then shows that "b" fired once there, neither
    // lost nor doubled.
    st.Update(0.45f);  // to about 2.75, where "b" sits
    st.Update(0.01f);
    EXPECT_EQ(seen.back(), "b");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "b"), 3);
    // Three of "a" and three of "b". Completions go to their own listeners and are not counted as
    // events.
    EXPECT_EQ(stateEvents, 6);
    EXPECT_EQ(entry->completedCycles, 2);
}

TEST_F(SkeletonTest, OneShotCompletesOnceAndHoldsItsLastPose) {
    AnimationState st(data);
    Skeleton sk(data);
    int completes = 0, ends = 0;
    auto entry = st.SetAnimation(0, "linear", false);
    entry->Complete += [&](TrackEntry&) { ++completes; };
    entry->End += [&](TrackEntry&) { ++ends; };
    // Far past the one second the animation lasts, and then again: the second update must not
    // complete it anew.
    st.Update(5);
    st.Update(5);
    st.Apply(sk);
    EXPECT_EQ(completes, 1);
    // The setup 90 plus the last key's 90, held long after the end.
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 180, 1e-3);
    // Completing is not ending: a finished one-shot stays on its track, and End fires once another
    // animation takes its place. The entry can still be read afterwards through the handle held
    // here.
    EXPECT_EQ(ends, 0);
    st.SetAnimation(0, "cycle", true);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(entry->ended);
}

TEST_F(SkeletonTest, EventsCarryTheirValuesAndListenersCanLeave) {
    AnimationState st(data);
    std::vector<SkeletonEvent> got;
    // Add returns an id, which Remove takes; that is how a listener can leave later.
    int id = st.Event.Add([&](TrackEntry&, const SkeletonEvent& e) { got.push_back(e); });
    st.SetAnimation(0, "valued", false);
    // Passes the event at 0.1 but not the one at 0.2.
    st.Update(0.15f);
    st.Event.Remove(id);
    // Reaches 0.25 and so passes the second event, which the removed listener must not receive.
    st.Update(0.1f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].data.name, "step");
    // The key at 0.1 gives no values of its own, so it carries those the rig's "events" section
    // defines for "step".
    EXPECT_EQ(got[0].data.intValue, 7);
    EXPECT_FLOAT_EQ(got[0].data.floatValue, 0.5f);
    EXPECT_EQ(got[0].data.stringValue, "left");
    // The second key sets its own int. It is read from the data, as the listener had left before
    // that event fired.
    EXPECT_EQ(data->FindAnimation("valued")->events[1].data.intValue, 3);
}

// Calling SetAnimation from inside an event listener changes the track while Update is still
// walking through the old animation's events.
TEST_F(SkeletonTest, AListenerThatReplacesTheAnimationStopsTheOldOnesEvents) {
    AnimationState st(data);
    std::vector<std::string> seen;
    auto entry = st.SetAnimation(0, "cycle", true);
    st.Event += [&](TrackEntry& t, const SkeletonEvent& e) {
        seen.push_back(t.animationName + ":" + e.data.name);
        if (e.data.name == "a") st.SetAnimation(0, "valued", false);
    };
    // Without the switch this step would cover three cycles. It stops at the first "a", at 0.25,
    // and drops "b" and the completions. The new animation does not get the time left over either:
    // its own "step" events would otherwise appear in the list.
    st.Update(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"cycle:a"}));
    EXPECT_EQ(entry->completedCycles, 0);
    EXPECT_EQ(st.GetCurrent(0)->animationName, "valued");
}

TEST_F(SkeletonTest, AttachmentKeysSwitchSlotsAndTheNextAnimationRestoresThem) {
    Skeleton sk(data);
    AnimationState st(data);
    // The name of the attachment a slot shows, or "-" when the slot is empty.
    auto shown = [&](const char* slot) {
        const Slot* s = sk.FindSlot(slot);
        return s->attachment ? s->attachment->name : std::string("-");
    };
    st.SetAnimation(0, "dress", false);
    st.Update(0.1f);
    st.Apply(sk);
    EXPECT_EQ(shown("sleeve"), "big");
    EXPECT_EQ(shown("glove"), "-");  // its first key is later
    // At 0.4, past the glove's key at 0.25.
    st.Update(0.3f);
    st.Apply(sk);
    EXPECT_EQ(shown("glove"), "mitt");
    // At 0.6, past the sleeve's key at 0.5, whose null name empties the slot.
    st.Update(0.2f);
    st.Apply(sk);
    EXPECT_EQ(shown("sleeve"), "-");
    st.SetAnimation(0, "linear", true);
    // "linear" has no attachment keys, so the slots "dress" had changed return to their setup: the
    // box on the sleeve and nothing on the glove.
    st.Update(0.1f);
    st.Apply(sk);
    EXPECT_EQ(shown("sleeve"), "box");
    EXPECT_EQ(shown("glove"), "-");
}

// The counterpart of the test above: changing animation must restore only what the old animation
// had keyed. Neither "linear" nor "move" has keys for the glove, so clothing put on by game code
// has to survive both.
TEST_F(SkeletonTest, AttachmentsSetByCodeStayAcrossAnimationsThatDoNotKeyThem) {
    Skeleton sk(data);
    AnimationState st(data);
    EXPECT_TRUE(sk.SetAttachment("glove", "mitt"));
    st.SetAnimation(0, "linear", true);
    st.Update(0.5f);
    st.Apply(sk);
    st.SetAnimation(0, "move", true);
    st.Update(0.5f);
    st.Apply(sk);
    ASSERT_NE(sk.FindSlot("glove")->attachment, nullptr);
    EXPECT_TRUE(sk.ClearAttachment("glove"));
    EXPECT_EQ(sk.FindSlot("glove")->attachment, nullptr);

    LogCapture log;
    EXPECT_FALSE(sk.SetAttachment("hat", "mitt"));
    // "box" does exist in the skin, but for the sleeve. Attachments are looked up per slot, and a
    // refused call leaves the slot as it was.
    EXPECT_FALSE(sk.SetAttachment("glove", "box"));  // the skin has no "box" for the glove
    EXPECT_TRUE(log.AnyErrorMentions("hat"));
    EXPECT_TRUE(log.AnyErrorMentions("box"));
    EXPECT_EQ(sk.FindSlot("glove")->attachment, nullptr);
}

TEST_F(SkeletonTest, UnknownAnimationIsReportedAndLeavesTheTrackAlone) {
    AnimationState st(data);
    auto playing = st.SetAnimation(0, "linear", true);
    LogCapture log;
    // A refused call still returns an entry, already marked as ended, so callers may add listeners
    // to it or wait for it without a null check.
    auto refused = st.SetAnimation(0, "dance", true);
    ASSERT_NE(refused, nullptr);
    EXPECT_TRUE(refused->ended);
    EXPECT_EQ(st.GetCurrent(0), playing);
    EXPECT_FALSE(playing->ended);
    EXPECT_TRUE(log.AnyErrorMentions("dance"));
}

TEST_F(SkeletonTest, CrossfadeBlendsFromTheOldPose) {
    Skeleton sk(data);
    AnimationState st(data);
    // Each change of animation now fades over 0.2 seconds.
    st.defaultMix = 0.2f;
    st.SetAnimation(0, "stepped", true);  // holds the arm at +0
    st.Update(0.1f);
    st.SetAnimation(0, "linear", false);  // +0 at its start, rising 90 a second
    // "linear" is now 0.1 seconds in, at +9, and the fade is at 0.1 / 0.2 = one half, so with the
    // old pose at +0 the arm gets +4.5.
    st.Update(0.1f);
    st.Apply(sk);
    // Half-way through the mix: half of linear's +9.
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90 + 4.5f, 1e-3);
    // At 0.3 seconds the fade is over and the arm shows all of linear's 0.3 * 90 = 27.
    st.Update(0.2f);
    st.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90 + 27, 1e-3);
}

TEST_F(SkeletonTest, TimeScaleSpeedsPlayback) {
    AnimationState st(data);
    st.timeScale = 2;
    auto e = st.SetAnimation(0, "cycle", true);
    e->timeScale = 1.5f;
    st.Update(0.1f);
    // The two scales multiply: 0.1 * 2 * 1.5 = 0.3.
    EXPECT_NEAR(e->trackTime, 0.3f, 1e-5);
}

TEST_F(SkeletonTest, BoneOverrideFollowsATransformWhileEnabledAndAlive) {
    Skeleton sk(data);
    auto* target = GameObject::Create("target");
    target->transform().localPosition = {3, 4, 0};
    // The 10 is the number of skeleton units for each unit of the target's position, so (3, 4)
    // puts the bone at (30, 40).
    ASSERT_TRUE(sk.OverrideBone("hand", &target->transform(), 10));
    AnimationState st(data);
    st.SetAnimation(0, "move", true);
    st.Update(0.5f);
    st.Apply(sk);
    sk.UpdateWorldTransform();
    // The override replaces the animated value and is not added to it; the animation alone would
    // put x at 10.
    EXPECT_FLOAT_EQ(sk.FindBone("hand")->x, 30);
    EXPECT_FLOAT_EQ(sk.FindBone("hand")->y, 40);
    Vector2 w = sk.BoneWorldPosition("hand");
    // In the arm's space (30, 40) turns 90 degrees to (-40, 30), and the arm's own position (10,
    // 0) is added.
    EXPECT_NEAR(w.x, 10 - 40, 1e-3);  // the arm is turned 90 degrees
    EXPECT_NEAR(w.y, 30, 1e-3);

    sk.overridesEnabled = false;
    st.Apply(sk);
    sk.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(sk.FindBone("hand")->x, 5 + 5);  // setup 5 plus the animation's 5

    sk.overridesEnabled = true;
    // The override still points at the destroyed object's transform. The next Apply has to notice
    // that and leave the bone to the animation, which gives 5 + 5 = 10 again.
    GameObject::DestroyImmediate(target);
    st.Apply(sk);
    sk.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(sk.FindBone("hand")->x, 10);

    LogCapture log;
    EXPECT_FALSE(sk.OverrideBone("wing", nullptr));
    EXPECT_TRUE(log.AnyErrorMentions("wing"));
}

namespace {
// A second rig for swapping: the same bones plus an eye bone, and its own animation.
const char* kOtherRig = R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm"}, {"name": "eye", "parent": "root", "y": 2}],
  "slots": [{"name": "sleeve", "bone": "arm", "attachment": "box"}],
  "skin": {"sleeve": {"box": {"path": "t/box.png", "width": 1, "height": 1}}},
  "animations": {"idle": {"duration": 2}, "linear": {"duration": 1}}})";
}  // namespace

// Follows what lasts when a component is given other data: the old track ends, the skeleton is
// built anew, while bone overrides and the listeners on the state carry over.
TEST_F(SkeletonTest, SwappingDataAndReinitialisingRebuildsThePose) {
    auto* obj = GameObject::Create("pet");
    auto* anim = obj->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = data;
    anim->Initialize(true);
    ASSERT_TRUE(anim->valid());
    auto* eyeTarget = GameObject::Create("eyeTarget");
    eyeTarget->transform().localPosition = {0.5f, 0, 0};
    auto old = anim->state().SetAnimation(0, "cycle", true);
    int ended = 0, stateEvents = 0;
    // This listener is on the entry rather than the state, so it sees its own animation ended by
    // the swap.
    old->End += [&](TrackEntry&) { ++ended; };
    anim->state().Event += [&](TrackEntry&, const SkeletonEvent&) { ++stateEvents; };
    {
        LogCapture log;
        EXPECT_FALSE(anim->OverrideBone("eye", &eyeTarget->transform()));  // not in this rig
        EXPECT_TRUE(anim->OverrideBone("hand", &eyeTarget->transform()));
    }

    auto other = SkeletonData::Parse(kOtherRig, "other");
    anim->skeletonDataAsset = other;
    anim->startingAnimation = "idle";
    // The true asks for a rebuild even though a valid pose exists.
    anim->Initialize(true);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(&anim->skeleton()->data(), other.get());
    EXPECT_EQ(anim->AnimationName(), "idle");
    // The other rig has its arm at x 1, and 192 skeleton units make one world unit.
    EXPECT_NEAR(anim->BoneWorldPosition("arm").x, 1 / 192.f, 1e-6);
    // The override is kept by bone name: 0.5 world units is 96 skeleton units.
    EXPECT_NEAR(anim->skeleton()->FindBone("hand")->x, 96, 1e-3);
    // Read back through the component the position is in world units again: 96 / 192 = 0.5.
    EXPECT_NEAR(anim->BoneLocalPosition("hand").x, 0.5f, 1e-5);
    // Listeners on the state survive the swap.
    EXPECT_EQ(anim->state().Event.size(), 1u);

    // Without overwrite an existing pose is kept.
    anim->skeletonDataAsset = data;
    // The asset has been changed here too, but without overwrite the component goes on using the
    // skeleton it built from the earlier one.
    anim->Initialize(false);
    EXPECT_EQ(&anim->skeleton()->data(), other.get());
}

// A component whose data was never set must stay usable: it reports an error with the object's
// name, builds no quads and refuses attachments.
TEST_F(SkeletonTest, MissingDataDrawsNothingAndReportsTheObject) {
    LogCapture log;
    auto* obj = GameObject::Create("ghost");
    auto* anim = obj->AddComponent<SkeletonAnimation>();
    anim->Initialize(true);
    EXPECT_FALSE(anim->valid());
    EXPECT_TRUE(anim->BuildQuads().empty());
    EXPECT_TRUE(log.AnyErrorMentions("ghost"));
    EXPECT_FALSE(anim->SetAttachment("sleeve", "box"));
    Engine::Frame(1 / 60.f);  // updating and drawing a component without data is harmless
}

TEST_F(SkeletonTest, ComponentAdvancesOnScaledTimeAndBuildsQuadsInLocalUnits) {
    auto* obj = GameObject::Create("pet");
    auto* anim = obj->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = data;
    anim->startingAnimation = "cycle";
    anim->timeScale = 0.5f;
    anim->Initialize(true);
    Time::timeScale = 2;
    // The frame's 0.1 seconds is doubled by the global time scale and halved by the component's
    // own, so the track moves on by 0.1.
    Engine::Frame(0.1f);
    ASSERT_NE(anim->state().GetCurrent(0), nullptr);
    EXPECT_NEAR(anim->state().GetCurrent(0)->trackTime, 0.1f, 1e-5);

    auto quads = anim->BuildQuads();
    ASSERT_EQ(quads.size(), 1u);  // only the sleeve shows an attachment
    // The 4 x 2 box on the arm (turned 90 degrees) at (10, 0), in world units.
    const Vertex* c = quads[0].corners;
    // The box reaches 2 along the arm's x axis and 1 along its y. Its first corner, (-2, 1), turns
    // 90 degrees to (-1, -2); the opposite one, (2, -1), turns to (1, 2). Both are added to the
    // arm's (10, 0).
    EXPECT_NEAR(c[0].position.x, (10 - 1) / 192.f, 1e-5);
    EXPECT_NEAR(c[0].position.y, (0 - 2) / 192.f, 1e-5);
    EXPECT_NEAR(c[2].position.x, (10 + 1) / 192.f, 1e-5);
    EXPECT_NEAR(c[2].position.y, (0 + 2) / 192.f, 1e-5);
    EXPECT_EQ(c[0].uv, Vector2(0, 0));
    EXPECT_EQ(c[2].uv, Vector2(1, 1));

    auto* ui = GameObject::Create("uiPet")->AddComponent<SkeletonGraphic>();
    ui->skeletonDataAsset = data;
    ui->Initialize(true);
    EXPECT_TRUE(ui->IsInterface());
    // The same corner as above, at 10 + 1 = 11, but not divided by 192 for the interface version.
    EXPECT_NEAR(ui->BuildQuads()[0].corners[2].position.x, 11, 1e-4);  // canvas units
}

namespace {
// Plays one animation as a routine and sets done once the wait returns, so a test can tell from
// outside whether the routine is still held up.
class Waiter : public Behaviour {
  public:
    SkeletonAnimation* anim = nullptr;
    std::string animation;
    bool done = false;
    Routine Play() {
        auto entry = anim->state().SetAnimation(0, animation, false);
        co_await WaitForComplete(entry);
        done = true;
    }
};
}  // namespace

TEST_F(SkeletonTest, RoutineWaitsForCompletionAndNeverHangsOnARefusedAnimation) {
    auto* obj = GameObject::Create("pet");
    auto* anim = obj->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = data;
    anim->Initialize(true);
    auto* w = obj->AddComponent<Waiter>();
    w->anim = anim;
    w->animation = "cycle";  // one second long
    w->StartRoutine(w->Play());
    // 50 frames are about 0.83 seconds, short of the one-second animation; the 20 that follow
    // bring it to about 1.17.
    for (int i = 0; i < 50; ++i) Engine::Frame(1 / 60.f);
    EXPECT_FALSE(w->done);
    for (int i = 0; i < 20; ++i) Engine::Frame(1 / 60.f);
    EXPECT_TRUE(w->done);

    LogCapture log;
    w->done = false;
    w->animation = "nothing";
    w->StartRoutine(w->Play());
    // One frame is enough, as the entry of a refused animation is already ended and there is
    // nothing to wait for.
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(w->done);
}

// ------------------------------------------------------------------ Quib's own skeletons

namespace {
// Every one of Quib's four skeletons must have each of these with a duration above zero, so that
// game code can set them by name whichever skeleton is in use.
const char* kQuibAnimations[] = {
    "idle", "blink", "happy", "talk", "eat", "sleep", "angry", "jump",
    // what the house's pet sets
    "nghe", "noi", "ngu", "idle2", "idle-om-meo", "idle-dua-thuc-an", "bi-va", "bi-va2",
    "idle-gian-doi", "idle-no", "uong-grimace_shake", "an-ot", "uong-thuoc-beo",
    "uong-thuoc-giam-beo", "nhai-thuc-an", "uong-thuoc-doc", "uong-thuoc-giai-doc"};
const char* kQuibSkeletons[] = {"quib", "quib_fat", "quib_dead", "quib_dead_fat"};
}  // namespace

TEST(QuibSkeleton, EverySkeletonLoadsWithEveryAnimationAndDirtSlot) {
    for (const char* name : kQuibSkeletons) {
        const std::string path =
            Resources::AssetRoot() + "/skeletons/" + name + ".json";
        LogCapture log;
        auto d = SkeletonData::Load(path);
        ASSERT_NE(d, nullptr) << name;
        // A clean load logs nothing. The message picks the first line from whichever list has one;
        // it is built only when the check fails, so neither list is indexed while both are empty.
        EXPECT_TRUE(log.errors.empty() && log.warnings.empty())
            << name << ": " << (log.errors.empty() ? log.warnings[0] : log.errors[0]);
        for (const char* a : kQuibAnimations) {
            const Animation* anim = d->FindAnimation(a);
            ASSERT_NE(anim, nullptr) << name << " lacks " << a;
            EXPECT_GT(anim->duration, 0) << name << " " << a;
        }
        for (int n = 1; n <= 20; ++n) {
            // FindSlot returns an index, below zero when there is no such slot. The check must
            // stop the test, because the index is used right after and again in the bone
            // comparison below.
            const int slot = d->FindSlot("turnon-d" + std::to_string(n));
            ASSERT_GE(slot, 0) << name << " slot " << n;
            EXPECT_NE(d->FindAttachment(slot, "d" + std::to_string(n)), nullptr)
                << name << " d" << n;
        }
        // Each of the ten places has its own bone, so the spot under the soap can be found.
        for (int n = 1; n <= 10; ++n)
            for (int m = n + 1; m <= 10; ++m)
                EXPECT_NE(d->slots[d->FindSlot("turnon-d" + std::to_string(n))].bone,
                          d->slots[d->FindSlot("turnon-d" + std::to_string(m))].bone);
        const bool dead = std::string(name).find("dead") != std::string::npos;
        // Skeletons with "dead" in their names are excused from having these two bones.
        if (!dead) {
            EXPECT_GE(d->FindBone("mat_trai"), 0) << name;
            EXPECT_GE(d->FindBone("mat_phai"), 0) << name;
        }
        // The events the house's routines listen for.
        for (const char* e : {"drink", "break-bone", "blood-splater"}) {
            // Each event may sit in either of the two animations. Both are in the list checked
            // above, so the lookups cannot give null here.
            bool found = false;
            for (const char* a : {"uong-thuoc-doc", "uong-thuoc-giai-doc"})
                for (const auto& ev : d->FindAnimation(a)->events) found |= ev.data.name == e;
            EXPECT_TRUE(found) << name << " " << e;
        }
    }
}

TEST(QuibSkeleton, PicturesExistAndTheCatStandsAtTheReferenceScale) {
    const std::string art = Resources::AssetRoot() + "/art/";
    for (const char* name : kQuibSkeletons) {
        auto d = SkeletonData::Load(Resources::AssetRoot() + "/skeletons/" + name + ".json");
        ASSERT_NE(d, nullptr);
        for (const auto& [key, a] : d->skin)
            EXPECT_TRUE(std::filesystem::exists(art + a.path)) << name << ": " << art + a.path;
        // No animation is applied, so the height is measured in the setup pose.
        Skeleton sk(d);
        // Started the wrong way round, far beyond real values, so the first edge measured replaces
        // both.
        float top = -1e9f, bottom = 1e9f;
        for (const Slot& s : sk.slots()) {
            if (!s.attachment) continue;
            const Bone& b = sk.bones()[s.bone];
            // Takes the middle of each picture's top and bottom edge, half its height from its
            // centre, through the bone into skeleton space. Slots that show nothing were passed
            // over above.
            for (float dy : {-0.5f, 0.5f}) {
                float y =
                    b.LocalToWorld({s.attachment->x, s.attachment->y + dy * s.attachment->height})
                        .y;
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
        }
        // 3.6 world units are 691 skeleton units, and the 0.4 allows about 77 either way, so each
        // of the skeletons stands about equally tall.
        EXPECT_NEAR((top - bottom) / 192.f, 3.6f, 0.4f) << name;  // about 700 canvas units
    }
}

TEST(QuibSkeleton, IdlePlaysAndTheTailNeverStops) {
    auto d = SkeletonData::Load(Resources::AssetRoot() + "/skeletons/quib.json");
    ASSERT_NE(d, nullptr);
    Skeleton sk(d);
    AnimationState st(d);
    auto e = st.SetAnimation(0, "idle", true);
    EXPECT_GE(e->Duration(), 2.f);
    EXPECT_LE(e->Duration(), 3.f);
    // Every half second of the cycle, the tail's tip swings by at least a degree.
    std::vector<float> tip;
    // 60 steps of 0.05 are three seconds, enough to run past the loop point, so the join between
    // two cycles is checked for a pause as well.
    for (int i = 0; i < 60; ++i) {
        st.Update(0.05f);
        st.Apply(sk);
        tip.push_back(sk.FindBone("tail4")->rotation);
    }
    // Ten samples make half a second. The window slides by one sample at a time, and adding 10 to
    // i, instead of taking it from the size, keeps the unsigned arithmetic from wrapping.
    for (size_t i = 0; i + 10 <= tip.size(); ++i) {
        auto [lo, hi] = std::minmax_element(tip.begin() + i, tip.begin() + i + 10);
        EXPECT_GT(*hi - *lo, 1.f) << "window at " << i * 0.05f << " s";
    }
    // A second completion would need at least four seconds, as the cycle lasts two or more.
    EXPECT_EQ(e->completedCycles, 1);
}
