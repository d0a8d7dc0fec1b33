// Saved values the game did not write as they stand (a clock set far back or forward, a
// damaged or edited profile) are brought into the range the game defines for them, each
// with one warning naming its key, and no arithmetic on them wraps.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/game_manager_fixture.h"

using namespace platform;
using Manager::GameManager;
using Manager::StateType;

namespace {
constexpr int64_t kSec = testsupport::kSec;

class SavedValuesTest : public testsupport::GameManagerFixture {
  protected:
    // How many warnings name `key`.
    int WarningsNaming(const std::string& key) const {
        int n = 0;
        for (const std::string& w : warnings) n += w.find("'" + key + "'") != std::string::npos;
        return n;
    }
};
}  // namespace

TEST_F(SavedValuesTest,
       FreshInstallMomentsOfTheStoppedNeedsLieHundredOverReduceTimesSixtyHoursBack) {
    Create(2);
    for (StateType t : {StateType::Feeling, StateType::Satiety, StateType::Dirty}) {
        // 100 / 2 x 60 hours = 3000 hours before now.
        EXPECT_EQ(*Do::Ticks::Read(Key(t)), t0 - int64_t{3000} * 3600 * kSec)
            << Manager::StateTypeName(t);
    }
}

TEST_F(SavedValuesTest, AbsurdMomentsOfTheNeedsReadZeroWithOneWarning) {
    struct Case {
        const char* what;
        std::string text;
        bool warns;
    };
    const Case cases[] = {
        {"the lowest 64-bit number", "-9223372036854775808", true},
        {"the highest 64-bit number", "9223372036854775807", true},
        {"before the year 1", "-1", true},
        {"the year 9999", std::to_string(Clock::kMaxTicks), false},
    };
    for (const Case& c : cases) {
        warnings.clear();
        Do::MyPref::SetString(Key(StateType::Feeling), c.text);
        GameManager* gm = Restart();
        EXPECT_EQ(gm->states[0].current, 0) << c.what;
        EXPECT_EQ(gm->states[0].time, 0) << c.what;
        EXPECT_EQ(WarningsNaming("State_Feeling"), c.warns ? 1 : 0) << c.what;
        Run(1);
        gm->Addition(StateType::Feeling, 30);
        EXPECT_EQ(gm->states[0].current, 30) << c.what;
        auto saved = Do::Ticks::Read(Key(StateType::Feeling));
        ASSERT_TRUE(saved) << c.what;
        EXPECT_EQ(*saved, Clock::NowTicks() - 70 * 60 * kSec) << c.what << ": raised from now";
    }
}

TEST_F(SavedValuesTest, GymValueFromAMomentFarAheadIsCappedAtAHundred) {
    struct Case {
        const char* what;
        int64_t ahead;  // ticks
        float gym;
    };
    const Case cases[] = {
        {"a clock set back ten years", int64_t{3650} * 86400 * kSec, 100},
        {"a moment near the end of the year 9999", Clock::kMaxTicks - t0, 100},
        {"exactly a full gym", int64_t{2970} * 60 * kSec, 100},
        {"half way", int64_t{48} * 1800 * kSec + 60 * kSec, 50},
    };
    for (const Case& c : cases) {
        warnings.clear();
        Do::Ticks::Write("State_Gym", t0 + c.ahead);
        GameManager* gm = Restart();
        EXPECT_EQ(gm->gymCurrent, c.gym) << c.what;
        EXPECT_GE(gm->gymTime, 0) << c.what;
        EXPECT_LE(gm->gymTime, 1800) << c.what;
        EXPECT_EQ(gm->GymLevel(), c.gym >= 80 ? 3 : 2) << c.what;
        EXPECT_EQ(WarningsNaming("State_Gym"), c.gym == 100 && c.ahead > 2970 * 60 * kSec ? 1 : 0)
            << c.what;
        EXPECT_EQ(*Do::Ticks::Read("State_Gym"), t0 + c.ahead) << "nothing is written back";
    }
    // Training on top of a capped value keeps it in range and saves a sane moment.
    Do::Ticks::Write("State_Gym", t0 + int64_t{3650} * 86400 * kSec);
    GameManager* gm = Restart();
    gm->AdditionGym(5);
    EXPECT_EQ(gm->gymCurrent, 100);
    EXPECT_EQ(*Do::Ticks::Read("State_Gym"), t0 + int64_t{2970} * 60 * kSec);
}

TEST_F(SavedValuesTest, AngerDeathFromAMomentFarAheadLastsAtMostItsWholeTime) {
    GameManager::RevivalTime = 120;
    struct Case {
        const char* what;
        std::string end;
        float revival;
        int warnings;
    };
    const Case cases[] = {
        {"2.5e11 s ahead", std::to_string(t0 + int64_t{250'000'000'000} * kSec), 120, 1},
        {"the highest 64-bit number", "9223372036854775807", 120, 1},
        {"70 s ahead", std::to_string(t0 + 70 * kSec), 70, 0},
        {"ended an hour ago", std::to_string(t0 - 3600 * kSec), 0, 0},
        {"the lowest 64-bit number", "-9223372036854775808", 0, 1},
    };
    for (const Case& c : cases) {
        warnings.clear();
        Do::Utils::SetIsAngryDead(true);
        Do::MyPref::SetString("State_Revival", c.end);
        GameManager* gm = Restart();
        ASSERT_TRUE(gm->IsAngryDead()) << c.what;
        EXPECT_EQ(gm->revivalTime, c.revival) << c.what;
        EXPECT_EQ(WarningsNaming("State_Revival"), c.warnings) << c.what;
    }
}

TEST_F(SavedValuesTest, RevivalTimerReadsZeroOnceTheDeathIsOver) {
    GameManager::RevivalTime = 1;
    GameManager* gm = Create();
    std::vector<float> heard;
    gm->SetAngryTimeEvent([&](float s) { heard.push_back(s); });
    gm->AngryDead();
    // 1 s in frames of 1/60 s ends a little past zero.
    for (int i = 0; i < 61 && gm->IsAngryDead(); ++i) {
        Clock::Advance(1 / 60.0);
        Engine::Frame(1 / 60.f);
    }
    ASSERT_FALSE(gm->IsAngryDead());
    ASSERT_FALSE(heard.empty());
    EXPECT_LE(heard.back(), 0) << "the listener hears the last frame's value";
    EXPECT_EQ(gm->revivalTime, 0) << "the timer of an ended death reads 0, not " << heard.back();
}

TEST_F(SavedValuesTest, ProfileIntegersAreBroughtIntoTheGamesRange) {
    struct Case {
        const char* key;
        int saved;
        int (*read)();
        int want;
    };
    const Case cases[] = {
        {"Coin", INT_MIN, &Do::Utils::Coin, 0},
        {"Coin", -1, &Do::Utils::Coin, 0},
        // Full to the last bit a wallet or a stock would wrap with the next coin or item;
        // it reads as the most the game keeps.
        {"Coin", INT_MAX, &Do::Utils::Coin, 999'999'999},
        {"Coin", 999'999'999, &Do::Utils::Coin, 999'999'999},
        {"Food_Fish", INT_MAX, [] { return Do::Utils::GetFood(Manager::FoodType::Fish); },
         999'999'999},
        {"Strength", INT_MAX, &Do::Utils::Strength, 5},
        {"Strength", -3, &Do::Utils::Strength, 0},
        {"Strength", 5, &Do::Utils::Strength, 5},
        {"ExpStrength", INT_MIN, &Do::Utils::ExpStrength, 0},
        {"Food_Bread", -7, [] { return Do::Utils::GetFood(Manager::FoodType::Bread); }, 0},
        {"Whack_HighScore", -1, &Do::Utils::WhackHighScore, 0},
        {"HungryLevel", -1, &Do::Utils::HungryLevel, 0},
    };
    for (const Case& c : cases) {
        warnings.clear();
        Do::MyPref::SetInt(c.key, c.saved);
        EXPECT_EQ(c.read(), c.want) << c.key << " " << c.saved;
        EXPECT_EQ(c.read(), c.want) << c.key << " " << c.saved;
        EXPECT_EQ(WarningsNaming(c.key), c.saved == c.want ? 0 : 1)
            << c.key << " " << c.saved << ": one warning, however often it is read";
    }
}

// The game adds its rewards to what it reads back ("Coin() + 10", "GetFood() + 1"): a
// saved wallet or stock full to the last bit must not wrap to nothing with them.
TEST_F(SavedValuesTest, AFullWalletOrStockTakesTheNextRewardWithoutWrapping) {
    Do::MyPref::SetInt("Coin", INT_MAX);
    Do::Utils::SetCoin(Do::Utils::Coin() + 100);  // the shop's video coins
    EXPECT_GE(Do::Utils::Coin(), 999'999'999);
    Do::MyPref::SetInt("Food_Fish", INT_MAX);
    Do::Utils::SetFood(Manager::FoodType::Fish, Do::Utils::GetFood(Manager::FoodType::Fish) + 1);
    EXPECT_GE(Do::Utils::GetFood(Manager::FoodType::Fish), 999'999'999);
}

TEST_F(SavedValuesTest, HugeStrengthAndExperienceGiveASaneEnergyAndNoWrap) {
    Do::MyPref::SetInt("Strength", INT_MAX);
    GameManager* gm = Create();
    EXPECT_EQ(gm->Energy(), 225) << "strength 5 at most";
    Do::MyPref::SetInt("Strength", 1);
    Do::MyPref::SetInt("ExpStrength", INT_MAX);
    gm->AdditionExpStrength(12);
    EXPECT_EQ(Do::Utils::Strength(), 2);
    EXPECT_GE(Do::Utils::ExpStrength(), 0) << "the sum must not wrap below zero";
}
