// The needs' rules on their own: catch-up from a saved moment (a clock set back or
// forward included), additions, and decay frame by frame, over a store in memory.
#include "simulation/needs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"
#include "support/memory_pet_store.h"

using Manager::Needs;
using Manager::NeedSteps;
using Manager::StateType;

namespace {
constexpr int64_t kSec = testsupport::kTicksPerSecond;
const int64_t t0 = testsupport::kStartMoment;

class NeedsTest : public ::testing::Test {
  protected:
    testsupport::MemoryPetStore store;
    Needs needs;
    float rates[Manager::kStateCount] = {1, 1, 1, 1};

    // Needs caught up at `now` with every need's moment at `saved`.
    void CatchUpAll(int64_t saved, int64_t now) {
        for (int i = 0; i < Manager::kStateCount; ++i)
            store.moments[Needs::Key(static_cast<StateType>(i))] = saved;
        needs.CatchUp(rates, now, store);
    }
    // Runs `seconds` of frames of `step`, returning how many need changes came out.
    int Run(float seconds, float step = 0.25f, bool feelingHeld = false,
            bool alertnessHeld = false) {
        int changes = 0;
        for (float t = 0; t < seconds - 1e-4f; t += step)
            changes += needs.Step(step, feelingHeld, alertnessHeld).count;
        return changes;
    }
};

TEST_F(NeedsTest, FreshStoreStartsAlertnessAtThirtyAndSavesEveryMoment) {
    rates[3] = 2;
    needs.CatchUp(rates, t0, store);
    ASSERT_EQ(needs.states.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(needs.states[i].current, 0) << i;
        EXPECT_EQ(needs.states[i].time, 0) << i;
        // 100 / reduce x 60 hours back.
        EXPECT_EQ(store.moments.at(Needs::Key(static_cast<StateType>(i))),
                  t0 - int64_t{6000} * 3600 * kSec);
    }
    EXPECT_EQ(needs.states[3].current, 30);
    EXPECT_EQ(needs.states[3].time, 60);
    EXPECT_EQ(store.moments.at("State_Alertness"), t0 - 35 * 60 * kSec);  // 70 / 2 minutes
    // Caught up again from what was saved, 20 s later: the stopped needs still read 0.
    Needs again;
    again.CatchUp(rates, t0 + 20 * kSec, store);
    EXPECT_EQ(again.states[0].current, 0);
    EXPECT_EQ(again.states[3].current, 30);
    EXPECT_EQ(again.states[3].time, 40);
}

TEST_F(NeedsTest, CatchUpOverTimeIncludingAClockMovedEitherWay) {
    struct Case {
        const char* what;
        float reduce;
        int64_t savedMinusNow;
        float current, time;
    };
    const Case cases[] = {
        {"10 min 30 s", 1, -630 * kSec, 90, 30},
        {"10 min 0.4 s: one more step is due", 1, -(600 * kSec + 4'000'000), 89, 60},
        {"one second", 1, -1 * kSec, 100, 59},
        {"3 min and a tick at half a point: the step due is counted", 0.5f, -180 * kSec - 1, 98,
         60},
        {"run down completely", 2, -3000 * kSec, 0, 0},
        {"clock set back: the moment lies ahead", 1, 5 * kSec, 0, 0},
        {"exactly now", 1, 0, 0, 0},
        {"clock set forward by ten years", 1, -int64_t{3650} * 86400 * kSec, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float& r : rates) r = c.reduce;
        CatchUpAll(t0 + c.savedMinusNow, t0);
        for (const auto& s : needs.states) {
            EXPECT_FLOAT_EQ(s.current, c.current);
            EXPECT_FLOAT_EQ(s.time, c.time);
        }
    }
    // Catching up writes nothing back when every moment is there.
    store.writes = 0;
    CatchUpAll(t0 - 630 * kSec, t0);
    EXPECT_EQ(store.writes, 0);
}

TEST_F(NeedsTest, AdditionCapsAtAHundredOrMovesTheReferenceMoment) {
    struct Case {
        const char* what;
        float reduce;
        int64_t savedMinusNow;  // the need's moment when caught up at t0
        float count;
        float current, fraction, time;
        int64_t momentMinusNow;  // the saved moment afterwards
        float restart;           // the need caught up again a second later
    };
    const Case cases[] = {
        {"running at 90, +20: capped, reference is now", 1, -601 * kSec, 20, 100, 1, 60, 0, 100},
        {"running at 90, +5: moved by 5 minutes", 1, -601 * kSec, 5, 95, 0.95f, 59, -301 * kSec,
         95},
        {"running at 90, -10: moved back 10 minutes", 1, -601 * kSec, -10, 80, 0.8f, 59,
         -1201 * kSec, 80},
        {"running at 80 at two points a minute, +10: moved by 5 min", 2, -601 * kSec, 10, 90, 0.9f,
         59, -301 * kSec, 90},
        {"stopped, +20: not capped, reference now - 80 min", 1, -7200 * kSec, 20, 20, 0.2f, 60,
         -80 * 60 * kSec, 20},
        {"stopped at two points a minute, +20: reference now - 40 min", 2, -7200 * kSec, 20, 20,
         0.2f, 60, -40 * 60 * kSec, 20},
        // Above 100 the moment lies ahead, so a restart reads the need as run down.
        {"stopped, +150: not capped either", 1, -7200 * kSec, 150, 150, 1.5f, 60, 50 * 60 * kSec,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (float& r : rates) r = c.reduce;
        CatchUpAll(t0 + c.savedMinusNow, t0);
        const auto changed = needs.Add(StateType::Satiety, c.count, t0, store);
        EXPECT_EQ(changed.type, StateType::Satiety);
        EXPECT_FLOAT_EQ(changed.fraction, c.fraction);
        const auto& s = needs.states[1];
        EXPECT_FLOAT_EQ(s.current, c.current);
        EXPECT_FLOAT_EQ(s.time, c.time);
        EXPECT_EQ(store.moments.at("State_Satiety"), t0 + c.momentMinusNow);
        Needs again;
        again.CatchUp(rates, t0 + kSec, store);
        EXPECT_FLOAT_EQ(again.states[1].current, c.restart);
        // The other needs are untouched.
        EXPECT_EQ(store.moments.at("State_Feeling"), t0 + c.savedMinusNow);
    }
}

TEST_F(NeedsTest, DecayStepsOncePerMinuteStopsAtZeroAndHonoursTheHolds) {
    CatchUpAll(t0 - 97 * 60 * kSec - 30 * kSec, t0);  // 3 points left, 30 s to the next step
    ASSERT_FLOAT_EQ(needs.states[0].current, 3);
    EXPECT_EQ(Run(29.75f), 0);
    NeedSteps steps = needs.Step(0.25f, false, false);
    ASSERT_EQ(steps.count, 4);
    EXPECT_EQ(steps.changes[0].type, StateType::Feeling);
    EXPECT_EQ(steps.changes[3].type, StateType::Alertness);
    EXPECT_FLOAT_EQ(steps.changes[0].fraction, 0.02f);
    EXPECT_FLOAT_EQ(needs.states[0].time, 60);

    // Feeling held (playing) and Alertness held (sleeping) keep value and clock.
    EXPECT_EQ(Run(60, 0.25f, true, true), 2);
    EXPECT_FLOAT_EQ(needs.states[0].current, 2);
    EXPECT_FLOAT_EQ(needs.states[3].current, 2);
    EXPECT_FLOAT_EQ(needs.states[1].current, 1);

    // The last step takes the need to 0 and stops it for good.
    EXPECT_EQ(Run(60), 4);  // Satiety and Dirty reach 0, Feeling and Alertness 1
    EXPECT_FLOAT_EQ(needs.states[1].current, 0);
    EXPECT_LE(needs.states[1].time, 0);
    EXPECT_EQ(Run(60), 2);
    for (const auto& s : needs.states) {
        EXPECT_LE(s.current, 0.f);
        EXPECT_LE(s.time, 0.f);
    }
    EXPECT_EQ(Run(600), 0);
}

TEST_F(NeedsTest, ANegativeAdditionBelowZeroStopsAtTheNextStep) {
    CatchUpAll(t0 - 95 * 60 * kSec - 30 * kSec, t0);  // 5 points
    EXPECT_FLOAT_EQ(needs.Add(StateType::Feeling, -10, t0, store).fraction, -0.05f);
    NeedSteps steps = needs.Step(30, false, false);
    ASSERT_GE(steps.count, 1);
    EXPECT_FLOAT_EQ(needs.states[0].current, -6);
    EXPECT_LE(needs.states[0].time, 0);
    // Below 0 an addition restarts the need from its own amount.
    EXPECT_FLOAT_EQ(needs.Add(StateType::Feeling, 10, t0, store).fraction, 0.1f);
    EXPECT_FLOAT_EQ(needs.states[0].time, 60);
}

TEST_F(NeedsTest, PercentIsTheWholePartTowardsZero) {
    CatchUpAll(t0 - 630 * kSec, t0);
    const struct {
        float current, percent;
    } cases[] = {{42.9f, 42}, {-0.5f, 0}, {100, 100}, {0, 0}};
    for (const auto& c : cases) {
        needs.states[2].current = c.current;
        EXPECT_EQ(needs.Percent(2), c.percent) << c.current;
        EXPECT_FALSE(std::signbit(needs.Percent(2))) << c.current;
    }
    EXPECT_EQ(needs.Percent(-1), 0);
    EXPECT_EQ(needs.Percent(4), 0);
}

}  // namespace
