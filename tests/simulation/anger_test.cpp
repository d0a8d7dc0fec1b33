// Anger, the anger death and the revival countdown on their own, over a store in memory.
#include "simulation/anger.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/clock.h"
#include "support/memory_pet_store.h"

using Manager::Anger;

namespace {
constexpr int64_t kSec = testsupport::kTicksPerSecond;
const int64_t t0 = testsupport::kStartMoment;

// Anger holds the running state and the store holds what a restart would read, so the tests check
// both. Time passes only through the steps and moments handed in, never by waiting.
class AngerTest : public ::testing::Test {
  protected:
    testsupport::MemoryPetStore store;
    Anger anger;

    // A provocation or a calming call as the game makes it.
    float Provoke(float count, int64_t now = t0) {
        // Add comes first because Remember saves a moment worked out from the anger after the
        // change.
        const float value = anger.Add(count);
        anger.Remember(count, now, store);
        return value;
    }
    // Calming frames of `step` for `seconds`: every anger value that came out.
    std::vector<float> Calm(float seconds, float step = 0.25f) {
        std::vector<float> seen;
        // The small slack keeps rounding in the summed steps from adding a frame. Calm gives a
        // value only on a frame where the anger changes.
        for (float t = 0; t < seconds - 1e-4f; t += step)
            if (auto v = anger.Calm(step)) seen.push_back(*v);
        return seen;
    }
};

TEST_F(AngerTest, RisingSavesTheMomentItCalmsAwayAndArmsTheClock) {
    struct Case {
        const char* what;
        float before, count;
        float after, time;
        int64_t momentMinusNow;
    };
    const Case cases[] = {
        {"provoked from calm", 0, 15, 15, 6, 20 * kSec},
        {"provoked past the top: clamped", 95, 15, 100, 6, 105 * kSec},
        {"calmed part of the way", 40, -10, 30, 1, 35 * kSec},
        {"calmed completely", 40, -100, 0, 0, 0},
        {"a zero call on an angry pet resumes calming", 20, 0, 20, 1, 25 * kSec},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        anger = Anger{};
        // Set directly, with the clock still at 0, so the time checked below comes from Add alone.
        anger.current = c.before;
        EXPECT_EQ(Provoke(c.count), c.after);
        EXPECT_EQ(anger.current, c.after);
        EXPECT_EQ(anger.time, c.time);
        // An angry pet's moment is now + 5 s + one second per point: 15 points give 20 s, 30
        // points give 35 s. A calm pet's moment is now itself, which also replaces the one left by
        // the row before.
        EXPECT_EQ(store.moments.at("State_Angry"), t0 + c.momentMinusNow);
    }
}

TEST_F(AngerTest, HoldsSixSecondsThenCalmsOnePerSecondToZero) {
    Provoke(15);
    EXPECT_TRUE(Calm(5.75f).empty());
    // The hold has 0.25 s left, so the first frame gives 14. Fourteen more seconds reach 0, 20 s
    // after the provocation, which is the moment Remember saved.
    std::vector<float> seen = Calm(14.5f);
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen.front(), 14);
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(anger.time, 0);
    EXPECT_TRUE(Calm(10).empty());
    // Seven provocations reach the top and stay there.
    for (int i = 0; i < 7; ++i) Provoke(15);
    EXPECT_EQ(anger.current, 100);
}

TEST_F(AngerTest, RestoredFromTheSavedMoments) {
    struct Case {
        const char* what;
        bool angryDead;
        std::optional<int64_t> angryMinusNow, revivalMinusNow;
        float current, time, revival;
        bool stillDead;
    };
    const Case cases[] = {
        {"nothing saved", false, std::nullopt, std::nullopt, 0, 0, 0, false},
        {"30.7 s of anger ahead", false, 30 * kSec + 7'000'000, std::nullopt, 30, 1, 0, false},
        {"102 s ahead: calm", false, 102 * kSec, std::nullopt, 0, 0, 0, false},
        {"anger long gone", false, -50 * kSec, std::nullopt, 0, 0, 0, false},
        {"50 s into a 120 s death", true, 15 * kSec, 70 * kSec, 0, 0, 70, true},
        {"a death that ended while closed", true, std::nullopt, -5 * kSec, 0, 0, 0, true},
        {"clock set back: at most a whole death", true, std::nullopt, 9000 * kSec, 0, 0, 120, true},
        {"a death without its end moment ends now", true, std::nullopt, std::nullopt, 0, 0, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store = {};
        store.flags["IsAngryDead"] = c.angryDead;
        if (c.angryMinusNow) store.moments["State_Angry"] = t0 + *c.angryMinusNow;
        if (c.revivalMinusNow) store.moments["State_Revival"] = t0 + *c.revivalMinusNow;
        anger = Anger{};
        // 120 is the whole death in seconds and caps the time left. Anger is restored in whole
        // points, 30.7 s giving 30, and reads 0 during a death even if its moment lies ahead.
        anger.Restore(120, t0, store);
        EXPECT_EQ(anger.current, c.current);
        EXPECT_EQ(anger.time, c.time);
        EXPECT_EQ(anger.revivalTime, c.revival);
        // Restore leaves a death that has run out in place with 0 s left; ending it is up to
        // EndIfOver.
        EXPECT_EQ(anger.angryDead, c.stillDead);
        EXPECT_EQ(store.writes, 0);  // restoring writes nothing
    }
    // Each row began with a new store, so this covers the last row only. The clipped death is
    // restored again below because its warning went with its store.
    EXPECT_TRUE(store.warnings.empty());
    store.flags["IsAngryDead"] = true;
    store.moments["State_Revival"] = t0 + 9000 * kSec;
    anger.Restore(120, t0, store);
    EXPECT_EQ(store.warnings.size(), 1u);  // the clipped death is reported
}

TEST_F(AngerTest, DeathCountsDownAndRevivesWithoutTouchingTheAnger) {
    Provoke(100);
    anger.Die(3, t0, store);
    EXPECT_TRUE(anger.angryDead);
    EXPECT_TRUE(store.flags.at("IsAngryDead"));
    EXPECT_EQ(store.moments.at("State_Revival"), t0 + 3 * kSec);
    EXPECT_EQ(anger.revivalTime, 3);

    std::vector<float> left;
    while (anger.angryDead) {
        // CountDown only lowers the timer; EndIfOver then clears the death and its saved flag. 3 s
        // in steps of 0.25 s take 12 rounds.
        left.push_back(anger.CountDown(0.25f));
        anger.EndIfOver(store);
        // Stops the loop if the death never ends.
        ASSERT_LT(left.size(), 100u);
    }
    ASSERT_EQ(left.size(), 12u);
    EXPECT_FLOAT_EQ(left.front(), 2.75f);
    EXPECT_LE(left.back(), 0);
    EXPECT_EQ(anger.revivalTime, 0);  // the overshoot does not stay on the timer
    EXPECT_FALSE(store.flags.at("IsAngryDead"));
    EXPECT_EQ(anger.current, 100);  // calming it is the home scene's part

    // A countdown that has not reached 0 leaves the pet dead.
    anger.Die(3, t0, store);
    anger.CountDown(1);
    anger.EndIfOver(store);
    EXPECT_TRUE(anger.angryDead);
    EXPECT_TRUE(store.flags.at("IsAngryDead"));
}

}  // namespace
