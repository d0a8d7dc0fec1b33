// Interstitials at breaks in play: the continuation is always called once, the pacing
// countdown after a close, the remote pacing time, and the bounded reloads of failed loads.
#include "services_fixture.h"

namespace servicestest {
namespace {

// Shows interstitials at breaks in play and counts how often the game's continuation runs. A
// request either puts an ad up and holds the continuation until the close or a failed show, or
// finds that none can show and runs it at once. Passing true asks for pacing, which refuses an ad
// for a while after a close; false skips that check. Tests boot first, then move time on with
// Frames and Seconds, since loads, closes and countdowns are delivered as time passes. The last
// test puts the banner through similar limited retries.
class InterstitialTest : public ServicesFixture {
  protected:
    int continued = 0;
    // Counts instead of setting a flag, so a continuation that ran twice would show. It captures
    // the fixture and must not outlive it.
    Do::Callback<> Continue() {
        return [this] { ++continued; };
    }
    // Shows an interstitial without pacing and closes it; returns with the close delivered.
    void ShowAndClose() {
        // A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(platform::Services::Mediation().IsInterstitialReady());
        // Adds one to continued, so tests that use this helper go on from 1.
        Plugins::ShowInterstitial(false, Continue());
        ASSERT_EQ(Showing(), "interstitial");
        Frames(2);
        Act("close");
        Frames(2);
    }
    // Counts failed loads by their log line; a load that succeeds does not change it.
    int Loads() const { return CountPrefix("Interstitial load failed: code"); }
};

TEST_F(InterstitialTest, TheContinuationRunsWhenTheAdClosesOrAtOnceWhenNoneShows) {
    Boot();
    Plugins::ShowInterstitial(true, Continue());  // the first of the run: pacing allows it
    EXPECT_EQ(Showing(), "interstitial");
    EXPECT_EQ(Count(kInfo, "Show Inter Time : True"), 1);
    Seconds(1);
    EXPECT_EQ(continued, 0) << "the flow waits for the close";
    EXPECT_TRUE(Ads().isShowingIntertitial);
    Act("close");
    Frames(2);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Ads().isShowingIntertitial);

    Root().isTestAD = true;  // ads off: nothing shows, the flow goes on at once
    Seconds(1);
    Plugins::ShowInterstitial(false, Continue());
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(Showing(), "");

    Root().isTestAD = false;
    platform::Network::SetReachable(false);
    Plugins::ShowInterstitial(false, Continue());
    // Without a network the continuation runs within the call itself: no frame passes before this
    // check.
    EXPECT_EQ(continued, 3);
}

TEST_F(InterstitialTest, APacedRequestIsRefusedUntilTwentyNineSecondsAfterTheClose) {
    Boot();
    ShowAndClose();
    Seconds(1);  // the next interstitial loads
    Seconds(27);
    Plugins::ShowInterstitial(true, Continue());  // T + 28 s
    EXPECT_EQ(Showing(), "");
    // One from ShowAndClose and one from the refused request.
    EXPECT_EQ(continued, 2) << "refused: the continuation runs at once";
    EXPECT_FALSE(Ads().isCanShowAD);
    // 1 + 27 + 1.2 = 29.2 s, so the two requests fall on either side of the 29 s mark.
    Seconds(1.2f);  // T + 29.2 s
    EXPECT_TRUE(Ads().isCanShowAD);
    Plugins::ShowInterstitial(true, Continue());
    EXPECT_EQ(Showing(), "interstitial");
}

TEST_F(InterstitialTest, AnUnpacedRequestShowsWithinThePacingTime) {
    Boot();
    ShowAndClose();
    Seconds(2);
    Plugins::ShowInterstitial(false, Continue());
    EXPECT_EQ(Showing(), "interstitial");
    // Both unpaced requests log this line, the one inside ShowAndClose and the one just made.
    EXPECT_EQ(Count(kError, "Show Inter Skip"), 2);
}

TEST_F(InterstitialTest, ANewerRequestReplacesThePendingContinuation) {
    Boot();
    int first = 0;
    Plugins::ShowInterstitial(false, [&] { ++first; });
    ASSERT_EQ(Showing(), "interstitial");
    // The manager holds one continuation, not a queue: this one overwrites the first, and it too
    // waits for the close.
    Plugins::ShowInterstitial(false, Continue());  // another break while it shows
    Frames(2);
    Act("close");
    Frames(2);
    EXPECT_EQ(first, 0) << "the replaced continuation is never called";
    EXPECT_EQ(continued, 1);
}

TEST_F(InterstitialTest, AShowFailureCallsTheContinuationAndLoadsAgain) {
    Boot();
    // Set after Boot, so a loaded ad exists and it is the show that fails.
    Fill("interstitial", "fail");
    Plugins::ShowInterstitial(false, Continue());
    Frames(2);
    // No close was sent: the failure itself runs the continuation, or the game would wait for
    // ever.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(Ads().isShowingIntertitial);
    Seconds(0.5f);
    EXPECT_TRUE(platform::Services::Mediation().IsInterstitialReady()) << "a new one was loaded";
}

TEST_F(InterstitialTest, ARemotePacingOfZeroShowsNoPacedInterstitialAgainThatRun) {
    Set("remote.fetch=\"success\"");
    std::string error;
    ASSERT_TRUE(platform::LocalNetwork::SetRemoteValues({{"AdSetting_time_normal", 0}}, &error));
    Boot();
    EXPECT_EQ(Ads().ADtimeNormal, 0);
    ShowAndClose();
    // Sixty seconds is about twice the usual 29 s, so a countdown that was merely running would
    // have ended within the loop.
    for (int i = 0; i < 6; ++i) {
        Seconds(10);
        Plugins::ShowInterstitial(true, Continue());
        EXPECT_EQ(Showing(), "") << "after " << (i + 1) * 10 << " s";
    }
    EXPECT_FALSE(Ads().isCanShowAD);
}

TEST_F(InterstitialTest, ThreeLoadFailuresGiveTwoReloadsThenNoneUntilARequestFindsNoAd) {
    Fill("interstitial", "nofill");
    Boot(2);
    EXPECT_EQ(Loads(), 3) << "the first load and two reloads";
    // Each failure adds one: at 1 and at 2 the ad is loaded again, at 3 loading stops.
    EXPECT_EQ(Ads().countLoadIntertitical, 3);
    Seconds(3);
    EXPECT_EQ(Loads(), 3) << "no third reload";

    Plugins::ShowInterstitial(true, Continue());  // finds none ready: asks for one
    EXPECT_EQ(continued, 1);
    Seconds(2);
    EXPECT_EQ(Loads(), 4);
    // The count is not reset by the new request, so this failure takes it from 3 to 4, past the
    // limit, and no reload follows.
    EXPECT_EQ(Ads().countLoadIntertitical, 4) << "further failures are not retried";

    Fill("interstitial", "fill");
    // No reload is pending by now, so this request, which again finds no ad, is what starts the
    // load that succeeds.
    Plugins::ShowInterstitial(true, Continue());
    Seconds(0.5f);
    EXPECT_EQ(Ads().countLoadIntertitical, 0) << "a success resets the count";
    EXPECT_TRUE(platform::Services::Mediation().IsInterstitialReady());
}

TEST_F(InterstitialTest, TheBannerRetriesTwiceAndFollowsTheSwitchAndTheNetwork) {
    Fill("banner", "nofill");
    Boot(2);
    EXPECT_EQ(CountPrefix("Banner load failed"), 3);
    EXPECT_EQ(Ads().CountBanner, 3);
    EXPECT_FALSE(platform::LocalNetwork::BannerShown());
    Fill("banner", "fill");
    // The retries are used up, so a load has to be asked for; its success sets the count back to
    // 0.
    Ads().LoadBanner();
    Seconds(0.5f);
    EXPECT_EQ(Ads().CountBanner, 0);
    Plugins::ShowBanner();
    EXPECT_TRUE(platform::LocalNetwork::BannerShown());
    EXPECT_GT(Plugins::BannerHeight(), 0);
    Plugins::HideBanner();
    EXPECT_FALSE(platform::LocalNetwork::BannerShown());
    EXPECT_EQ(Plugins::BannerHeight(), 0);
    Root().isTestAD = true;
    Plugins::ShowBanner();
    EXPECT_FALSE(platform::LocalNetwork::BannerShown()) << "ads off: show hides it";
    Root().isTestAD = false;
    platform::Network::SetReachable(false);
    Plugins::ShowBanner();
    EXPECT_FALSE(platform::LocalNetwork::BannerShown()) << "no network: hidden again";
    // ShowBanner logs this on each of its three calls, even the two that end with the banner
    // hidden. Only the direct HideBanner call logs the other line.
    EXPECT_EQ(Count(kInfo, "Banner Show"), 3);
    EXPECT_EQ(Count(kInfo, "Banner Hide"), 1);
}

}  // namespace
}  // namespace servicestest
