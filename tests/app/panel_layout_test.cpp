// Panels that sit right, read from the screen rects the driver reports: the need tabs' bubbles
// inside their tabs, the gym's refill clear of the practices pill, the show's Done clear of
// "Tap to pose!", the practice result's Collect clear of the reps pill and the tap hint, and
// the mini-games' wide buttons with their labels clear of their icons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gym_driver.h"
#include "support/driver_process.h"

using nlohmann::json;

namespace {

bool Overlap(const json& a, const json& b) {
    auto v = [](const json& r, int i) { return r[i].get<double>(); };
    return v(a, 0) < v(b, 0) + v(b, 2) && v(b, 0) < v(a, 0) + v(a, 2) &&
           v(a, 1) < v(b, 1) + v(b, 3) && v(b, 1) < v(a, 1) + v(a, 3);
}
bool Inside(const json& inner, const json& outer, double margin) {
    auto v = [](const json& r, int i) { return r[i].get<double>(); };
    return v(inner, 0) >= v(outer, 0) + margin && v(inner, 1) >= v(outer, 1) + margin &&
           v(inner, 0) + v(inner, 2) <= v(outer, 0) + v(outer, 2) - margin &&
           v(inner, 1) + v(inner, 3) <= v(outer, 1) + v(outer, 3) - margin;
}
json Rect(testsupport::DriverProcess& g, const std::string& target) {
    json f = g.Send({{"op", "find"}, {"target", target}});
    EXPECT_TRUE(f["ok"].get<bool>()) << target;
    return f["screen"];
}

}  // namespace

TEST(PanelLayout, TheNeedTabsBubblesStayInsideTheirTabs) {
    const std::string dir = testsupport::FreshTempDir("layout-home");
    testsupport::DriverProcess g({"--no-draw", "--data-dir", dir, "--clock", "2026-12-23T07:00:00"},
                                 dir + "/log.txt");
    testsupport::WaitForHome(g);
    const json bar = Rect(g, "topBar");
    for (int i = 0; i < 4; ++i) {
        const std::string tab = "SwitchRoom(" + std::to_string(i) + ")";
        const json bubble = Rect(g, tab + "/stat"), tabRect = Rect(g, tab);
        // Clear of the marker's frame drawn round the tab, and of the card's rounded edge.
        EXPECT_TRUE(Inside(bubble, tabRect, 10)) << tab << " " << bubble.dump() << " in "
                                                 << tabRect.dump();
        EXPECT_TRUE(Inside(bubble, bar, 30)) << tab << " " << bubble.dump() << " in "
                                             << bar.dump();
    }
    g.Quit();
    std::filesystem::remove_all(dir);
}

TEST(PanelLayout, TheGymsButtonsLeaveItsPillsAndHintsReadable) {
    gymtest::GymDriver gym("layout");
    // A practice to its result.
    gym.EnterPractice();
    gym.RepsTo(10);
    gym.Until([](const json& c) { return c["panels"]["practiceComplete"].get<bool>(); }, 30, 5,
              "the result");
    gym.Wait(1);
    json collect = gym.Send({{"op", "find"}, {"target", "ButtonCloseComplete"}})["screen"];
    json pill = gym.Send({{"op", "find"}, {"target", "repPill"}})["screen"];
    EXPECT_FALSE(Overlap(collect, pill)) << collect.dump() << " " << pill.dump();
    // The tap hint is not left under the result's buttons.
    json hint = gym.Send({{"op", "find"}, {"target", "practice/hint"}});
    EXPECT_FALSE(hint["active"].get<bool>() && Overlap(collect, hint["screen"])) << hint.dump();
    ASSERT_TRUE(gym.Click("ButtonCloseComplete"));
    gym.ToRoom("Gym");
    gym.Wait(2);
    // Energy 4/5: the refill for a video, with its badge, beside the practices pill.
    json refill = gym.Send({{"op", "find"}, {"target", "ButtonRefillEnergy"}});
    ASSERT_TRUE(refill["active"].get<bool>());
    json badge = gym.Send({{"op", "find"}, {"target", "ButtonRefillEnergy/video"}})["screen"];
    json counter = gym.Send({{"op", "find"}, {"target", "counter"}})["screen"];
    EXPECT_FALSE(Overlap(refill["screen"], counter)) << refill["screen"].dump() << counter.dump();
    EXPECT_FALSE(Overlap(badge, counter)) << badge.dump() << " " << counter.dump();
}

TEST(PanelLayout, TheShowsDoneLeavesTapToPoseReadable) {
    gymtest::GymDriver gym("layout-show");
    ASSERT_TRUE(gym.Click("ButtonShow"));
    gym.ToRoom("Show");
    gym.Until([](const json& c) { return c["_isShowingDone"].get<bool>(); }, 3, 2, "a pose");
    json hint = gym.Send({{"op", "find"}, {"target", "poseHint"}});
    EXPECT_TRUE(hint["active"].get<bool>()) << "a tap is the next pose: the hint shows";
    for (int i = 0; i < 8 && !gym.C()["panels"]["btnDone"].get<bool>(); ++i)
        ASSERT_TRUE(gym.Click("ButtonSwitchShow"));
    json done = gym.Send({{"op", "find"}, {"target", "ButtonDone"}});
    ASSERT_TRUE(done["active"].get<bool>());
    hint = gym.Send({{"op", "find"}, {"target", "poseHint"}});
    EXPECT_FALSE(hint["active"].get<bool>() && Overlap(done["screen"], hint["screen"]))
        << done.dump() << " " << hint.dump();
}

TEST(PanelLayout, AWideButtonsLabelStandsClearOfItsIcon) {
    const std::string dir = testsupport::FreshTempDir("layout-arrow");
    testsupport::DriverProcess g({"--no-draw", "--data-dir", dir, "--clock", "2026-12-23T07:00:00",
                                  "--scene", "CrazyArrow"},
                                 dir + "/log.txt");
    testsupport::StepUntilState(
        g,
        [](const json& s) {
            return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
        },
        600, 15);
    g.Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonStart"}})["ok"].get<bool>());
    ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonClose(true)"}})["ok"].get<bool>());
    g.Send({{"op", "wait"}, {"seconds", 1}});  // the panel's pop-in
    for (const char* b : {"ButtonClose(false)", "questPanel/popup/ButtonQuit"}) {
        const std::string button = b;
        const json icon = Rect(g, button + "/icon"), label = Rect(g, button + "/label");
        EXPECT_LE(icon[0].get<double>() + icon[2].get<double>() + 6, label[0].get<double>())
            << button << ": " << icon.dump() << " " << label.dump();
    }
    g.Quit();
    std::filesystem::remove_all(dir);
}

