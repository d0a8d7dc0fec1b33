/*
 * Steps a timer pool in frames of 1/8 s and counts the frames until callbacks run. MyTween_Float
 * borrows a step object from the pool, marks it busy through IsTween, and gives it back before
 * calling back; the pool grows when no step is idle. Tween_Float uses no step and returns a handle
 * that can be killed alone. The tests cover timing, reuse and growth of steps, and what killing or
 * destroying the pool drops.
 */
#include "foundation/my_tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/time.h"

using namespace platform;
using Do::MyTween;

namespace {

// Frames of 1/8 s: every duration below is a whole number of frames, with no float drift.
constexpr float kFrame = 0.125f;

class MyTweenTest : public ::testing::Test {
  protected:
    // No frame runs here, so a test begins with the pool not yet registered and uses this pointer
    // instead of Instance().
    void SetUp() override { pool = MyTween::Create(); }
    void TearDown() override { Engine::Shutdown(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
    }
    // Frames until `done` turns true (at most `limit`); returns how many ran.
    static int FramesUntil(const bool& done, int limit = 100) {
        // The flag is a reference because a callback changes it while the frames run. The limit
        // turns a timer that does not fire into a wrong count instead of an endless loop.
        int n = 0;
        while (!done && n < limit) {
            Engine::Frame(kFrame);
            ++n;
        }
        return n;
    }
    int BusySteps() const {
        int n = 0;
        for (auto* s : pool->steps()) n += s->IsTween ? 1 : 0;
        return n;
    }
    MyTween* pool = nullptr;
};

}  // namespace

TEST_F(MyTweenTest, RegistersWhenStartedAndBeginsWithOneIdleTemplateStep) {
    EXPECT_EQ(MyTween::Instance(), nullptr);
    ASSERT_EQ(pool->steps().size(), 1u);
    EXPECT_FALSE(pool->steps()[0]->gameObject()->activeSelf());
    EXPECT_EQ(pool->steps()[0]->gameObject()->parent(), pool->gameObject());
    Frames(1);
    EXPECT_EQ(MyTween::Instance(), pool);
}

TEST_F(MyTweenTest, DelayThenDurationOfScaledTime) {
    bool done = false;
    // Duration comes first, delay second: 0.5 / 0.125 = 4 frames of delay, then 1 / 0.125 = 8 of
    // wait.
    pool->MyTween_Float(1.f, 0.5f, [&] { done = true; });
    EXPECT_TRUE(pool->steps()[0]->IsTween);
    EXPECT_TRUE(pool->steps()[0]->gameObject()->activeSelf());
    // Four frames of delay (the last one only ends it), then eight frames of wait.
    EXPECT_EQ(FramesUntil(done), 12);
    EXPECT_FALSE(pool->steps()[0]->IsTween);
    EXPECT_FALSE(pool->steps()[0]->gameObject()->activeSelf());
}

TEST_F(MyTweenTest, StoppedTimeHoldsTheTimers) {
    bool done = false;
    pool->MyTween_Float(0.25f, [&] { done = true; });
    Time::timeScale = 0;
    Frames(10);
    EXPECT_FALSE(done);
    Time::timeScale = 1;
    // Still the full two frames: the ten stopped ones counted for nothing.
    EXPECT_EQ(FramesUntil(done), 2);
}

TEST_F(MyTweenTest, ZeroDurationCallsBackOnTheFirstFrameOrTheFrameAfterTheDelay) {
    bool now = false, later = false;
    pool->MyTween_Float(0, [&] { now = true; });
    pool->MyTween_Float(0, 0.25f, [&] { later = true; });
    // Even a zero duration waits for a frame; the callback does not run inside the call itself.
    EXPECT_FALSE(now);
    Frames(1);
    EXPECT_TRUE(now);
    EXPECT_FALSE(later);
    Frames(1);  // the delay ends here; nothing else that frame
    EXPECT_FALSE(later);
    Frames(1);
    EXPECT_TRUE(later);
}

TEST_F(MyTweenTest, ElevenCallsWithAPoolOfOneGrowItByTenAndAllFireInTime) {
    std::vector<int> firedAt(11, -1);
    // Captured by reference, so each callback records the frame being run when it fires, not the
    // value at registration.
    int frame = 0;
    for (int i = 0; i < 11; ++i)
        pool->MyTween_Float(kFrame * (i + 1), [&, i] { firedAt[i] = frame; });
    // The first call takes the template step; the other ten find no idle step and add one each, 1
    // + 10 = 11.
    ASSERT_EQ(pool->steps().size(), 11u);
    EXPECT_EQ(pool->gameObject()->transform().childCount(), 11);
    EXPECT_EQ(BusySteps(), 11);
    for (frame = 1; frame <= 12; ++frame) Engine::Frame(kFrame);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(firedAt[i], i + 1) << "timer " << i;
    EXPECT_EQ(BusySteps(), 0);
    // Idle steps are reused: the pool does not grow again, and never shrinks.
    for (int i = 0; i < 5; ++i) pool->MyTween_Float(1, nullptr);
    EXPECT_EQ(pool->steps().size(), 11u);
}

TEST_F(MyTweenTest, KillAllDropsEveryCallbackAndFreesTheSteps) {
    int calls = 0;
    pool->MyTween_Float(1.f, 0.5f, [&] { ++calls; });
    pool->MyTween_Float(0.25f, [&] { ++calls; });
    // After one frame the first timer is still in its delay and the second is halfway through its
    // wait, so KillAll meets both phases.
    Frames(1);
    pool->KillAll();
    EXPECT_EQ(BusySteps(), 0);
    for (auto* s : pool->steps()) EXPECT_FALSE(s->gameObject()->activeSelf());
    // 20 frames are 2.5 s, well past the 1.5 s the longer timer would have needed.
    Frames(20);
    EXPECT_EQ(calls, 0);
    // The freed steps serve again.
    bool done = false;
    pool->MyTween_Float(0.25f, [&] { done = true; });
    EXPECT_EQ(FramesUntil(done), 2);
    EXPECT_EQ(pool->steps().size(), 2u);
}

TEST_F(MyTweenTest, ACallbackCanReuseItsOwnStep) {
    std::vector<int> order;
    bool second = false;
    // The step must be idle before its callback runs, or the nested call would add a second step.
    // It must also leave the new timer alone once the callback returns, which the second wait of
    // two frames checks.
    pool->MyTween_Float(0.25f, [&] {
        order.push_back(1);
        EXPECT_FALSE(pool->steps()[0]->IsTween);  // already idle when it calls back
        pool->MyTween_Float(0.25f, [&] {
            order.push_back(2);
            second = true;
        });
        EXPECT_TRUE(pool->steps()[0]->IsTween);
    });
    Frames(2);
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_EQ(pool->steps().size(), 1u);
    EXPECT_EQ(FramesUntil(second), 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool->steps().size(), 1u);
}

TEST_F(MyTweenTest, CallbacksMayStartTimersOnOtherSteps) {
    int fired = 0;
    pool->MyTween_Float(0.125f, [&] {
        // The first nested call takes the step that is calling back, the second finds none idle
        // and adds one, hence two steps at the end.
        ++fired;
        pool->MyTween_Float(0.125f, [&] { ++fired; });
        pool->MyTween_Float(0.125f, [&] { ++fired; });
    });
    Frames(3);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(pool->steps().size(), 2u);
}

TEST_F(MyTweenTest, TweenFloatCompletesUnlessKilled) {
    bool done = false, killedDone = false;
    Tween t = pool->Tween_Float(0.5f, 0.25f, [&] { done = true; });
    Tween k = pool->Tween_Float(0.5f, 0.25f, [&] { killedDone = true; });
    Tween silent = pool->Tween_Float(0.25f, 0, nullptr);
    // Delay and duration make 0.75 s, six frames, so the kill after the fifth comes one frame
    // before the end.
    Frames(5);
    EXPECT_FALSE(done);
    k.Kill();
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(killedDone);
    EXPECT_FALSE(silent.IsActive());
    EXPECT_EQ(BusySteps(), 0);  // not on the step pool
}

TEST_F(MyTweenTest, TweenFloatDiesWithThePool) {
    bool done = false;
    Tween t = pool->Tween_Float(0.5f, 0, [&] { done = true; });
    GameObject::Destroy(pool->gameObject());
    // The tween would have ended after four frames; ten show that it went with the pool's object.
    Frames(10);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(MyTweenTest, InvalidTimesBecomeZero) {
    bool done = false;
    pool->MyTween_Float(-3.f, -1.f, [&] { done = true; });
    // With both times at zero this matches a zero duration without delay: one frame, and none
    // spent on ending a delay.
    EXPECT_EQ(FramesUntil(done), 1);
}
