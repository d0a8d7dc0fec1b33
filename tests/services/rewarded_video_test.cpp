// Rewarded videos: what a request gives its caller with and without a video, the loading
// overlay's wait counted in frames, its close button, and the reward reported after the
// video closed.
#include "services_fixture.h"

namespace servicestest {
namespace {

class RewardedVideoTest : public ServicesFixture {
  protected:
    // Holds one entry per call of the callback, so an empty vector means never called, and {true}
    // means called once with true.
    std::vector<bool> answers;
    Do::Callback<bool> Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

TEST_F(RewardedVideoTest, WithoutNetworkTheRequestIsDroppedWithoutOverlayOrAnswer) {
    Boot();
    // The network goes only after Boot has given a video time to load, so it is the lost
    // connection and not a missing video that drops the request.
    platform::Network::SetReachable(false);
    Plugins::ShowVideoReward(Record());
    EXPECT_EQ(Count(kError, "XEMVIDEO"), 1);
    EXPECT_FALSE(static_cast<bool>(Ads().onComplete)) << "the pending callback is cleared";
    // 480 frames, well past the 250 of a full wait: an overlay wait started by mistake would have
    // sent its false by now.
    Seconds(8);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Showing(), "");
    EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedVideoTest, TheFreeRewardSwitchGrantsAtOnceWithoutNetworkOrAd) {
    Boot();
    Root().isTestVideoReward = true;
    // With the network gone, the grant also shows that the switch is tested before the connection.
    platform::Network::SetReachable(false);
    Plugins::ShowVideoReward(Record());
    EXPECT_EQ(answers, std::vector<bool>{true}) << "true at once, in the same call";
    EXPECT_FALSE(static_cast<bool>(Ads().onComplete));
    Frames(2);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Showing(), "");
}

TEST_F(RewardedVideoTest, AReadyVideoShowsAtOnceAndPaysOneFrameAfterTheReward) {
    Boot();
    ASSERT_TRUE(Plugins::IsAvailableVideo());
    Plugins::ShowVideoReward(Record());
    EXPECT_EQ(Showing(), "rewarded");
    EXPECT_TRUE(Ads().watchVideoSucc);
    Frames(2);
    EXPECT_TRUE(Ads().isShowingVideoReweard);
    Act("reward");  // the video plays to its end: the service reports the reward next frame
    // The reward takes two frames to reach the caller: the first reports it and writes the log
    // line, the second runs the callback.
    Frames(1);
    EXPECT_EQ(Count(kError, "Video Reward Complete"), 1);
    EXPECT_TRUE(answers.empty()) << "the pay routine waits one frame";
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    Act("close");
    // Closing must not pay again, so a few more frames run before the answers are compared a
    // second time.
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "exactly once";
    EXPECT_FALSE(Ads().isShowingVideoReweard);
    EXPECT_EQ(Count(kError, "Video Close"), 1);
    EXPECT_EQ(Count(kError, "Complete null"), 0);
}

TEST_F(RewardedVideoTest, TwoRequestsInARowOnlyTheSecondCallbackCanBeCalled) {
    // Set before Boot, which would otherwise load a video and let the first request show it at
    // once.
    Fill("rewarded", "nofill");
    Boot();
    int first = 0, second = 0;
    Plugins::ShowVideoReward([&](bool) { ++first; });
    Frames(10);
    // A false answer would add 100, so a final value of 1 means one true and nothing else.
    Plugins::ShowVideoReward([&](bool ok) { second += ok ? 1 : 100; });
    Frames(10);
    Fill("rewarded", "fill");  // a video arrives during the second wait
    Seconds(1);
    ASSERT_EQ(Showing(), "rewarded");
    Act("reward");
    Frames(3);
    Act("close");
    // Long enough for the waits of both requests to have run out, so a late false from either
    // would be seen.
    Seconds(7);
    EXPECT_EQ(first, 0) << "the replaced callback is never called";
    EXPECT_EQ(second, 1);
}

TEST_F(RewardedVideoTest, AVideoReadyTwoSecondsIntoTheWaitIsShownAndNoFalseIsSent) {
    Fill("rewarded", "nofill");
    Boot();
    Plugins::ShowVideoReward(Record());
    EXPECT_TRUE(Overlay()) << "no video yet: the overlay waits";
    EXPECT_EQ(Showing(), "");
    // 120 frames, about halfway through the 250 of the wait.
    Seconds(2);
    // With no load time the new video can be ready within the three frames below. The latency has
    // to change before the fill mode allows a load.
    Set("ads.rewarded.latency=0");
    Fill("rewarded", "fill");
    Frames(3);
    EXPECT_EQ(Showing(), "rewarded");
    EXPECT_FALSE(Overlay());
    Seconds(6);  // past the end of the wait
    EXPECT_TRUE(answers.empty()) << "no false for a wait that found a video";
    Act("reward");
    Frames(3);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedVideoTest, TheWaitIsCountedInRenderedFramesOfOneFixedStepEach) {
    Fill("rewarded", "nofill");
    Boot();
    // At 30 frames a second the wait still takes 250 frames (8.3 s), not 5 s.
    Plugins::ShowVideoReward(Record());
    int frames = 0;
    // A 5 s wait spread over 250 frames is a step of 0.02 s per frame, whatever the real frame
    // time. The limit of 400 ends the loop if no answer comes, and the range checked below allows
    // a frame or two at either end.
    while (answers.empty() && frames < 400) {
        Frames(1, 1.f / 30.f);
        ++frames;
    }
    ASSERT_EQ(answers, std::vector<bool>{false});
    EXPECT_GE(frames, 249);
    EXPECT_LE(frames, 252);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(static_cast<bool>(Ads().onComplete)) << "after false the callback stays pending";
}

TEST_F(RewardedVideoTest, TheOverlaysCloseButtonHidesItAndNothingIsCalled) {
    Fill("rewarded", "nofill");
    Boot();
    Plugins::ShowVideoReward(Record());
    Seconds(1);
    ASSERT_TRUE(Overlay());
    ASSERT_NE(Ads().btn_X_ads, nullptr);
    // Pressed after 60 frames, in the middle of the wait. The overlay must go in the same call,
    // before another frame runs.
    Ads().btn_X_ads->Press();
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Count(kInfo, "STATE: 05 False"), 1);
    // A video is now on offer, so a wait still running would show it, and 8 s is also enough for
    // its false to arrive.
    Fill("rewarded", "fill");
    Seconds(8);
    EXPECT_TRUE(answers.empty()) << "neither false nor a video after the close";
    EXPECT_EQ(Showing(), "");
}

TEST_F(RewardedVideoTest, ARewardReportedAfterTheCloseStillPays) {
    Fill("rewarded", "late");  // the network pays only once the video has closed
    Boot();
    Plugins::ShowVideoReward(Record());
    ASSERT_EQ(Showing(), "rewarded");
    Act("reward");
    // Three frames are enough to pay with an ordinary video, so the empty answers show that this
    // reward is held back until the close.
    Frames(3);
    EXPECT_TRUE(answers.empty());
    Act("close");
    Frames(4);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Count(kError, "Complete null"), 0);
}

TEST_F(RewardedVideoTest, ClosingBeforeTheRewardOrAFailedShowCallsNothing) {
    Boot();
    Plugins::ShowVideoReward(Record());
    ASSERT_EQ(Showing(), "rewarded");
    Seconds(2);
    // No "reward" was sent before this, so the video counts as skipped and the caller hears
    // nothing, not even false.
    Act("close");  // skipped a few seconds in
    Seconds(2);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Ads().isShowingVideoReweard);

    Fill("rewarded", "fail");
    Seconds(1);  // the next video loads
    // Makes sure that a video is loaded, so the failure happens when it is shown and not while
    // loading.
    ASSERT_TRUE(Plugins::IsAvailableVideo());
    Plugins::ShowVideoReward(Record());
    Frames(3);
    EXPECT_EQ(Showing(), "") << "the show failed";
    EXPECT_FALSE(Ads().isShowingVideoReweard);
    Seconds(2);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace servicestest
