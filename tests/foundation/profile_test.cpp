/*
 * Checks the saved profile: the defaults of a fresh store, the key each value is kept under, the
 * moment a write reaches the disk, and the text forms of foods, version tags and tick moments.
 * Values set through Utils, Ticks or MyPref all land in the one Store::Profile(), so a test can
 * write through one layer and read through another. Durability is tested by writing in a child
 * process that is killed, then reading the same folder from the parent. The coin switch, log sink,
 * commit listener and clock outlive a single test, so whatever sets them has to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/my_pref.h"
#include "foundation/ticks.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/system.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using namespace Do;
using Do::FoodType;
using platform::Store;
using testsupport::RunThenDie;

namespace {

// A fresh profile store in its own folder for each test; closed before any fork.
class ProfileTest : public ::testing::Test {
  protected:
    // Stays the same for the whole test, so a store closed and reopened on it shows what was
    // really saved.
    testsupport::TempDir dir;
    void SetUp() override { ASSERT_TRUE(Store::Profile().Open(dir.Path())); }
    void TearDown() override {
        Store::Profile().Close();
        // The switch and the sink are set with lambdas that capture a test's local variables by
        // reference; left in place, they would be called after those locals are gone.
        Utils::SetTestCoinSwitch(nullptr);
        platform::Log::SetSink(nullptr);
    }
    // Closes the profile, runs `body` in a process that then dies by SIGKILL, reopens.
    void InDyingProcess(const std::function<void()>& body) {
        // The parent lets go of the store before the child opens the same folder. Reopening
        // afterwards makes later reads come from disk, not from values the parent still held in
        // memory.
        Store::Profile().Close();
        // A failed ASSERT here returns from this helper only, not from the calling test, which
        // would go on with the store closed.
        ASSERT_TRUE(RunThenDie([&] {
            Store::Profile().Open(dir.Path());
            // No Close follows the body, so only writes committed while it ran can survive.
            body();
        }));
        ASSERT_TRUE(Store::Profile().Open(dir.Path()));
    }
};

}  // namespace

TEST_F(ProfileTest, FreshInstallDefaults) {
    EXPECT_EQ(Utils::Coin(), 500);
    EXPECT_FALSE(Utils::Install());
    EXPECT_FALSE(Utils::IsFat());
    EXPECT_FALSE(Utils::IsAngryDead());
    EXPECT_FALSE(Utils::IsDead());
    EXPECT_EQ(Utils::Strength(), 0);
    EXPECT_EQ(Utils::ExpStrength(), 0);
    EXPECT_EQ(Utils::WhackHighScore(), 0);
    EXPECT_EQ(Utils::HungryLevel(), 0);
    for (int i = 0; i < Do::kFoodTypeCount; ++i) {
        const auto type = static_cast<FoodType>(i);
        const int expected = type == FoodType::Bread ? 3 : type == FoodType::Lizard ? 1 : 0;
        EXPECT_EQ(Utils::GetFood(type), expected) << Do::FoodTypeName(type);
    }
    // The caller's default of true comes back because the keys are absent; nothing stored says so.
    for (const char* key : {"KEY_SOUND", "KEY_MUSIC", "KEY_VIBRATION"})
        EXPECT_TRUE(MyPref::GetBool(key, true)) << key;
    EXPECT_EQ(MyPref::GetInt("KEY_LANGUAGE", 0), 0);
    // Reading wrote nothing.
    EXPECT_EQ(Store::Profile().PendingCount(), 0u);
    // Coin() returned 500 above, yet no key exists: the starting balance is worked out on reading
    // and is not saved.
    EXPECT_FALSE(MyPref::HasKey("Coin"));
}

TEST_F(ProfileTest, TestCoinSwitchOnlyChangesTheAbsentBalance) {
    bool isTestCoin = true;
    // Captures by reference, so flipping the local below changes the answer without registering
    // again; the switch is asked on each read of an absent balance.
    Utils::SetTestCoinSwitch([&] { return isTestCoin; });
    EXPECT_EQ(Utils::Coin(), 999999);
    isTestCoin = false;
    EXPECT_EQ(Utils::Coin(), 500);
    isTestCoin = true;
    Utils::SetCoin(12);
    // The switch is still on, but a stored 12 wins over both 999999 and 500.
    EXPECT_EQ(Utils::Coin(), 12);
}

TEST_F(ProfileTest, EveryKeyIsStoredUnderTheIdentifierPrefix) {
    struct Case {
        std::function<void()> write;
        std::string key;
        int stored;
    };
    // Booleans are kept as the integers 1 and 0, and a food's key is "Food_" plus its name.
    const std::vector<Case> cases = {
        {[] { Utils::SetCoin(77); }, "Coin", 77},
        {[] { Utils::SetInstall(true); }, "Install", 1},
        {[] { Utils::SetIsFat(true); }, "IsFat", 1},
        {[] { Utils::SetIsAngryDead(true); }, "IsAngryDead", 1},
        {[] { Utils::SetIsDead(false); }, "IsDead", 0},
        {[] { Utils::SetFood(FoodType::Bread, 9); }, "Food_Bread", 9},
        {[] { Utils::SetFood(FoodType::GrimaceShake, 1); }, "Food_GrimaceShake", 1},
        {[] { Utils::SetFood(FoodType::MaxEnergy, 4); }, "Food_MaxEnergy", 4},
        {[] { Utils::SetFood(FoodType::SpoiledMilk, 2); }, "Food_SpoiledMilk", 2},
        {[] { Utils::SetStrength(3); }, "Strength", 3},
        {[] { Utils::SetExpStrength(40); }, "ExpStrength", 40},
        {[] { Utils::SetWhackHighScore(88); }, "Whack_HighScore", 88},
        {[] { Utils::SetHungryLevel(6); }, "HungryLevel", 6},
        {[] { MyPref::SetInt("12_CrazyArrow", 2); }, "12_CrazyArrow", 2},
    };
    for (const Case& c : cases) {
        c.write();
        // The fallback of -1 is stored by no case, so a missing key can't pass for the 0 that
        // SetIsDead(false) writes.
        EXPECT_EQ(Store::Profile().GetInt("com.quib.pet" + c.key, -1), c.stored) << c.key;
        EXPECT_FALSE(Store::Profile().HasKey(c.key)) << c.key;
    }
    MyPref::SetString("State_Feeling", "5");
    EXPECT_EQ(Store::Profile().GetString("com.quib.petState_Feeling", ""), "5");
    // Prefix and key are joined with no separator, and the prefix is the application identifier,
    // so changing that identifier would make existing saves unreachable.
    EXPECT_EQ(MyPref::StoreKey("Coin"), platform::App::Identifier() + "Coin");
}

TEST_F(ProfileTest, BooleanIsTrueOnlyForAStoredOne) {
    // Not the C rule that any nonzero value is true: 2 and -1 read as false, even with a default
    // of true, since a default serves absent keys only.
    const std::vector<std::pair<int, bool>> cases = {
        {1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        MyPref::SetInt("IsFat", stored);
        EXPECT_EQ(MyPref::GetBool("IsFat", true), expected) << stored;
        EXPECT_EQ(Utils::IsFat(), expected) << stored;
    }
    MyPref::SetString("IsDead", "1");  // text where a boolean belongs
    EXPECT_FALSE(Utils::IsDead());
}

TEST_F(ProfileTest, SetBoolWaitsForTheNextFlush) {
    // The body returns with the boolean still pending, so it dies with the process.
    InDyingProcess([] { MyPref::SetBool("Install", true); });
    EXPECT_FALSE(MyPref::HasKey("Install"));

    InDyingProcess([] {
        MyPref::SetBool("Install", true);
        Utils::SetIsFat(true);
        MyPref::SetInt("Coin", 10);  // flushes the booleans written before it
        Utils::SetIsDead(true);      // after the last flush: lost
    });
    EXPECT_TRUE(Utils::Install());
    EXPECT_TRUE(Utils::IsFat());
    EXPECT_EQ(Utils::Coin(), 10);
    EXPECT_FALSE(MyPref::HasKey("IsDead"));

    InDyingProcess([] {
        Utils::SetIsAngryDead(true);
        // A string write commits the pending boolean too, just as the integer write did above.
        MyPref::SetString("State_Angry", "1");
    });
    EXPECT_TRUE(Utils::IsAngryDead());
}

TEST_F(ProfileTest, IntegerAndStringSettersFlushAtOnce) {
    InDyingProcess([] {
        Utils::SetFood(FoodType::Fish, 5);
        MyPref::SetString("State_Gym", "123");
    });
    EXPECT_EQ(Utils::GetFood(FoodType::Fish), 5);
    EXPECT_EQ(MyPref::GetString("State_Gym", ""), "123");
}

TEST_F(ProfileTest, ABatchCommitsItsWritesOnceWhenTheLastOneEnds) {
    int commits = 0;
    // Counts commits to tell one grouped commit from several; the fixture's TearDown doesn't clear
    // this listener, so the test does it itself before `commits` goes out of scope.
    Store::SetCommitListener([&commits] { ++commits; });
    {
        MyPref::Batch bite;
        Utils::SetFood(FoodType::Fish, 4);
        MyPref::SetString("State_Satiety", "80");
        {
            MyPref::Batch inner;  // a step inside the bite
            Utils::SetIsFat(true);
            // Would commit at once on its own; here neither this write nor the end of the inner
            // batch does, because the outer one is still open.
            MyPref::SetInt("Coin", 3);
        }
        EXPECT_EQ(commits, 0) << "the outer batch still holds them";
        EXPECT_EQ(Utils::GetFood(FoodType::Fish), 4) << "reads see the writes at once";
    }
    EXPECT_EQ(commits, 1);
    { MyPref::Batch idle; }
    EXPECT_EQ(commits, 1) << "a batch with nothing written commits nothing";
    MyPref::SetInt("Coin", 4);
    EXPECT_EQ(commits, 2) << "outside a batch a write commits at once again";
    Store::SetCommitListener(nullptr);

    // All of a batch or none of it reaches the disk.
    InDyingProcess([] {
        // Destroyed when the body returns, before the kill, so both values are committed.
        MyPref::Batch bite;
        Utils::SetFood(FoodType::Fish, 3);
        MyPref::SetString("State_Satiety", "90");
    });
    EXPECT_EQ(Utils::GetFood(FoodType::Fish), 3);
    EXPECT_EQ(MyPref::GetString("State_Satiety", ""), "90");
    InDyingProcess([] {
        // On the heap and never deleted, because a local batch would be destroyed on return and
        // commit. The reads below therefore still find 3 and "90" from the previous batch.
        auto* bite = new MyPref::Batch;  // the process dies inside the bite
        Utils::SetFood(FoodType::Fish, 2);
        MyPref::SetString("State_Satiety", "95");
        (void)bite;
    });
    EXPECT_EQ(Utils::GetFood(FoodType::Fish), 3);
    EXPECT_EQ(MyPref::GetString("State_Satiety", ""), "90");
}

TEST(UtilsTest, VersionTag) {
    EXPECT_EQ(Utils::Version(), "VER100_");
    // Dots are dropped, letters are raised to upper case, and the rest goes between "VER" and "_";
    // an empty version leaves just the two ends.
    const std::vector<std::pair<std::string, std::string>> cases = {{"1.2.3", "VER123_"},
                                                                    {"2.0", "VER20_"},
                                                                    {"1.0.0b", "VER100B_"},
                                                                    {"", "VER_"},
                                                                    {"10.11", "VER1011_"}};
    for (const auto& [version, tag] : cases) EXPECT_EQ(Utils::VersionTag(version), tag) << version;
}

TEST(FoodTypeTest, NamesInOrderAndBack) {
    // Position equals enum value. The names are also part of the stored keys, so renaming one
    // would cut players off from the count saved under the old name.
    const std::vector<std::string> names = {
        "GrimaceShake",  "Chilli",   "FatPills",    "SlimmingPills", "Bread",
        "Cockroach",     "BlackFly", "SpoiledMilk", "Apple",         "Biscuit",
        "Lizard",        "Canned",   "Mouse",       "Fish",          "SpoiledMeat",
        "SleepingPills", "Toxic",    "Paracetamol", "MaxEnergy"};
    // Must stop the test on a mismatch, since the loop indexes `names` up to kFoodTypeCount.
    ASSERT_EQ(static_cast<int>(names.size()), Do::kFoodTypeCount);
    for (int i = 0; i < Do::kFoodTypeCount; ++i) {
        EXPECT_EQ(Do::FoodTypeName(static_cast<FoodType>(i)), names[i]);
        EXPECT_EQ(Do::FoodTypeFromName(names[i]), static_cast<FoodType>(i));
        EXPECT_EQ(Utils::FoodKey(static_cast<FoodType>(i)), "Food_" + names[i]);
    }
    // 19 is the first value past the last food: it has no name. The lookup by name is
    // case-sensitive.
    EXPECT_EQ(Do::FoodTypeName(static_cast<FoodType>(19)), "");
    EXPECT_FALSE(Do::FoodTypeFromName("bread").has_value());
}

TEST_F(ProfileTest, TickStrings) {
    // A manual clock stands still, so the two readings of the current time can be compared for
    // equality.
    platform::Clock::SetManual(platform::Clock::FromCivil(2026, 12, 23, 7, 0, 0));
    const int64_t now = Ticks::Now();
    EXPECT_EQ(now, platform::Clock::NowTicks());
    Ticks::Write("State_Feeling", now);
    EXPECT_EQ(MyPref::GetString("State_Feeling", ""), std::to_string(now));
    EXPECT_EQ(Ticks::Read("State_Feeling"), now);
    EXPECT_FALSE(Ticks::Read("State_Angry").has_value());
    platform::Clock::SetReal();

    // The whole text must be decimal digits with at most a leading minus. Both ends of the 64-bit
    // range parse, while one past the maximum is refused instead of wrapping; spaces, a plus sign
    // and trailing characters are refused too.
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"0", 0},
        {"-42", -42},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12abc", std::nullopt},
        {"1,000", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Ticks::Parse(text), expected) << '"' << text << '"';
}

TEST_F(ProfileTest, MalformedStoredMomentIsAbsentWithOneWarningNamingTheKey) {
    std::vector<std::string> warnings;
    platform::Log::SetSink([&](platform::LogLevel level, const std::string& text) {
        // Other log levels are ignored, so the count covers warnings alone.
        if (level == platform::LogLevel::Warning) warnings.push_back(text);
    });
    MyPref::SetString("State_Revival", "tomorrow");
    EXPECT_FALSE(Ticks::Read("State_Revival").has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("State_Revival"), std::string::npos);
    warnings.clear();
    EXPECT_FALSE(Ticks::Read("State_Practice").has_value());  // absent: no warning
    EXPECT_TRUE(warnings.empty());
    // Nothing was rewritten.
    EXPECT_EQ(MyPref::GetString("State_Revival", ""), "tomorrow");
}
