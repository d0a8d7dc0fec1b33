// The gym value, the practices and strength on their own, over a store in memory.
#include "simulation/training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/memory_pet_store.h"

using Manager::Training;

namespace {
// Stored moments are counted in clock ticks while the countdowns run in seconds, so an offset in
// seconds is multiplied by this before it is added to a moment.
constexpr int64_t kSec = testsupport::kTicksPerSecond;
const int64_t t0 = testsupport::kStartMoment;

// GoogleTest builds a new fixture for each test, so the store, the training state and the clock
// start fresh there. The table tests loop inside one fixture and have to clear by hand what a case
// leaves in the store.
class TrainingTest : public ::testing::Test {
  protected:
    testsupport::MemoryPetStore store;
    Training training;
    int64_t now = t0;

    // Practice frames of `step` for `seconds` with the clock moving along: the texts each
    // time they changed, as "3/5 00:09:59".
    std::vector<std::string> RunPractice(float seconds, float step = 0.5f) {
        std::vector<std::string> seen;
        // The small tolerance keeps rounding in the summed float from adding one frame too many;
        // 1200 s at 0.5 s is 2400 frames.
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            now = platform::Clock::AddSeconds(now, step);
            // With no countdown running the step is skipped, yet `now` has already moved on. A
            // later use of a practice therefore starts from the advanced clock.
            if (training.practiceTime > 0 && training.StepPractice(step, now, store))
                seen.push_back(training.CounterText() + " " + training.TimeText());
        }
        return seen;
    }
};

TEST_F(TrainingTest, GymValueRisesSavesItsEndMomentAndFallsBack) {
    struct Case {
        const char* what;
        float before;
        std::optional<int64_t> savedMinusNow;
        float value, after, time;
        int64_t momentMinusNow;
    };
    // Each point above the floor of 1 takes 1800 s to fall away. From 1 to 4 is 3 points, so the
    // end lies 5400 s ahead. In the second case 5 points add 9000 s to the saved 16200 s, giving
    // 25200 s. In the third 60 + 50 is cut to 100, and the end becomes 99 * 1800 s = 2970 min from
    // now.
    const Case cases[] = {
        {"from the floor", 1, std::nullopt, 3, 4, 1800, 90 * 60 * kSec},
        {"falling: the end moment moves on", 10, 16200 * kSec, 5, 15, 0, 25200 * kSec},
        {"past the top: full", 60, 3 * 3600 * kSec, 50, 100, 1800, 2970 * 60 * kSec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = {};
        if (c.savedMinusNow) store.moments["State_Gym"] = t0 + *c.savedMinusNow;
        training = Training{};
        training.gymCurrent = c.before;
        // The return value is the gym value as a fraction of 100, so 4 comes back as 0.04.
        EXPECT_FLOAT_EQ(training.AddGym(c.value, t0, store), c.after / 100);
        EXPECT_EQ(training.gymCurrent, c.after);
        EXPECT_EQ(training.gymTime, c.time);
        EXPECT_EQ(store.moments.at("State_Gym"), t0 + c.momentMinusNow);
    }

    // 4 falls back to the floor in three half-hours and stops there.
    training = Training{};
    training.AddGym(3, t0, store);
    std::vector<float> seen;
    // 21600 frames of 0.25 s make the 5400 s that three falls need. The 40 extra frames, 10 s
    // more, would show a countdown that went on below the floor.
    for (int i = 0; i < 3 * 1800 * 4 + 40; ++i)
        if (auto f = training.StepGym(0.25f)) seen.push_back(*f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 0.03f);
    EXPECT_FLOAT_EQ(seen[1], 0.02f);
    EXPECT_FLOAT_EQ(seen[2], 0.01f);
    EXPECT_EQ(training.gymCurrent, 1);
    EXPECT_EQ(training.gymTime, 0);
}

TEST_F(TrainingTest, GymValueRestoredFromItsEndMoment) {
    struct Case {
        const char* what;
        std::optional<int64_t> savedMinusNow;
        float current, time;
    };
    // The value is 1 plus the half-hours left, with a started one counted whole. 6000 s is three
    // full ones and 600 s of a fourth, so 5 with 600 s to the next fall; exactly 5400 s gives 4
    // with a full 1800 s to go.
    const Case cases[] = {
        {"nothing saved", std::nullopt, 1, 0},
        {"past", -10 * kSec, 1, 0},
        {"90 min ahead: a fall is due", 5400 * kSec, 4, 1800},
        {"100 min ahead", 6000 * kSec, 5, 600},
        {"clock set back years: full", int64_t{400} * 86400 * kSec, 100, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `training` is not reset here, so RestoreGym has to overwrite both the value and the
        // countdown of the case before.
        store = {};
        if (c.savedMinusNow) store.moments["State_Gym"] = t0 + *c.savedMinusNow;
        training.RestoreGym(t0, store);
        EXPECT_EQ(training.gymCurrent, c.current);
        EXPECT_EQ(training.gymTime, c.time);
        // Restoring writes only a missing moment (now).
        EXPECT_EQ(store.moments.at("State_Gym"), c.savedMinusNow ? t0 + *c.savedMinusNow : t0);
    }
    // The store is replaced at the start of each case, so this counts the warnings of the last
    // one, where the saved moment lies 400 days ahead.
    EXPECT_EQ(store.warnings.size(), 1u);
}

TEST_F(TrainingTest, GymLevelThresholds) {
    // The lower bounds 10, 50 and 80 belong to the higher level: 9.9 is still level 0, 10 is
    // already level 1.
    const struct {
        float gym;
        int level;
    } cases[] = {{1, 0}, {9.9f, 0}, {10, 1}, {49, 1}, {50, 2}, {79, 2}, {80, 3}, {100, 3}};
    for (const auto& c : cases) {
        training.gymCurrent = c.gym;
        EXPECT_EQ(training.GymLevel(), c.level) << c.gym;
    }
}

TEST_F(TrainingTest, PracticesAreUsedAndRefilledOneEveryTenMinutes) {
    training.UsePractice(now, store);
    training.UsePractice(now, store);
    // The saved moment is when all five are back, not when the next one is: two missing at 600 s
    // each.
    EXPECT_EQ(store.moments.at("State_Practice"), t0 + 1200 * kSec);
    EXPECT_EQ(training.CounterText(), "3/5");
    EXPECT_EQ(training.TimeText(), "00:10:00");

    std::vector<std::string> seen = RunPractice(1200);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "3/5 00:10:00");  // 599.5 s rounds to even
    EXPECT_EQ(seen[1], "3/5 00:09:59");
    // The first refill starts a full ten minutes again for the practice still missing.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "4/5 00:10:00"), seen.end());
    EXPECT_EQ(seen.back(), "5/5 ");  // the last refill empties the time text
    EXPECT_EQ(training.practiceCurrent, 5);
    EXPECT_EQ(training.practiceTime, 0);
    // Each refill saves the moment all will be back: at 12:10 that is 12:20.
    EXPECT_EQ(store.moments.at("State_Practice"), t0 + 1200 * kSec);
    EXPECT_TRUE(RunPractice(60).empty());  // full: the clock stands

    // Using one while some are missing counts from the saved moment, not from now.
    training.UsePractice(now, store);
    RunPractice(300);
    training.UsePractice(now, store);
    EXPECT_EQ(training.practiceCurrent, 3);
    // The idle minute put the first use at 1260 s, which saved 1860 s. The second use, 300 s
    // later, adds 600 s to that and gives 2460 s; counting from its own moment would give another
    // sum.
    EXPECT_EQ(store.moments.at("State_Practice"), t0 + 1200 * kSec + 60 * kSec + 1200 * kSec);

    training.FillPractice(now, store);
    EXPECT_EQ(training.CounterText(), "5/5");
    EXPECT_EQ(training.TimeText(), "");
    EXPECT_EQ(store.moments.at("State_Practice"), now);
}

TEST_F(TrainingTest, PracticesRestoredFromTheirEndMoment) {
    struct Case {
        const char* what;
        std::optional<int64_t> savedMinusNow;
        int current;
        float time;
    };
    // Missing practices are the ten-minute spans left, a started one counted whole: 1500 s is two
    // and a half, so three are missing and 300 s remain. 86430 s would mean far more than five
    // missing; the count stops at 0 and the 30 s remainder stays as the countdown.
    const Case cases[] = {
        {"nothing saved", std::nullopt, 5, 0},
        {"past", -kSec, 5, 0},
        {"25 min ahead", 1500 * kSec, 2, 300},
        {"exactly 20 min ahead: a refill is due", 1200 * kSec, 3, 600},
        {"clock set back a day: none left", 86430 * kSec, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = {};
        if (c.savedMinusNow) store.moments["State_Practice"] = t0 + *c.savedMinusNow;
        training.RestorePractice(t0, store);
        EXPECT_EQ(training.practiceCurrent, c.current);
        EXPECT_EQ(training.practiceTime, c.time);
        EXPECT_EQ(store.moments.at("State_Practice"), c.savedMinusNow ? t0 + *c.savedMinusNow : t0);
    }
}

TEST_F(TrainingTest, StrengthGainsAtMostOneLevelPerPracticeUpToFive) {
    struct Case {
        int strength, exp, rep;
        std::optional<int> exp_after;
        int strength_after;
        float energy_after;
    };
    // A practice adds `rep` + 10, and level n needs 10 * (n + 1) to rise. With 49 at level 4, a
    // rep of 100 makes 159; less the threshold of 50 that leaves 109. At level 5 nothing is added
    // and the result is empty. Energy is 100 plus 25 per level.
    const Case cases[] = {
        {0, 0, 5, 5, 1, 125},       // 15 passes the threshold of 10
        {0, 0, -5, 5, 0, 100},      // 5 of 10
        {2, 10, 15, 5, 3, 175},     // 35 passes 30, once
        {4, 49, 100, 109, 5, 225},  // far past: still one level
        {5, 3, 10, std::nullopt, 5, 225},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        store.strength = c.strength;
        store.expStrength = c.exp;
        EXPECT_EQ(Training::AddExp(c.rep, store), c.exp_after);
        EXPECT_EQ(store.strength, c.strength_after);
        EXPECT_EQ(Training::Energy(store), c.energy_after);
    }
    store.strength = 1;
    store.expStrength = 5;
    // 5 of the 20 that level 1 needs.
    EXPECT_FLOAT_EQ(Training::ExpFraction(store), 0.25f);
}

}  // namespace
