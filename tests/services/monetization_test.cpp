// The monetization facade: fallbacks without the service managers, routing to a backend,
// and the analytics event names.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/utils.h"
#include "services/monetization.h"

namespace {

struct FakeAds : Plugins::MonetizationBackend {
    std::vector<std::string> calls;
    Do::Callback<bool> reward;
    Do::Callback<> close;
    void ShowVideoReward(Do::Callback<bool> action) override {
        calls.push_back("reward");
        reward = std::move(action);
    }
    bool IsAvailableVideo() override { return true; }
    void ShowInterstitial(bool waitTime, Do::Callback<> onClose) override {
        // The wait flag goes into the logged name, so comparing `calls` also checks that the
        // facade passed it through.
        calls.push_back(waitTime ? "inter(wait)" : "inter");
        close = std::move(onClose);
    }
    void ShowBanner() override { calls.push_back("banner"); }
    void HideBanner() override { calls.push_back("hide"); }
    bool IsAdAvailable() override { return true; }
    void ShowAdIfAvailable() override { calls.push_back("appopen"); }
};

struct FakeAnalytics : Plugins::AnalyticsBackend {
    std::vector<std::string> events;
    void LogEventWithString(const std::string& name) override { events.push_back(name); }
};

class MonetizationTest : public ::testing::Test {
  protected:
    // The installed backends outlive a single test, while the fakes are locals of the test bodies.
    // Clearing both pointers keeps the next test from calling a destroyed fake and lets it start
    // with no managers.
    void TearDown() override {
        Plugins::SetMonetizationBackend(nullptr);
        Plugins::SetAnalyticsBackend(nullptr);
    }
};

TEST_F(MonetizationTest, WithoutManagersRewardsAreGrantedAndInterstitialsSkippedAtOnce) {
    int granted = 0, continued = 0;
    // A refusal adds 100 and a grant 1, so a total of exactly 1 means one call with true: a second
    // grant would give 2, a refusal 100 or more.
    Plugins::ShowVideoReward([&](bool ok) { granted += ok ? 1 : 100; });
    Plugins::ShowInterstitial(true, [&] { ++continued; });
    Plugins::ShowInterstitial(false, nullptr);  // an empty continuation is fine
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Plugins::IsAvailableVideo());
    EXPECT_FALSE(Plugins::IsAdAvailable());
    // These have no result to check; the test only needs them to return with no backend set.
    Plugins::ShowBanner();
    Plugins::HideBanner();
    Plugins::ShowAdIfAvailable();
    Plugins::LogEventWithString("DROPPED");
}

TEST_F(MonetizationTest, WithManagersCallsGoToThemAndNothingIsGrantedUntilTheyAnswer) {
    FakeAds ads;
    FakeAnalytics analytics;
    Plugins::SetMonetizationBackend(&ads);
    Plugins::SetAnalyticsBackend(&analytics);
    int granted = 0, continued = 0;
    Plugins::ShowVideoReward([&](bool ok) { granted += ok; });
    Plugins::ShowInterstitial(true, [&] { ++continued; });
    Plugins::ShowBanner();
    Plugins::HideBanner();
    Plugins::ShowAdIfAvailable();
    Plugins::LogEventWithString("CAT_VER100_SLAP");
    // Both callbacks are still parked in `ads`, so neither counter may have moved yet.
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"reward", "inter(wait)", "banner", "hide",
                                                   "appopen"}));
    ads.reward(true);
    ads.close();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(analytics.events, std::vector<std::string>{"CAT_VER100_SLAP"});
}

TEST_F(MonetizationTest, AFacadeOfItsOwnUsesItsOwnManagersAndTheRunsIsTheFreeFunctions) {
    FakeAds runAds, ownAds;
    FakeAnalytics ownAnalytics;
    Plugins::SetMonetizationBackend(&runAds);
    EXPECT_TRUE(Plugins::RunMonetization().HasAds());
    EXPECT_EQ(Plugins::RunMonetization().Ads(), &runAds);

    Plugins::Monetization own;
    EXPECT_FALSE(own.HasAds());
    int granted = 0;
    // `runAds` is installed at this point, yet the grant is immediate: a separate facade doesn't
    // fall back to the run's manager.
    own.ShowVideoReward([&](bool ok) { granted += ok; });  // no manager: granted at once
    EXPECT_EQ(granted, 1);
    own.SetAds(&ownAds);
    own.SetAnalytics(&ownAnalytics);
    own.ShowBanner();
    own.ShowInterstitial(false, nullptr);
    own.LogEventWithString("OWN");
    EXPECT_TRUE(own.IsAvailableVideo());
    EXPECT_EQ(ownAds.calls, (std::vector<std::string>{"banner", "inter"}));
    EXPECT_EQ(ownAnalytics.events, std::vector<std::string>{"OWN"});
    EXPECT_TRUE(runAds.calls.empty());

    // The free function reaches `runAds` only, so `ownAds` stays at its two earlier calls.
    Plugins::HideBanner();
    EXPECT_EQ(runAds.calls, std::vector<std::string>{"hide"});
    EXPECT_EQ(ownAds.calls.size(), 2u);
    Plugins::SetMonetizationBackend(nullptr);
    EXPECT_FALSE(Plugins::RunMonetization().HasAds());
}

TEST_F(MonetizationTest, EventNamesAreUpperCasedWithTheVersionTagAndThreeDigitLevels) {
    // Read at run time so a version change doesn't break the test. The tag brings its own trailing
    // underscore: with "VER100_", "Cat_" and "Slap" give "CAT_VER100_SLAP".
    const std::string tag = Do::Utils::Version();  // "VER" + digits + "_"
    EXPECT_EQ(Plugins::EventName("Cat_", "Slap"), "CAT_" + tag + "SLAP");
    EXPECT_EQ(Plugins::EventName("Win_", "Hungry_" + Plugins::LevelNumber(7)),
              "WIN_" + tag + "HUNGRY_007");
    EXPECT_EQ(Plugins::LevelNumber(42), "042");
    // Three digits is a minimum width: 42 is padded to "042", but 1234 isn't cut.
    EXPECT_EQ(Plugins::LevelNumber(1234), "1234");
}

}  // namespace
