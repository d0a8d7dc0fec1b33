// App-open ads: their loading rules, and the pacing of the ads shown when the player comes
// back to the game.
#include "services_fixture.h"

namespace servicestest {
namespace {

// Sends the game to the background and back, and checks which ad is on the screen, the manager's
// flags and its log lines. A return shows an app-open ad only if one is loaded, the resume setting
// is on, no rewarded video is showing and isCanshowADReumseCheck is true. Closing a resume ad or
// an interstitial clears that flag until the countdown ends. ShowAdIfAvailable called directly is
// not held back by the resume setting. Remote values are put in place before Boot, which leaves
// them applied.
class AppOpenTest : public ServicesFixture {
  protected:
    // The player leaves for another app and comes back; the state change arrives a frame on.
    void LeaveAndReturn() {
        platform::AppState::SetForeground(false);
        Frames(2);
        platform::AppState::SetForeground(true);
        Frames(2);
    }
};

TEST_F(AppOpenTest, AReturnShowsTheLoadedAdAndItsCloseStartsTheResumeCountdown) {
    Boot();
    ASSERT_TRUE(Plugins::IsAdAvailable());
    EXPECT_EQ(Count(kError, "App Open ad loaded. Please background the app and return."), 1);
    LeaveAndReturn();
    EXPECT_EQ(Showing(), "appopen");
    EXPECT_EQ(Count(kError, "App State is Background"), 1);
    EXPECT_EQ(Count(kError, "App State is Foreground"), 1);
    EXPECT_EQ(Count(kInfo, "Resume: App State is  SHOW"), 1);
    EXPECT_TRUE(Ads().isShowingAd);
    Act("close");
    Frames(2);
    EXPECT_FALSE(Ads().isShowingAd);
    EXPECT_FALSE(Ads().isCanshowADReumseCheck) << "a resume ad's close restarts the countdown";
    EXPECT_EQ(Count(kError, "UpdateTimerCanShowADResumeIntertitial"), 1);
    Seconds(1);
    // With an ad known to be loaded, the empty screen after the next return can only come from the
    // countdown.
    ASSERT_TRUE(Plugins::IsAdAvailable()) << "the next one loaded after the close";
    LeaveAndReturn();
    EXPECT_EQ(Showing(), "") << "within the countdown";
    // Timer_Resume is 10 until a fetch says otherwise: the flag is back 9 s after the start.
    Seconds(7.5f);  // 8.6 s after the close
    EXPECT_FALSE(Ads().isCanshowADReumseCheck);
    Seconds(0.6f);  // 9.2 s
    EXPECT_TRUE(Ads().isCanshowADReumseCheck);
    LeaveAndReturn();
    EXPECT_EQ(Showing(), "appopen");
}

TEST_F(AppOpenTest, NoResumeAdWithinTheCountdownAfterAnInterstitialOrDuringAVideo) {
    Boot();
    Plugins::ShowInterstitial(false, nullptr);
    Frames(2);
    Act("close");
    Frames(2);
    LeaveAndReturn();
    EXPECT_EQ(Showing(), "") << "the interstitial's close restarted the countdown";

    // Ten seconds outlast the countdown, so on the next return it is the video, not the countdown,
    // that keeps the app-open ad away.
    Seconds(10);
    Plugins::ShowVideoReward(nullptr);
    ASSERT_EQ(Showing(), "rewarded");
    Frames(2);
    LeaveAndReturn();  // the player looks away during the video
    EXPECT_EQ(Showing(), "rewarded") << "no app-open ad over the video";
    EXPECT_TRUE(Ads().isShowingVideoReweard);
}

TEST_F(AppOpenTest, WithResumeAdsOffByRemoteConfigOnlyTheColdStartAdShows) {
    Set("remote.fetch=\"success\"");
    std::string error;
    ASSERT_TRUE(platform::LocalNetwork::SetRemoteValues({{"AdSetting_ResumeGame", 0}}, &error));
    Boot();
    EXPECT_EQ(Ads().AdSetting_Resume, 0);
    LeaveAndReturn();
    EXPECT_EQ(Showing(), "");
    // The flag reads True in these lines, so the setting of 0 alone held the ad back.
    EXPECT_EQ(Count(kError, "isCanshowADReumseCheck: True  ---- Ad_ResumeGame: 0"), 2);
    Plugins::ShowAdIfAvailable();  // the house's first entry asks for it directly
    EXPECT_EQ(Showing(), "appopen");
    Frames(2);
    Plugins::ShowAdIfAvailable();
    EXPECT_EQ(Count(kError, "NULL IsAdAvailable True"), 1) << "one is already showing";
    Act("close");
    Frames(2);
    EXPECT_TRUE(Ads().isCanshowADReumseCheck) << "a cold-start ad is no resume ad";
}

TEST_F(AppOpenTest, LoadsThatBringNothingAreRetriedTwiceAndALoadErrorEndsLoading) {
    // "empty" is a load that ends with neither an ad nor an error and is retried; "nofill" below
    // ends with an error and is not.
    Fill("appopen", "empty");
    Boot(2);
    EXPECT_EQ(Count(kError, "App open ad failed to load."), 3);
    // The first load and two retries bring the count to 3, where the retries stop.
    EXPECT_EQ(Ads().CountADLoadAOA, 3);
    EXPECT_EQ(Count(kError, "LOAD AD RESUME"), 3);
    EXPECT_FALSE(Plugins::IsAdAvailable());
    Plugins::ShowAdIfAvailable();
    EXPECT_EQ(Count(kError, "NULL IsAdAvailable False"), 1);

    Fill("appopen", "nofill");
    Ads().LoadAd();
    Seconds(2);
    EXPECT_EQ(Count(kError, "App open ad failed to load with error: No fill."), 1);
    // The three earlier loads plus the one asked for by hand make 4; a retry would have made 5.
    EXPECT_EQ(Count(kError, "LOAD AD RESUME"), 4) << "no retry after an error";
}

TEST_F(AppOpenTest, AFailedShowForgetsTheAdAndLoadsAnother) {
    Boot();
    // Set after Boot, when an ad is already loaded, so only the show fails.
    Fill("appopen", "fail");
    Plugins::ShowAdIfAvailable();
    Frames(2);
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(Count(kError, "App open ad failed to show with error: The ad could not take the screen."), 1);
    EXPECT_FALSE(Ads().isResumeShowAD);
    Fill("appopen", "fill");
    // Nothing here asks for a load: the ad that is ready after this wait comes from the reload the
    // failed show started.
    Seconds(0.5f);
    EXPECT_TRUE(Plugins::IsAdAvailable());
}

}  // namespace
}  // namespace servicestest
