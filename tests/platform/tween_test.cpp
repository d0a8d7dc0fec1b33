/*
 * Drives the tween system through whole engine frames and checks the values, callback counts and
 * active counts that result. Most tests start tweens on a local Value or a Transform, advance time
 * with Run in steps of 0.05 seconds, and compare with positions worked out by hand, using linear
 * easing where a midpoint matters. Easing curves are evaluated directly, without frames. The later
 * tests build on the basic timing: loops, early endings, dying targets, changes made inside
 * callbacks, counters, transform effects and sequences. Engine and time state is shared by the
 * whole process, so the fixture shuts the engine down after each test.
 */
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"

using namespace platform;

namespace {

// Gives each test a seeded random generator, so shakes repeat from run to run, and an engine
// shutdown at the end. Tests may leave objects, running tweens or a changed Time::timeScale
// behind, because that shutdown is the only cleanup between them.
class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Random::Seed(7); }
    void TearDown() override { Engine::Shutdown(); }
    // Runs frames of `step` seconds until `seconds` have passed.
    static void Run(float seconds, float step = 0.05f) {
        // Rounds to the nearest frame count, since a float division such as 0.25 / 0.05 may land
        // just under 5 and lose a frame when cut to an int.
        int n = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < n; ++i) Engine::Frame(step);
    }
};

// A float the tests animate through a getter and a setter.
struct Value {
    float v = 0;
    // Counts setter calls, which lets a test tell "never written" from "written with the same
    // value".
    int sets = 0;
    Tween To(float end, float duration) {
        // Both lambdas hold this, so the Value must stay at its address for as long as the tween
        // can run.
        return Tweens::To([this] { return v; },
                          [this](float x) {
                              v = x;
                              ++sets;
                          },
                          end, duration);
    }
};

// The order matters: Linear stands alone at index 0, then come triples of in, out and in-out. The
// mirror test finds the partners of a curve by index alone.
const Ease kAllEases[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                          Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                          Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                          Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                          Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                          Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                          Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                          Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};

}  // namespace

// ------------------------------------------------------------------ easing

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : kAllEases) {
        EXPECT_FLOAT_EQ(Evaluate(e, 0.f), 0.f) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
        // Samples just inside the ends catch a curve that hits 0 and 1 only at the exact endpoints
        // and jumps next to them.
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.f, 0.05f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.f, 0.05f) << static_cast<int>(e);
    }
}

TEST(Ease, OutCurvesMirrorInCurvesAndInOutCurvesAreSymmetric) {
    // (in, out, in-out) triples of the Penner set.
    for (int i = 1; i + 2 < static_cast<int>(std::size(kAllEases)); i += 3) {
        Ease in = kAllEases[i], out = kAllEases[i + 1], inOut = kAllEases[i + 2];
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.9f}) {
            EXPECT_NEAR(Evaluate(in, t), 1.f - Evaluate(out, 1.f - t), 1e-4f) << i << " t=" << t;
            EXPECT_NEAR(Evaluate(inOut, t), 1.f - Evaluate(inOut, 1.f - t), 1e-4f)
                << i << " t=" << t;
        }
    }
}

// The expected numbers follow from the usual formulas. In-expo at 0.5 is 2 to the power -5, or
// 0.03125, and in-back is 2.70158 * 0.125 - 1.70158 * 0.25, or -0.0876975.
TEST(Ease, KnownMidValues) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.f / 3.f, 0.5f},
        {Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    // Out-back overshoots before settling; out-elastic rings past the end too.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.2f), 1.f);
    // Outside [0, 1] the curve is clamped.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, -2.f), 0.f);
    // It is the time that is clamped, not the result: the overshoot above 1 checked before must
    // survive.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InBack, 3.f), 1.f);
}

// ------------------------------------------------------------------ basic timing

TEST_F(TweenTest, FloatMovesWithTheEaseAndCompletesOnceExactlyOnTheEnd) {
    Value x;
    int completes = 0, kills = 0;
    x.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Run(0.25f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);
    Run(0.25f);
    EXPECT_NEAR(x.v, 5.f, 1e-4f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    // Ten more frames after the end must not call the setter again, so the count is kept for
    // comparison.
    int sets = x.sets;
    Run(0.5f);
    EXPECT_EQ(x.sets, sets);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The setter stays silent during the delay, so the outside write of 4 survives and becomes the
// start. Half a second later the value is 4 + (10 - 4) * 0.5 = 7, not the 5 that a start read at
// creation would give.
TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
    Value x;
    int starts = 0;
    x.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Run(0.25f);
    x.v = 4;  // moved by someone else during the delay
    Run(0.2f);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(x.sets, 0);
    Run(0.05f);  // the delay ends: start captured at 4
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(x.v, 4.f);
    Run(0.5f);
    EXPECT_NEAR(x.v, 7.f, 1e-4f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10.f);
    EXPECT_EQ(starts, 1);
}

// Creating the tween does not complete it; that takes a frame. With timeScale 0 the frame adds no
// scaled time, yet a tween with no duration left to wait for still finishes.
TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstAdvanceEvenWithTimeStopped) {
    Value x;
    bool done = false;
    x.To(3, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    Time::timeScale = 0;
    Engine::Frame(0.016f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x.v, 3.f);
}

// SetUpdate(true) makes a tween ignore timeScale. In the last 0.25 seconds the scaled tween gains
// 0.5 at double speed, while the real-time one gains 0.25 on top of its earlier 0.5.
TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroAndRealTimeGoesOn) {
    Value scaled, real;
    scaled.To(1, 1).SetEase(Ease::Linear);
    real.To(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::timeScale = 0;
    Run(0.5f);
    EXPECT_FLOAT_EQ(scaled.v, 0.f);
    EXPECT_NEAR(real.v, 0.5f, 1e-4f);
    Time::timeScale = 2;
    Run(0.25f);
    EXPECT_NEAR(scaled.v, 0.5f, 1e-4f);
    EXPECT_NEAR(real.v, 0.75f, 1e-4f);
}

TEST_F(TweenTest, RelativeAddsTheEndToTheStart) {
    Value x;
    x.v = 5;
    x.To(2, 0.5f).SetRelative();
    Run(0.5f);
    EXPECT_FLOAT_EQ(x.v, 7.f);
}

// The vector tween keeps the default ease, so only its end is checked. The colour tween is linear
// and can be checked half-way too.
TEST_F(TweenTest, VectorAndColourTweensReachTheirEnds) {
    Vector2 anchored{0, 0};
    Color colour{1, 1, 1, 1};
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{100, -50}, 0.5f);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0, 0, 0}, 0.5f)
        .SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    Run(0.25f);
    EXPECT_EQ(anchored, (Vector2{100, -50}));
    EXPECT_EQ(colour, (Color{1, 0, 0, 0}));
}

// ------------------------------------------------------------------ loops

TEST_F(TweenTest, LoopTypesEndWhereTheyShould) {
    // With a 0 to 10 tween of one second, yoyo runs back on every second cycle, so two loops end
    // at 0 and three at 10. Incremental starts each cycle where the last one ended: 10 + 5 = 15 at
    // 1.5 seconds, and 30 after three.
    struct Case {
        LoopType type;
        int loops;
        float atOnePointFive, end;
    } cases[] = {
        {LoopType::Restart, 2, 5.f, 10.f},
        {LoopType::Yoyo, 2, 5.f, 0.f},
        {LoopType::Yoyo, 3, 5.f, 10.f},
        {LoopType::Incremental, 3, 15.f, 30.f},
    };
    for (const Case& c : cases) {
        Value x;
        int steps = 0, completes = 0;
        x.To(10, 1)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Run(1.5f);
        EXPECT_NEAR(x.v, c.atOnePointFive, 1e-3f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, 1);
        // Runs the remaining time plus one extra second, so a value or step count that kept
        // changing after the last loop would show.
        Run(c.loops - 1.5f + 1.f);
        EXPECT_NEAR(x.v, c.end, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
        // Ends this case while its locals still exist, so the next one starts with a fresh engine.
        Engine::Shutdown();
    }
}

TEST_F(TweenTest, EndlessYoyoKeepsGoingUntilKilled) {
    Value x;
    int steps = 0;
    bool completed = false;
    Tween t = x.To(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    t.OnStepComplete([&] { ++steps; }).OnComplete([&] { completed = true; });
    // 5.25 seconds hold ten full cycles of 0.5 and half of another. After an even number of cycles
    // the yoyo is heading up, which puts it at 0.5.
    Run(5.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(steps, 10);
    EXPECT_NEAR(x.v, 0.5f, 1e-3f);  // on the way up again
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

// ------------------------------------------------------------------ kill, complete, pause

TEST_F(TweenTest, KillWithOrWithoutCompletion) {
    // A plain Kill leaves the value at 5 and skips OnComplete, while Kill(true) first jumps to 10
    // and calls it. OnKill runs once either way, and the extra second shows that nothing follows.
    for (bool complete : {false, true}) {
        Value x;
        int completes = 0, kills = 0;
        Tween t = x.To(10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] {
            ++kills;
        });
        Run(0.5f);
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        EXPECT_NEAR(x.v, complete ? 10.f : 5.f, 1e-4f);
        Run(1);
        EXPECT_NEAR(x.v, complete ? 10.f : 5.f, 1e-4f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_EQ(kills, 1);
        Engine::Shutdown();
    }
}

// No frame has run and the delay is still pending, yet Complete goes straight to the end. The
// second call finds an inactive tween and must not repeat the callback.
TEST_F(TweenTest, CompleteJumpsToTheEndBeforeTheFirstStep) {
    Value x;
    x.v = 2;
    int completes = 0;
    Tween t = x.To(8, 1).SetDelay(1).OnComplete([&] { ++completes; });
    t.Complete();
    EXPECT_FLOAT_EQ(x.v, 8.f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    t.Complete();
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Value x;
    Tween t = x.To(1, 1).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(1);
    EXPECT_NEAR(x.v, 0.25f, 1e-4f);
    t.Play();
    Run(0.5f);
    EXPECT_NEAR(x.v, 0.75f, 1e-4f);
    // Elapsed counts only the time played, 0.25 + 0.5, and leaves out the paused second.
    EXPECT_NEAR(t.Elapsed(), 0.75f, 1e-4f);
}

// Kill on a finds x and also the move, which takes its target from the transform without a
// SetTarget call. KillById goes by id alone, so it counts y, which has a target, and z, which has
// none.
TEST_F(TweenTest, KillByTargetAndByIdCountOnlyTheirOwn) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Value x, y, z;
    x.To(1, 1).SetTarget(*a);
    y.To(1, 1).SetTarget(*b).SetId(7);
    Tweens::LocalMove(a->transform(), {1, 0, 0}, 1);
    z.To(1, 1).SetId(7);
    EXPECT_EQ(Tweens::ActiveCount(), 4);
    EXPECT_EQ(Tweens::Kill(*a), 2);
    EXPECT_EQ(Tweens::KillById(7), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompleting) {
    Value x, y;
    int completes = 0;
    x.To(1, 1).OnComplete([&] { ++completes; });
    y.To(1, 1).OnComplete([&] { ++completes; });
    Run(0.1f);
    Tweens::KillAll();
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Run(1);
    EXPECT_EQ(completes, 0);
}

// ------------------------------------------------------------------ targets

TEST_F(TweenTest, ADestroyedTargetKillsItsTweensSilently) {
    GameObject* obj = GameObject::Create("fading");
    Value alpha;
    int callbacks = 0;
    // One counter serves both OnComplete and OnKill, so a zero at the end proves that neither ran.
    // This differs from an explicit Kill, which does call OnKill.
    auto count = [&] { ++callbacks; };
    alpha.To(1, 1).SetTarget(*obj).OnComplete(count).OnKill(count);
    Tweens::LocalMove(obj->transform(), {5, 0, 0}, 1).OnComplete(count).OnKill(count);
    Run(0.5f);
    int sets = alpha.sets;
    GameObject::Destroy(obj);
    Run(1);
    EXPECT_EQ(alpha.sets, sets);  // not even the frame the object was queued
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A tween aimed at a component also counts as belonging to its object. The second tween is needed
// because Kill has already ended the first; this one has to disappear through the object's
// destruction instead.
TEST_F(TweenTest, AComponentTargetDiesWithItsObjectAndKillOnTheObjectFindsIt) {
    GameObject* obj = GameObject::Create("bar");
    Component* fill = obj->AddComponent<Component>();
    Value amount;
    amount.To(1, 1).SetTarget(*fill);
    EXPECT_EQ(Tweens::Kill(*obj), 1);
    amount.To(1, 1).SetTarget(*fill);
    Run(0.1f);
    GameObject::DestroyImmediate(obj);
    Run(0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ------------------------------------------------------------------ callbacks

TEST_F(TweenTest, TweensMadeInCallbacksStartNextFrameAndSelfKillIsSafe) {
    Value x, y;
    Tween self;
    int updates = 0;
    x.To(1, 0).OnComplete([&] { y.To(1, 0); });
    self = Tweens::Delay(10).OnUpdate([&] {
        ++updates;
        self.Kill();
        self = Tween();  // drop the last outside reference mid-callback
    });
    Engine::Frame(0.05f);
    EXPECT_FLOAT_EQ(x.v, 1.f);
    EXPECT_EQ(y.sets, 0);  // made during this frame's advance
    EXPECT_EQ(updates, 1);
    Engine::Frame(0.05f);
    EXPECT_FLOAT_EQ(y.v, 1.f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

namespace {
// Starts a tween from its first Update.
class Starter : public Behaviour {
  public:
    Value* value = nullptr;
    bool made = false;
    void Update() override {
        if (made) return;
        made = true;
        value->To(1, 1).SetEase(Ease::Linear).SetTarget(*this);
    }
};
}  // namespace

// Updates run before the tween step of the same frame, so the new tween already moves by 0.25. A
// tween made inside a tween callback has to wait a frame instead.
TEST_F(TweenTest, ATweenMadeInUpdateAdvancesInThatFramesTweenStep) {
    Value x;
    GameObject::Create("starter")->AddComponent<Starter>()->value = &x;
    Engine::Frame(0.25f);
    EXPECT_NEAR(x.v, 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillWithCompletionFromItsOwnUpdateCompletesOnce) {
    Value x;
    Tween t;
    int completes = 0, kills = 0;
    // The callback reads t only when a frame runs, and by then this assignment is done. The kill
    // happens in the middle of the tween's own advance, which must not go on to complete it a
    // second time.
    t = x.To(10, 1).OnUpdate([&] { t.Kill(true); }).OnComplete([&] { ++completes; }).OnKill([&] {
        ++kills;
    });
    Run(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10.f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// An endless tween has no final cycle, so Complete uses the current one. At 1.5 seconds that is
// the way back from 1 to 0, hence the end value 0.
TEST_F(TweenTest, CompleteEndsAnEndlessTweenAtTheEndOfItsCycle) {
    Value x;
    bool done = false;
    Tween t = x.To(1, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        done = true;
    });
    Run(1.5f);  // half-way back
    t.Complete();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(x.v, 0.f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ACallbackMayKillAnotherTweenOrEverything) {
    Value x, y;
    int yCompletes = 0;
    Tween other = y.To(1, 0.2f).OnComplete([&] { ++yCompletes; });
    x.To(1, 0.1f).OnComplete([&] { other.Kill(); });
    // Both delays fall due on the first 0.05 second frame, so KillAll empties the set while it is
    // being advanced. The tween y needs 0.2 seconds and therefore never completes.
    Tweens::Delay(0.05f).OnComplete([] { Tweens::KillAll(); });
    Tweens::Delay(0.05f).OnComplete([] {});
    Run(0.5f);
    EXPECT_EQ(yCompletes, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ------------------------------------------------------------------ counters

TEST_F(TweenTest, CounterShowsEveryWholeNumberOnceAndEndsOnTheLast) {
    std::vector<int> shown;
    bool done = false;
    Tweens::Counter(3, 17, 1, [&](int v) { shown.push_back(v); }).OnComplete([&] { done = true; });
    Run(0.9f, 1 / 60.f);
    EXPECT_FALSE(done);
    // Twelve more frames after the first 54 pass the one-second end with some to spare.
    Run(0.2f, 1 / 60.f);
    EXPECT_TRUE(done);
    std::vector<int> expected;
    for (int i = 3; i <= 17; ++i) expected.push_back(i);
    EXPECT_EQ(shown, expected);
}

// Counting down includes both 5 and 0. In the relative counter the second argument is an amount to
// add, so it ends at 10 + 5 = 15.
TEST_F(TweenTest, CounterDownwardsAndRelative) {
    std::vector<int> shown;
    Tweens::Counter(5, 0, 0.5f, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    int last = 0;
    Tweens::Counter(10, 5, 0.5f, [&](int v) { last = v; }).SetRelative();
    Run(0.6f, 1 / 60.f);
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(last, 15);
}

// ------------------------------------------------------------------ transforms

TEST_F(TweenTest, TransformTweensMoveTheirChannels) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().localPosition = {10, 0, 0};
    GameObject* obj = GameObject::Create("child", parent);
    Transform& t = obj->transform();
    // Move takes a world position. The parent sits at x = 10, so the child's local x ends at 12 -
    // 10 = 2.
    Tweens::Move(t, {12, 3, 0}, 0.5f);
    Tweens::Scale(t, 2.f, 0.5f);
    Tweens::LocalRotate(t, {0, 0, 90}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(t.localPosition.x, 2.f, 1e-4f);
    EXPECT_NEAR(t.localPosition.y, 3.f, 1e-4f);
    EXPECT_EQ(t.localScale, (Vector3{2, 2, 2}));
    EXPECT_NEAR(t.localEulerAngles().z, 90.f, 1e-3f);
    // Single axes leave the other axis free for a second tween.
    Tweens::LocalMoveX(t, 0, 0.5f);
    // Both tweens run at once on the same position. If either wrote back a whole position captured
    // at its start, it would undo the other's progress.
    Tweens::LocalMoveY(t, -1, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(t.localPosition.x, 0.f, 1e-4f);
    EXPECT_NEAR(t.localPosition.y, -1.f, 1e-4f);
}

TEST_F(TweenTest, LocalRotateTakesTheShortWayUnlessRelative) {
    Transform& t = GameObject::Create("dial")->transform();
    t.SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotate(t, {0, 0, 10}, 1).SetEase(Ease::Linear);
    // Folds the angle into -180 to 180, so that 359.99 and 0.01 both read as close to zero.
    auto z = [&] { return std::remainder(t.localEulerAngles().z, 360.f); };
    Run(0.5f);
    EXPECT_NEAR(z(), 0.f, 1e-2f);  // through 360, not back through 180
    Run(0.5f);
    EXPECT_NEAR(z(), 10.f, 1e-2f);
    // A full turn ends in the orientation it started from, so the shortest way would be no turn at
    // all; relative mode has to go round. Half-way it stands at 10 + 180 = 190, which folds to
    // -170.
    Tweens::LocalRotate(t, {0, 0, 360}, 1).SetEase(Ease::Linear).SetRelative();
    Run(0.5f);
    EXPECT_NEAR(std::fabs(z()), 170.f, 1e-2f);  // 190 degrees
}

TEST_F(TweenTest, ShakesWanderAndComeBackToTheStart) {
    GameObject* obj = GameObject::Create("shaken");
    Transform& t = obj->transform();
    t.localPosition = {1, 2, 0};
    t.localScale = {1, 1, 1};
    t.SetLocalEulerAngles({0, 0, 30});
    Quaternion startRotation = t.localRotation;
    Tweens::ShakePosition(t, 0.5f, 0.3f, 20, 90);
    Tweens::ShakeRotation(t, 0.5f, {0, 0, 15});
    Tweens::ShakeScale(t, 0.5f, {0.2f, 0.2f, 0}, 10, 90, false);
    float maxMove = 0, maxTurn = 0;
    // 29 frames last about 0.483 seconds, just short of the 0.5 second shakes, so every sample is
    // taken while they still run.
    for (int i = 0; i < 29; ++i) {
        Engine::Frame(1 / 60.f);
        maxMove = std::max(maxMove, Vector3::Distance(t.localPosition, {1, 2, 0}));
        maxTurn =
            std::max(maxTurn, std::fabs(std::remainder(t.localEulerAngles().z - 30.f, 360.f)));
        EXPECT_LE(Vector3::Distance(t.localPosition, {1, 2, 0}), 0.3f * 1.5f);
        EXPECT_LE(std::fabs(std::remainder(t.localEulerAngles().z - 30.f, 360.f)), 15.01f);
    }
    // Without these lower limits a shake that never moved anything would pass the upper limits
    // above.
    EXPECT_GT(maxMove, 0.05f);
    EXPECT_GT(maxTurn, 2.f);
    // Carries the shakes past their end, where each channel must be back at its starting value
    // with no drift left over.
    Run(0.1f);
    EXPECT_EQ(t.localPosition, (Vector3{1, 2, 0}));
    EXPECT_EQ(t.localScale, (Vector3{1, 1, 1}));
    EXPECT_EQ(t.localRotation, startRotation);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The punch of 0.3 has to swell past half its strength, 1.15. On the way back, an elasticity of
// 0.5 keeps the scale above 1 - 0.15 = 0.85.
TEST_F(TweenTest, PunchScaleSwellsAndSettlesOnTheStart) {
    Transform& t = GameObject::Create("button")->transform();
    Tweens::PunchScale(t, {0.3f, 0.3f, 0}, 0.5f, 4, 0.5f);
    float biggest = 1, smallest = 1;
    for (int i = 0; i < 30; ++i) {
        Engine::Frame(1 / 60.f);
        biggest = std::max(biggest, t.localScale.x);
        smallest = std::min(smallest, t.localScale.x);
    }
    EXPECT_GT(biggest, 1.15f);
    EXPECT_LT(smallest, 1.f);
    EXPECT_GT(smallest, 1.f - 0.3f * 0.5f - 1e-4f);  // elasticity limits the swing back
    EXPECT_EQ(t.localScale, (Vector3{1, 1, 1}));
}

// Two hops in one second take 0.5 seconds each, so the first peaks at 0.25 with the full height of
// 1. By then x has covered a quarter of its 4 units, which shows that it moves evenly across both
// hops.
TEST_F(TweenTest, JumpHopsAndLandsOnTheEnd) {
    Transform& t = GameObject::Create("coin")->transform();
    Tweens::Jump(t, {4, 0, 0}, 1.f, 2, 1.f);
    Run(0.25f);  // the top of the first hop
    EXPECT_NEAR(t.localPosition.x, 1.f, 1e-3f);
    EXPECT_NEAR(t.localPosition.y, 1.f, 1e-3f);
    Run(0.25f);  // landing between the hops
    EXPECT_NEAR(t.localPosition.y, 0.f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(t.localPosition, (Vector3{4, 0, 0}));
}

// ------------------------------------------------------------------ sequences

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacksOnOneTimeline) {
    std::vector<std::string> log;
    // Logs an event with the engine time at two decimals, which hides the small float error of
    // adding up frames.
    auto at = [&](const char* what) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s@%.2f", what, Time::time);
        log.push_back(buf);
    };
    Value a, b, c, d;
    Sequence s = Tweens::NewSequence();
    s.PrependInterval(0.1f);                               // nothing yet: the timeline starts empty
    // Append places a step after the end of the whole timeline, while Join starts together with
    // the last appended step. The callback therefore waits for b at 0.5, not for a at 0.3.
    s.Append(a.To(1, 0.2f).OnComplete([&] { at("a"); }))   // 0.1 .. 0.3
        .Join(b.To(1, 0.4f).OnComplete([&] { at("b"); }))  // 0.1 .. 0.5
        .AppendCallback([&] { at("cb"); })                 // 0.5
        .AppendInterval(0.2f)                              // .. 0.7
        .Append(c.To(1, 0.1f).OnComplete([&] { at("c"); }))            // 0.7 .. 0.8
        .Insert(0.0f, d.To(1, 0.05f).OnStart([&] { at("d-start"); }))  // 0 .. 0.05
        .PrependInterval(0.1f);                                        // everything + 0.1
    s.OnComplete([&] { at("seq"); });
    // The steps end at 0.8, and the final PrependInterval shifts everything by 0.1, including the
    // inserted d.
    EXPECT_NEAR(s.Duration(), 0.9f, 1e-5f);
    Run(0.15f);
    EXPECT_EQ(a.sets, 0);
    EXPECT_FLOAT_EQ(d.v, 1.f);
    Run(1.0f);
    // The times are those of the timeline plus the 0.1 shift. Where two events share a time, the
    // order counts too: b completes before the callback after it, and c before the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"d-start@0.10", "a@0.40", "b@0.60", "cb@0.60",
                                             "c@0.90", "seq@0.90"}));
    EXPECT_FLOAT_EQ(c.v, 1.f);
}

TEST_F(TweenTest, SequenceChildrenReadTheirStartWhenTheirTurnComes) {
    Transform& t = GameObject::Create("walker")->transform();
    Sequence s = Tweens::NewSequence();
    // The second step adds 1 to wherever the first one left x, giving 2.5 at its midpoint and 3 at
    // the end. A start read on appending would still be 0.
    s.Append(Tweens::LocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::LocalMoveX(t, 1, 0.5f).SetRelative().SetEase(Ease::Linear));
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children belong to the sequence
    Run(0.75f);
    EXPECT_NEAR(t.localPosition.x, 2.5f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(t.localPosition.x, 3.f, 1e-4f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyoTheirChildren) {
    Value x;
    int callbacks = 0, childCompletes = 0;
    Sequence restart = Tweens::NewSequence();
    restart.Append(x.To(1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++childCompletes; }))
        .AppendCallback([&] { ++callbacks; });
    restart.SetLoops(3);
    // 1.25 seconds is half-way through the third cycle. Reaching 0.5 requires the child to go back
    // to its first start of 0; reading the start again on each loop would find 1 and never move.
    Run(1.25f);
    EXPECT_NEAR(x.v, 0.5f, 1e-3f);
    Run(0.25f);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(childCompletes, 3);
    EXPECT_FLOAT_EQ(x.v, 1.f);

    Value y;
    Sequence yoyo = Tweens::NewSequence();
    // Played backwards, the steps also swap order: first 3 to 1, then 1 to 0. That gives 2 at 1.25
    // seconds, 0.5 at 1.75 and 0 at 2.
    yoyo.Append(y.To(1, 0.5f).SetEase(Ease::Linear)).Append(y.To(3, 0.5f).SetEase(Ease::Linear));
    yoyo.SetLoops(2, LoopType::Yoyo);
    Run(1.0f);
    EXPECT_NEAR(y.v, 3.f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(y.v, 2.f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(y.v, 0.5f, 1e-3f);
    Run(0.25f);
    EXPECT_NEAR(y.v, 0.f, 1e-4f);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTest, KillingASequenceStopsItsChildrenAndATargetDeathSkipsOnlyThatChild) {
    GameObject* gone = GameObject::Create("gone");
    Value x, y, z;
    bool sequenceDone = false;
    Sequence s = Tweens::NewSequence();
    s.Append(x.To(1, 0.2f).SetTarget(*gone)).Append(y.To(1, 0.2f));
    s.OnComplete([&] { sequenceDone = true; });
    Run(0.1f);
    // The target dies half-way through x's step. The sequence skips the rest of that child but
    // still plays y and completes.
    GameObject::DestroyImmediate(gone);
    Run(0.4f);
    EXPECT_TRUE(sequenceDone);
    EXPECT_FLOAT_EQ(y.v, 1.f);
    EXPECT_LT(x.v, 1.f);

    Sequence k = Tweens::NewSequence();
    Tween child = z.To(1, 1);
    k.Append(child);
    Run(0.2f);
    k.Kill();
    // Killing the sequence also ends the child's own handle, so the child cannot carry on as a
    // free tween.
    EXPECT_FALSE(child.IsActive());
    float held = z.v;
    Run(0.5f);
    EXPECT_FLOAT_EQ(z.v, held);
}

// The inner sequence occupies 0.1 to 0.3 of the outer one and must not start by itself, so x is
// untouched at 0.05. Both callbacks fall at 0.3, and the inner one has to run first.
TEST_F(TweenTest, NestedSequencesAreDrivenByTheOuterOne) {
    Value x;
    std::vector<int> order;
    Sequence inner = Tweens::NewSequence();
    inner.Append(x.To(1, 0.2f)).AppendCallback([&] { order.push_back(1); });
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.1f).Append(inner).AppendCallback([&] { order.push_back(2); });
    EXPECT_NEAR(outer.Duration(), 0.3f, 1e-5f);
    Run(0.05f);
    EXPECT_EQ(x.sets, 0);
    Run(0.3f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(outer.IsActive());
}
