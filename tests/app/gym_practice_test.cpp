// The gym's hub and practice room played through the headless driver: the gym bar, taps and
// force, energy and the time scale, the ends of a practice, its rewards and the countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gym_driver.h"

using gymtest::GymDriver;
using nlohmann::json;

namespace {
// Plays the gym in a child process by taps, clicks and waits, and compares the controller's state
// with figures worked out beforehand. A test enters a practice, taps raise `_practice`, the shown
// force `_currentPractice` follows it and starts a rep at the top, and the end leads to the reward
// panel or back to the hub. The json returned by the driver is a snapshot, so it is read again
// after each action. Each test has its own fresh profile, which restarts inside the test keep.
double Num(const json& v) {
    return v.get<double>();
}
// The panel must be in the snapshot: a const json lookup does not add a missing key, and the
// result would be undefined.
bool Shown(const json& c, const char* panel) {
    return c["panels"][panel].get<bool>();
}
}  // namespace

TEST(GymHub, TheGymBarJumpsOrAnimatesAndNamesTheLevel) {
    GymDriver gym("bar");
    json c = gym.C();
    // A fresh pet at the floor: the bar jumps to 0.01 and still gets its name and colour.
    EXPECT_NEAR(Num(c["fills"]["gymSlider"]), 0.01, 1e-6);
    EXPECT_EQ(c["texts"]["gymText"], "Weak");
    EXPECT_EQ(c["_gymLevel"], 0);
    EXPECT_FALSE(Shown(c, "btnRefill")) << "all five practices are there";
    EXPECT_FALSE(Shown(c, "practiceTimeText"));
    EXPECT_EQ(c["texts"]["practiceText"], "5/5");

    struct Case {
        float g;
        const char* name;
        bool animates;  // the fill differs from the bar's by more than 0.1 as the scene opens
    };
    // The value 10 has to be on the bar at the first look, while 50 and 80 must still be at least
    // 0.05 short of their fill.
    const Case cases[] = {{10, "Normal", false}, {50, "Strong", true}, {80, "Mighty", true}};
    std::set<std::vector<double>> colours;
    for (const Case& k : cases) {
        gym.Restart(k.g);
        c = gym.C();
        EXPECT_EQ(c["texts"]["gymText"], k.name) << k.g;
        // A set drops duplicates, so three entries at the end mean that no two levels share a
        // colour.
        colours.insert(c["fills"]["gymColor"].get<std::vector<double>>());
        double fill = Num(c["fills"]["gymSlider"]);
        if (k.animates) {
            EXPECT_LT(fill, k.g / 100 - 0.05) << "still filling " << k.g;
            // The bar fills at one whole length a second, so for 50 a wait of 0.5 + 0.1 = 0.6 s is
            // enough even from empty.
            gym.Wait(k.g / 100 + 0.1);  // |value - fill| seconds
            fill = Num(gym.C()["fills"]["gymSlider"]);
        }
        EXPECT_NEAR(fill, k.g / 100, 1e-4) << k.g;
    }
    EXPECT_EQ(colours.size(), 3u) << "each level has its own colour";
}

TEST(GymPractice, ATapAddsForceByTheGymValueAndNeverPastAHundred) {
    GymDriver gym("taps");
    // In the hub the tap area is closed: nothing happens.
    gym.Tap();
    json c = gym.C();
    // `pointerCalls` counts the taps that reach the practice area, even refused ones; zero shows
    // that the tap never got there.
    EXPECT_EQ(c["pointerCalls"], 0);
    EXPECT_EQ(Num(c["_practice"]), 0);
    EXPECT_FALSE(Shown(c, "clickParticle"));

    gym.EnterPractice();
    c = gym.C();
    EXPECT_TRUE(Shown(c, "handPractice"));
    EXPECT_TRUE(Shown(c, "clickParticle")) << "the sparkle waits at the hint hand";
    EXPECT_EQ(c["texts"]["repText"], "Reps : 0");
    EXPECT_EQ(gym.State()["gym"]["practiceCurrent"], 4) << "one practice is spent at once";
    gym.Tap();
    c = gym.C();
    EXPECT_NEAR(Num(c["_practice"]), 17, 1e-4) << "(1 + 50) / 3 at the floor";
    EXPECT_FALSE(Shown(c, "handPractice")) << "the hint hand goes at the first tap";
    gym.Tap();
    // Twice 17 to within 1e-4: no force is lost between two taps that follow each other directly.
    EXPECT_NEAR(Num(gym.C()["_practice"]), 34, 1e-4);

    gym.Restart(100);
    gym.EnterPractice();
    gym.Tap();
    c = gym.C();
    EXPECT_NEAR(Num(c["_practice"]), 50, 1e-4) << "(100 + 50) / 3 at the top";
    EXPECT_FALSE(c["IsGyming"]) << "a rep begins only when the shown force reaches 100";
    // Three taps of 50 would add up to 150, so these two try the upper limit of 100.
    gym.Tap();
    gym.Tap();
    c = gym.C();
    EXPECT_LE(Num(c["_practice"]), 100);
    c = gym.Until([](const json& c) { return c["IsGyming"].get<bool>(); }, 1, 1, "a rep");
    EXPECT_NEAR(Num(c["_currentPractice"]), 100, 1.5) << "the force bar reached the top";
    EXPECT_EQ(c["animation"], "practice");
}

TEST(GymPractice, TapsWaitWhileARepPlaysAndStopWithTheEnergy) {
    GymDriver gym("ignored");
    gym.Restart(100);
    gym.EnterPractice();
    gym.Tap();
    gym.Tap();
    json c = gym.Until([](const json& c) { return c["IsGyming"].get<bool>(); }, 1, 1, "a rep");
    // Kept from the moment the rep began, as the tap below must raise `pointerCalls` but leave
    // `taps` alone.
    int taps = c["taps"];
    double force = Num(c["_practice"]);
    gym.Tap();
    c = gym.C();
    EXPECT_EQ(c["taps"], taps) << "a tap during a rep is ignored";
    EXPECT_EQ(c["pointerCalls"], taps + 1);
    EXPECT_LE(Num(c["_practice"]), force) << "no force during a rep";
    EXPECT_NEAR(Num(c["timeScale"]), 1, 1e-6);
    // Without taps the energy runs out (6 a second of 100).
    c = gym.Until([](const json& c) { return Num(c["_energy"]) <= 0; }, 20, 30, "no energy");
    taps = c["taps"];
    // A press without release, because lifting the finger sets the time scale back to 1 and would
    // hide a speed-up.
    gym.Down();
    c = gym.C();
    EXPECT_EQ(c["taps"], taps) << "no energy, no tap";
    EXPECT_NEAR(Num(c["timeScale"]), 1, 1e-6) << "and no speed-up";
    gym.Up();
}

TEST(GymPractice, TheGameRunsFasterWhileTheEnergyLasts) {
    GymDriver gym("timescale");
    gym.EnterPractice();
    gym.Down();
    json c = gym.C();
    // The scale is 1 + energy / maximum; the margin of 0.03 covers the energy used since the
    // practice began. The next check takes both values from one snapshot and can be tighter.
    EXPECT_NEAR(Num(c["timeScale"]), 2, 0.03) << "full energy doubles the speed";
    EXPECT_NEAR(Num(c["timeScale"]), 1 + Num(c["_energy"]) / Num(c["_energyMax"]), 0.005);
    gym.Up();
    EXPECT_NEAR(Num(gym.C()["timeScale"]), 1, 1e-6) << "the release puts it back";
    // Looking every 10 frames can overshoot by 6 / 6 = 1 energy: 49 of 100 gives 1.49, still
    // within the 0.02 allowed below.
    c = gym.Until([](const json& c) { return Num(c["_energy"]) <= 50; }, 12, 10, "half energy");
    gym.Down();
    c = gym.C();
    EXPECT_NEAR(Num(c["timeScale"]), 1.5, 0.02);
    EXPECT_NEAR(Num(c["timeScale"]), 1 + Num(c["_energy"]) / Num(c["_energyMax"]), 0.005);
    gym.Up();
    EXPECT_NEAR(Num(gym.C()["timeScale"]), 1, 1e-6);
}

TEST(GymPractice, ExhaustionEndsThePracticeOnceWhenTheForceHasFallen) {
    GymDriver gym("exhaustion");
    gym.EnterPractice();
    // Two stages to stop just short of empty: steps of 10 frames cost about 1 energy each, so they
    // end between 2 and 3, and single frames then go below 0.5. What is left lasts less than 0.1
    // s, so the two taps (34 force at the floor) are still up when the energy is gone.
    gym.Until([](const json& c) { return Num(c["_energy"]) < 3; }, 20, 10, "little energy");
    gym.Until([](const json& c) { return Num(c["_energy"]) < 0.5; }, 1, 1, "the last energy");
    gym.Tap();
    gym.Tap();
    json c = gym.Until([](const json& c) { return Num(c["_energy"]) <= 0; }, 1, 1, "no energy");
    EXPECT_GT(Num(c["_practice"]), 20) << "the force is still up as the energy goes";
    // Running out of energy does not end the practice by itself; the force has to fall to 0 first.
    EXPECT_EQ(c["completions"], 0);
    // Without energy the force falls at 115 - force / 10 a second.
    c = gym.Until([](const json& c) { return !c["_point"].get<bool>(); }, 1, 1, "the fall");
    double force = Num(c["_practice"]);
    // Six frames are 0.1 s: from a force of 30 the drop is 0.1 * (115 - 3) = 11.2.
    gym.Frames(6);
    c = gym.C();
    // Skipped if the practice has ended by now, since the force is then 0 and the difference no
    // longer shows the rate.
    if (c["completions"] == 0) {
        EXPECT_NEAR(force - Num(c["_practice"]), 0.1 * (115 - force / 10), 0.6) << force;
    }
    c = gym.Until([](const json& c) { return c["completions"].get<int>() > 0; }, 0.6, 1,
                  "the end of the practice");
    EXPECT_EQ(Num(c["_practice"]), 0);
    EXPECT_TRUE(Shown(c, "practiceComplete"));
    EXPECT_FALSE(Shown(c, "btnX2")) << "no reps, no double reward";
    EXPECT_EQ(c["texts"]["completeRepText"], "+0");
    // A further second gives a second completion the time to show up in the counter.
    gym.Wait(1);
    EXPECT_EQ(gym.C()["completions"], 1) << "it ends once";
}

TEST(GymPractice, EnergyRunningOutDuringARepEndsThePracticeAfterTheRep) {
    GymDriver gym("endduringrep");
    gym.Restart(100);
    gym.EnterPractice();
    // Two taps at the top gym value push the force to 100, which the bar reaches in about
    // half a second; the rep then starts with a little energy left.
    gym.Until([](const json& c) { return Num(c["_energy"]) < 6.5; }, 20, 10, "little energy");
    gym.Tap();
    gym.Tap();
    json c = gym.Until([](const json& c) { return Num(c["_energy"]) <= 0; }, 1, 1, "no energy");
    // Fatal, because without a rep under way the checks below would test the plain exhaustion case
    // instead.
    ASSERT_TRUE(c["IsGyming"].get<bool>()) << "the rep still plays " << c.dump();
    EXPECT_EQ(c["completions"], 0);
    c = gym.Until([](const json& c) { return c["completions"].get<int>() > 0; }, 3, 1,
                  "the end of the practice");
    EXPECT_FALSE(c["IsGyming"].get<bool>());
    EXPECT_EQ(c["_rep"], 1) << "the rep counted before the end";
    EXPECT_EQ(Num(c["_practice"]), 0);
    EXPECT_EQ(c["texts"]["completeRepText"], "+1");
}

TEST(GymPractice, BackWithNoRepsLeavesWithNothingAndIgnoredDuringARep) {
    GymDriver gym("back");
    gym.Restart(100);
    gym.EnterPractice();
    gym.Tap();
    gym.Tap();
    gym.Until([](const json& c) { return c["IsGyming"].get<bool>(); }, 1, 1, "a rep");
    // The click itself succeeds although the game ignores it, so the room and the question panel
    // have to be checked.
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    json c = gym.C();
    EXPECT_EQ(c["_room"], "Practice") << "the back button waits for the rep";
    EXPECT_FALSE(Shown(c, "confirm"));
    gym.Until([](const json& c) { return !c["IsGyming"].get<bool>(); }, 3, 2, "the rep's end");
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    EXPECT_TRUE(Shown(gym.C(), "confirm")) << "with a rep done the player is asked";
    ASSERT_TRUE(gym.Click("Confirm(false)"));
    EXPECT_FALSE(Shown(gym.C(), "confirm"));

    // A value below 2 saves a moment a day in the past, which brings the gym value back to its
    // floor of 1.
    gym.Restart(1);
    int coins = gym.State()["coins"];
    gym.EnterPractice();
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    c = gym.C();
    EXPECT_FALSE(Shown(c, "confirm")) << "no reps: no question";
    gym.Wait(0.6);
    json s = gym.State();
    EXPECT_EQ(s["controller"]["_room"], "Gym");
    EXPECT_EQ(s["controller"]["completions"], 0);
    EXPECT_FALSE(Shown(s["controller"], "practiceComplete"));
    EXPECT_EQ(s["coins"], coins);
    // One entry before the restart and one after it: 5 - 2 = 3, so the count also survives the
    // restart.
    EXPECT_EQ(s["gym"]["practiceCurrent"], 3) << "the spent practices are not returned";
    EXPECT_EQ(s["controller"]["look"], "skeletons/gym/idles/0");
}

// Three reps at strength 0: the panel, then closing it, with and without the double reward.
TEST(GymPractice, LeavingAsTheEnergyRunsOutDoesNotAlsoEndThePractice) {
    GymDriver gym("leaving");
    gym.EnterPractice();
    gym.Until([](const json& c) { return Num(c["_energy"]) < 3; }, 20, 10, "little energy");
    gym.Until([](const json& c) { return Num(c["_energy"]) < 0.5; }, 1, 1, "the last energy");
    gym.Tap();
    gym.Tap();
    // The force is falling with no reps done: the back button leaves at once, and the force
    // reaches 0 while the white-out covers the room.
    json c = gym.Until(
        [](const json& c) { return !c["_point"].get<bool>() && Num(c["_practice"]) < 15; }, 1, 1,
        "the fall");
    ASSERT_GT(Num(c["_practice"]), 5);
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    // Waits 0.3 s beyond the change of room, well past the moment the force would have run out, so
    // a late completion would be seen.
    gym.ToRoom("Gym");
    c = gym.C();
    EXPECT_EQ(c["completions"], 0);
    EXPECT_FALSE(Shown(c, "practiceComplete"));
}

TEST(GymPractice, ThreeRepsPayCoinsAndGymValueDoubledForAVideo) {
    GymDriver gym("threereps");
    struct Round {
        bool doubled;
        const char* texts;
        int coins;
        std::vector<int> steps;  // the counter's rises as the coins land
        float gymAfter;
        int strength, exp;
    };
    // The first round starts at strength 0 with no experience and gym value 1; the second
    // goes on from there.
    const Round rounds[] = {
        {false, "+3", 3, {1, 2, 3}, 4, 1, 13},
        {true, "+3   <size=80><color=#02E87E>+3</color></size>", 6, {1, 2, 3, 4, 6}, 10, 3, 9}};
    for (const Round& r : rounds) {
        gym.EnterPractice();
        gym.RepsTo(3);
        // The back button is ignored during a rep, so the click has to wait until none is playing.
        gym.Until(
            [](const json& c) { return !c["_point"].get<bool>() && !c["IsGyming"].get<bool>(); }, 3,
            1, "the force settled");
        ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
        ASSERT_TRUE(gym.Click("ButtonConfirm"));
        json c = gym.C();
        ASSERT_TRUE(Shown(c, "practiceComplete"));
        EXPECT_EQ(c["_rep"], 3);
        EXPECT_EQ(c["texts"]["completeRepText"], "+3");
        EXPECT_EQ(c["texts"]["completeCoinText"], "+3");
        EXPECT_TRUE(Shown(c, "btnX2"));
        EXPECT_TRUE(Shown(c, "levelUp"));
        if (r.doubled) {
            ASSERT_TRUE(gym.Click("ButtonRewardX2"));
            EXPECT_TRUE(Shown(gym.C(), "fxCoin")) << "the coin and the power fly";
            gym.Wait(1);
            c = gym.C();
            EXPECT_FALSE(Shown(c, "btnX2")) << "at most once";
            EXPECT_EQ(c["_rep"], 6);
        }
        c = gym.C();
        EXPECT_EQ(c["texts"]["completeRepText"], r.texts);
        EXPECT_EQ(c["texts"]["completeCoinText"], r.texts);
        json s = gym.State();
        EXPECT_EQ(s["gym"]["Strength"], r.strength);
        EXPECT_EQ(s["gym"]["ExpStrength"], r.exp);
        EXPECT_EQ(c["texts"]["completeLevelText"], "LV" + std::to_string(r.strength + 1));
        // Read after any doubling but before the panel closes, because the coins are paid only on
        // closing.
        const int before = s["coins"];
        const float gymBefore = s["gym"]["gymCurrent"];
        ASSERT_TRUE(gym.Click("ButtonCloseComplete"));
        gym.ToRoom("Gym");
        const std::vector<int> steps = gym.CoinSteps();
        s = gym.State();
        EXPECT_EQ(s["coins"], before + r.coins);
        std::vector<int> rises;
        // Starts at 1, as the first entry is what the counter showed before it changed.
        for (size_t i = 1; i < steps.size(); ++i) rises.push_back(steps[i] - before);
        EXPECT_EQ(rises, r.steps) << "the counter as the coins land";
        // The power icon has landed by now (1 s): the gym value rose by the reps.
        EXPECT_NEAR(Num(s["gym"]["gymCurrent"]), r.gymAfter, 1e-4) << gymBefore;
        EXPECT_EQ(s["controller"]["look"],
                  std::string("skeletons/gym/idles/") + (r.gymAfter >= 10 ? "1" : "0"))
            << "a new level shows at once";
    }
}

TEST(GymPractice, TwelveRepsFlyFiveCoinsOfTwoPointFour) {
    // Marketing mode: the energy lasts, so the practice ends when the player says so.
    GymDriver gym("twelve", {"--set", "root.isMarketing=true"});
    gym.Restart(60);
    gym.EnterPractice();
    gym.RepsTo(12);
    gym.Until([](const json& c) { return !c["_point"].get<bool>() && !c["IsGyming"].get<bool>(); },
              3, 1, "the force settled");
    json c = gym.C();
    EXPECT_NEAR(Num(c["fills"]["energySlider"]), 1, 1e-6) << "the energy bar stays full";
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    ASSERT_TRUE(gym.Click("ButtonConfirm"));
    const int before = gym.State()["coins"];
    ASSERT_TRUE(gym.Click("ButtonCloseComplete"));
    // Not `ToRoom`, which waits another 0.3 s: the counter is followed from the first frame in the
    // hub.
    gym.Until([](const json& c) { return c["_room"] == "Gym"; }, 1, 1, "the hub");
    const std::vector<int> steps = gym.CoinSteps();
    std::vector<int> rises;
    for (size_t i = 1; i < steps.size(); ++i) rises.push_back(steps[i] - before);
    // Cut to whole coins: 2.4, 4.8, 7.2, 9.6 and 12.
    EXPECT_EQ(rises, (std::vector<int>{2, 4, 7, 9, 12})) << "2.4 a coin, ending at the total";
    json s = gym.State();
    EXPECT_EQ(s["coins"], before + 12);
    EXPECT_EQ(s["gym"]["practiceCurrent"], 5) << "practices are free in marketing mode";
    EXPECT_NEAR(Num(s["gym"]["gymCurrent"]), 72, 1e-3);
}

TEST(GymPractice, OutOfPracticesTheCountdownShowsAndTheRefillBringsThemBack) {
    GymDriver gym("countdown");
    // Each round spends a practice without a rep, so it leaves with no question. `ToRoom` also
    // waits for the white-out to clear, which would swallow the next click.
    for (int i = 0; i < 5; ++i) {
        gym.EnterPractice();
        ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
        gym.ToRoom("Gym");
    }
    json c = gym.C();
    EXPECT_EQ(c["texts"]["practiceText"], "0/5");
    EXPECT_TRUE(Shown(c, "btnRefill"));
    EXPECT_TRUE(Shown(c, "practiceTimeText"));
    ASSERT_TRUE(gym.Click("ButtonPractice(true)"));
    c = gym.C();
    EXPECT_TRUE(Shown(c, "outOfEnergy"));
    EXPECT_EQ(c["_room"], "Gym");
    json s = gym.State();
    EXPECT_EQ(s["gym"]["practiceCurrent"], 0) << "nothing is spent";
    // The countdown says the time to the next practice and counts down.
    const double left = Num(s["gym"]["practiceTime"]);
    // Reads fixed places of an hh:mm:ss text: "00:29:58" gives 29 * 60 + 58 = 1798.
    auto seconds = [](const std::string& hms) {
        return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 +
               std::stoi(hms.substr(6, 2));
    };
    EXPECT_NEAR(seconds(c["texts"]["countdown"]), left, 1);
    gym.Wait(2);
    EXPECT_NEAR(seconds(gym.C()["texts"]["countdown"]), left - 2, 1);
    ASSERT_TRUE(gym.Click("ButtonCloseRefillPopup"));
    EXPECT_FALSE(Shown(gym.C(), "outOfEnergy"));
    // Opened again because closing the popup refilled nothing; this time its own refill button is
    // used.
    ASSERT_TRUE(gym.Click("ButtonPractice(true)"));
    ASSERT_TRUE(gym.Click("ButtonRefillEnergyPopup"));
    c = gym.C();
    EXPECT_FALSE(Shown(c, "outOfEnergy"));
    EXPECT_EQ(c["texts"]["practiceText"], "5/5");
    EXPECT_FALSE(Shown(c, "btnRefill"));
    EXPECT_FALSE(Shown(c, "practiceTimeText"));
    EXPECT_EQ(gym.State()["gym"]["practiceCurrent"], 5);
    // The hub's own refill button.
    gym.EnterPractice();
    ASSERT_TRUE(gym.Click("ButtonPractice(false)"));
    gym.ToRoom("Gym");
    ASSERT_TRUE(gym.Click("ButtonRefillEnergy"));
    EXPECT_EQ(gym.State()["gym"]["practiceCurrent"], 5);
}

TEST(GymPractice, AHeldFingerTapsEveryFifthOfAGameSecond) {
    GymDriver gym("hold");
    gym.EnterPractice();
    // Without energy the taps are refused, so the game stays at normal speed.
    gym.Until([](const json& c) { return Num(c["_energy"]) <= 0; }, 20, 30, "no energy");
    int calls = gym.C()["pointerCalls"];
    gym.Down();
    // With the press frame this makes 54 frames, 0.9 s, which ends between the repeat at 0.8 and
    // the one at 1.0.
    gym.Frames(53);  // 0.9 s held, the press frame included
    gym.Up();
    EXPECT_EQ(gym.C()["pointerCalls"].get<int>() - calls, 5) << "the press and 0.2, 0.4, 0.6, 0.8";
    // With energy the game runs up to twice as fast, and so do the repeats.
    gym.Restart(1);
    gym.EnterPractice();
    calls = gym.C()["pointerCalls"];
    gym.Down();
    gym.Frames(53);
    gym.Up();
    // Near double speed 0.9 s holds about 1.7 game seconds: the press and 8 repeats, 9 calls. The
    // bound is lower because the speed sinks with the energy.
    EXPECT_GE(gym.C()["pointerCalls"].get<int>() - calls, 8);
}

TEST(GymPractice, TheSparkleStaysWhileTapsComeAndGoesThreeQuartersOfASecondAfter) {
    GymDriver gym("sparkle");
    gym.EnterPractice();
    // The four taps span 2 s, far more than 0.75, so the sparkle lasts only if each tap starts its
    // time again.
    for (int i = 0; i < 4; ++i) {
        gym.Tap();
        gym.Wait(0.5);
        EXPECT_TRUE(Shown(gym.C(), "clickParticle")) << i;
    }
    gym.Wait(0.15);  // 0.65 s after the last tap
    EXPECT_TRUE(Shown(gym.C(), "clickParticle"));
    // Now 0.85 s after the last tap, past the 0.75 s.
    gym.Wait(0.2);
    EXPECT_FALSE(Shown(gym.C(), "clickParticle"));
}

TEST(GymPractice, TapsDuringTheWhiteOutDoNothing) {
    GymDriver gym("whiteout");
    // A bare click instead of `EnterPractice`, which would wait until the white-out is over.
    ASSERT_TRUE(gym.Click("ButtonPractice(true)"));
    for (int i = 0; i < 14; ++i) gym.Tap();  // through the cover and the clearing
    json c = gym.C();
    EXPECT_EQ(c["_room"], "Practice");
    EXPECT_EQ(c["taps"], 0);
    EXPECT_EQ(Num(c["_practice"]), 0);
    // The first accepted tap hides the hint hand, so its presence confirms that none got through.
    EXPECT_TRUE(Shown(c, "handPractice"));
}
