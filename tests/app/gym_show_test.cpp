// The gym's show played through the headless driver: the judges' scores and the reward by
// gym value, Quib's poses, the frame sliding in, the double reward and the claim.
#include <gtest/gtest.h>

#include "gym_driver.h"

using gymtest::GymDriver;
using nlohmann::json;

namespace {
// `panel` must be a key the controller reports, because `operator[]` on a const json adds nothing
// for a missing one.
bool Shown(const json& c, const char* panel) {
    return c["panels"][panel].get<bool>();
}
// Switches poses until the last one stands and the done button shows; how many switches.
int PoseToTheEnd(GymDriver& gym) {
    // The state is asked again before each switch, so a done button that already shows gives 0.
    // The limit of 8 ends the loop if the button never comes, and the count then fails the
    // caller's check instead of hanging the test.
    int n = 0;
    while (!Shown(gym.C(), "btnDone") && n < 8) {
        EXPECT_TRUE(gym.Click("ButtonSwitchShow"));
        ++n;
    }
    return n;
}
}  // namespace

// The show from the hub to the claim, at the top gym value and at the bottom.
TEST(GymShow, JudgesScoreByTheGymValueAndTheClaimFliesTheReward) {
    // One row per end of the gym value: what each judge gives, their sum, the reward, the reward
    // after doubling, and the switches up to the last pose.
    struct Case {
        float g;
        const char* score;
        int total, coins, doubled;
        int poses;  // switches to the last pose
    };
    // At 95 three judges give 10 each, 30 in all, for 100 coins. At 5 they give nothing, yet the
    // reward is still 10 coins, so the claim has something to fly in both rows.
    const Case cases[] = {{95, "10", 30, 100, 200, 3}, {5, "0", 0, 10, 20, 1}};
    for (const Case& k : cases) {
        // A new game for each row, in its own folder (`show95`, `show5`), so neither the coins nor
        // the saved gym value carry over.
        GymDriver gym("show" + std::to_string(static_cast<int>(k.g)));
        // For 95 the saved moment is put (95 - 2) * 1800 + 900 = 168300 seconds ahead of the first
        // one, for 5 it is 6300.
        gym.Restart(k.g);
        json c = gym.C();
        // The frame's resting place and the balance are taken before the show starts, since every
        // later offset and sum is measured from them.
        const json frame = c["frame"];
        const int before = gym.State()["coins"];
        ASSERT_TRUE(gym.Click("ButtonShow"));
        c = gym.C();
        // Scores and reward are read before the wait for the room: they are settled by the click
        // itself, not by the poses that follow.
        EXPECT_EQ(c["texts"]["scoreTexts"], json::array({k.score, k.score, k.score})) << k.g;
        EXPECT_EQ(c["_score"], k.total);
        EXPECT_EQ(c["_coin"], k.coins);
        EXPECT_EQ(c["texts"]["rewardGiftText"], std::to_string(k.coins));
        gym.ToRoom("Show");
        c = gym.C();
        EXPECT_FALSE(Shown(c, "gym"));
        EXPECT_FALSE(Shown(c, "middle"));
        EXPECT_FALSE(Shown(c, "top"));
        // Each side moves outward from its resting place: left and right by 360 in x (index 0),
        // the bottom down by 756 and the top up by 240 in y (index 1).
        EXPECT_EQ(c["frame"]["showLeft"][0], frame["showLeft"][0].get<double>() - 360);
        EXPECT_EQ(c["frame"]["showRight"][0], frame["showRight"][0].get<double>() + 360);
        EXPECT_EQ(c["frame"]["showBot"][1], frame["showBot"][1].get<double>() - 756);
        EXPECT_EQ(c["frame"]["showTop"][1], frame["showTop"][1].get<double>() + 240);
        // Switches made before the first pose stands are ignored, so counting them from here keeps
        // `k.poses` exact.
        gym.Until([](const json& c) { return c["_isShowingDone"].get<bool>(); }, 2, 2,
                  "the first pose");
        EXPECT_TRUE(gym.C()["spotlight"].get<bool>());
        EXPECT_EQ(PoseToTheEnd(gym), k.poses) << k.g;

        ASSERT_TRUE(gym.Click("ButtonDone"));
        c = gym.C();
        EXPECT_EQ(c["animation"], "idle");
        EXPECT_TRUE(c["spotlight"].get<bool>()) << "the spotlight stays for the judges";
        // Just short of the two seconds, so a frame that began to slide early would already differ
        // from the one read right after the click.
        gym.Wait(1.9);
        EXPECT_EQ(gym.C()["frame"]["showBot"], c["frame"]["showBot"]) << "the frame waits 2 s";
        c = gym.Until([](const json& c) { return Shown(c, "btnContinue"); }, 2.5, 3,
                      "the continue button");
        // Button and frame come from the same answer, so the slide has to be over by the time the
        // button shows.
        EXPECT_EQ(c["frame"], frame) << "the frame slid back to where it was";
        // Judges who gave nothing look disappointed, and Quib shrugs once.
        const bool zero = std::string(k.score) == "0";
        EXPECT_EQ(c["judgesSad"], json::array({zero, zero, zero})) << k.g;
        EXPECT_EQ(c["shrugs"], zero ? 1 : 0) << k.g;
        ASSERT_TRUE(gym.Click("ButtonContinue"));
        c = gym.C();
        EXPECT_TRUE(Shown(c, "showReward"));
        EXPECT_EQ(c["texts"]["rewardScoreText"], std::to_string(k.total));
        ASSERT_TRUE(gym.Click("ButtonShowRewardX2"));
        c = gym.C();
        // The doubled reward replaces the first one, 100 becoming 200, and the button goes away in
        // the same answer.
        EXPECT_EQ(c["_coin"], k.doubled);
        EXPECT_EQ(c["texts"]["rewardGiftText"], std::to_string(k.doubled));
        EXPECT_FALSE(Shown(c, "btnRewardX2")) << "at most once";

        ASSERT_TRUE(gym.Click("ButtonShowClaim"));
        // Looked at on every frame, because the counter has to be sampled from before the first
        // coin lands; a late start would lose a step from the list below.
        gym.Until([](const json& c) { return c["_room"] == "Gym"; }, 1, 1, "the hub");
        c = gym.C();
        EXPECT_TRUE(Shown(c, "gym") && Shown(c, "middle") && Shown(c, "top"));
        EXPECT_FALSE(Shown(c, "show"));
        EXPECT_FALSE(c["spotlight"].get<bool>());
        const std::vector<int> steps = gym.CoinSteps();
        EXPECT_EQ(gym.State()["coins"], before + k.doubled);
        // Five coins, each raising the counter by a fifth of the reward.
        std::vector<int> rises, expected;
        // Index 0 is the counter before any coin landed, so the rises start at 1. A reward of 200
        // must give 40, 80, 120, 160, 200, and one of 20 gives 4, 8, 12, 16, 20.
        for (size_t i = 1; i < steps.size(); ++i) rises.push_back(steps[i] - before);
        for (int i = 1; i <= 5; ++i) expected.push_back(k.doubled / 5 * i);
        EXPECT_EQ(rises, expected) << k.g;
    }
}

// At this level the poses have no last one: the done button comes with the first switch, and
// further switches go on alternating.
TEST(GymShow, ANormalPetAtLevelOneAlternatesItsTwoHubPoses) {
    GymDriver gym("normal1");
    gym.Restart(15);
    ASSERT_TRUE(gym.Click("ButtonShow"));
    gym.ToRoom("Show");
    // Before the first pose stands a switch does nothing.
    ASSERT_TRUE(gym.Click("ButtonSwitchShow"));
    // The click is accepted, so only the unchanged pose and animation show that it had no effect.
    json c = gym.C();
    EXPECT_FALSE(c["_isShowingDone"].get<bool>());
    EXPECT_EQ(c["animation"], "idle");
    EXPECT_EQ(c["pose"], 0);
    c = gym.Until([](const json& c) { return c["_isShowingDone"].get<bool>(); }, 2, 2,
                  "the first pose");
    EXPECT_EQ(c["animation"], "show");
    EXPECT_EQ(c["look"], "skeletons/gym/idles/1");
    // The first pose is already `show`, so the switches begin with `show-2` and then take turns.
    const char* poses[] = {"show-2", "show", "show-2"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(gym.Click("ButtonSwitchShow"));
        c = gym.C();
        EXPECT_EQ(c["animation"], poses[i]) << i;
        EXPECT_EQ(c["look"], "skeletons/gym/idles/1") << "the hub look stays";
        EXPECT_TRUE(Shown(c, "btnDone")) << "done from the first switch on";
    }
}

TEST(GymShow, AFatPetAtLevelThreeStepsThroughItsPosesAndEndsStanding) {
    GymDriver gym("fat3");
    gym.Restart(85, true);
    // The hub look is numbered 3 while the show's pictures come from `fatLv4`, so the two numbers
    // differ by one for the same gym value.
    EXPECT_EQ(gym.C()["look"], "skeletons/gym/fatIdles/3");
    ASSERT_TRUE(gym.Click("ButtonShow"));
    json c = gym.Until([](const json& c) { return c["_isShowingDone"].get<bool>(); }, 3, 2,
                       "the first pose");
    EXPECT_EQ(c["look"], "skeletons/gym/fatLv4/0");
    EXPECT_EQ(c["animation"], "show");
    // Poses 1 and 2 keep the `show` animation without a done button; pose 3 ends in `idle` and
    // brings the button.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(gym.Click("ButtonSwitchShow"));
        c = gym.C();
        EXPECT_EQ(c["look"], "skeletons/gym/fatLv4/" + std::to_string(i));
        EXPECT_EQ(c["animation"], i == 3 ? "idle" : "show") << i;
        EXPECT_EQ(Shown(c, "btnDone"), i == 3) << i;
    }
    // Done: the hub look again, no more poses while the judges come in.
    ASSERT_TRUE(gym.Click("ButtonDone"));
    c = gym.C();
    EXPECT_EQ(c["look"], "skeletons/gym/fatIdles/3");
    // The click is accepted again, and the look staying at the hub's shows that no pose was
    // stepped.
    ASSERT_TRUE(gym.Click("ButtonSwitchShow"));
    EXPECT_EQ(gym.C()["look"], "skeletons/gym/fatIdles/3");
}

TEST(GymShow, TheDeadLookPosesInItsRedTwins) {
    GymDriver gym("dead");
    // The body stays normal here, as the second argument is fat and the third is dead. The red set
    // has its own folder and animation name.
    gym.Restart(60, false, true);
    ASSERT_TRUE(gym.Click("ButtonShow"));
    json c = gym.Until([](const json& c) { return c["_isShowingDone"].get<bool>(); }, 3, 2,
                       "the first pose");
    EXPECT_EQ(c["look"], "skeletons/gym/redLv3/0");
    EXPECT_EQ(c["animation"], "red-show");
    EXPECT_EQ(c["maxPose"], 2);
}
