// The mini-games and the loading screen on a window wider than the game (a landscape window,
// a tablet): the game keeps its portrait column and nothing outside it takes a tap that the
// column would not take. Hungry's field also on windows taller than a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

class WideWindowTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("wide");
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::unique_ptr<DriverProcess> Open(const std::string& scene,
                                        const std::string& size = "1600x720") {
        return std::make_unique<DriverProcess>(
            std::vector<std::string>{"--data-dir", dir, "--seed", "4", "--clock",
                                     "2026-12-23T07:00:00", "--no-draw", "--size", size,
                                     "--scene", scene},
            dir + "/log.txt");
    }
    static json State(DriverProcess& g) { return g.Send({{"op", "state"}}); }
    static json WaitFor(DriverProcess& g, const std::function<bool(const json&)>& pred,
                        int maxFrames) {
        return testsupport::StepUntilState(g, pred, maxFrames);
    }
    // A finger landing at (x, y) of the reference canvas and lifting.
    static void Tap(DriverProcess& g, double x, double y) {
        g.Send({{"op", "down"}, {"x", x}, {"y", y}});
        g.Send({{"op", "up"}, {"x", x}, {"y", y}});
    }
};

// A replay of CrazyArrow skips its start panel while the loading screen still covers the new
// level: a tap at the window's edge, beside the loading screen's picture, must not throw.
TEST_F(WideWindowTest, TheLoadingScreenTakesTapsAcrossTheWholeWindow) {
    auto g = Open("CrazyArrow");
    json s = WaitFor(
        *g,
        [](const json& s) {
            return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
        },
        600);
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonStart"}})["ok"]);
    Tap(*g, 540, 1300);
    Tap(*g, 540, 1300);  // two frames behind: the arrows touch and the level is lost
    s = WaitFor(*g, [](const json& s) { return s["controller"]["failPanel"] == true; }, 120);
    ASSERT_TRUE(s["controller"]["failPanel"]);
    g->Send({{"op", "wait"}, {"seconds", 0.4}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    // The new level is up under the cover once its start panel has gone.
    s = WaitFor(
        *g,
        [](const json& s) {
            return s["loading"].get<bool>() && s["controller"]["_state"] == "Playing" &&
                   !s["controller"]["failPanel"].get<bool>();
        },
        180);
    ASSERT_TRUE(s["loading"]) << "the loading screen is still up";
    const int arrows = s["controller"]["arrows"];
    for (double x : {20.0, 1060.0}) Tap(*g, x, 960);  // the window's left and right edges
    Tap(*g, 30, 110);                                  // its top left corner
    s = WaitFor(*g, [](const json& s) { return !s["loading"].get<bool>(); }, 240);
    EXPECT_FALSE(s["loading"]) << "the loading screen goes away";
    EXPECT_EQ(s["timeScale"], 1);
    EXPECT_EQ(s["controller"]["arrows"], arrows) << "nothing was thrown under the loading screen";
    EXPECT_FALSE(s["controller"]["questPanel"]);
    EXPECT_EQ(g->Quit(), 0);
}

// The buttons and counters along the top and sides stay in the game's column, beside the
// picture they belong to, instead of running off to the window's far corners.
TEST_F(WideWindowTest, EachGamesControlsStayInItsColumn) {
    struct Game {
        const char* scene;
        std::vector<const char*> controls;
    };
    const Game games[] = {
        {"Whack", {"ButtonX", "scoreBoard", "coinCounter", "bestPill", "dead(0)", "dead(4)"}},
        {"CrazyArrow", {"ButtonClose(true)", "levelPill", "coinCounter", "arrowsLeft"}},
        {"Hungry", {"ButtonBack(true)", "levelPill", "coinCounter", "ButtonHint"}}};
    for (const Game& game : games) {
        SCOPED_TRACE(game.scene);
        auto g = Open(game.scene);
        WaitFor(
            *g,
            [](const json& s) {
                return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
            },
            600);
        json column = g->Send({{"op", "find"}, {"target", "Backdrop/backdrop"}});
        ASSERT_TRUE(column["ok"]) << column.dump();
        const double left = column["screen"][0], width = column["screen"][2];
        ASSERT_LT(width, 600) << "a wide window shows the game as a column";
        for (const char* name : game.controls) {
            json f = g->Send({{"op", "find"}, {"target", name}});
            ASSERT_TRUE(f["ok"]) << name;
            const double x = f["screen"][0], w = f["screen"][2];
            EXPECT_GE(x, left - 1) << name << " " << f.dump();
            EXPECT_LE(x + w, left + width + 1) << name << " " << f.dump();
        }
        EXPECT_EQ(g->Quit(), 0);
    }
}

// Hungry's field keeps its chickens on the picture of the field on every window: a tall
// narrow one, a long phone, a landscape one. The level can be played wherever it shows.
TEST_F(WideWindowTest, HungrysChickensStayOnTheFieldOnEveryWindow) {
    for (const char* size : {"300x2000", "1080x2400", "2400x600", "1600x720"}) {
        SCOPED_TRACE(size);
        auto g = Open("Hungry", size);
        json s = WaitFor(
            *g,
            [](const json& s) {
                return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
            },
            600);
        json column = g->Send({{"op", "find"}, {"target", "Backdrop/backdrop"}});
        ASSERT_TRUE(column["ok"]) << column.dump();
        const double left = column["screen"][0], width = column["screen"][2];
        const double right = std::min(left + width, 1080.0);
        const json& chickens = s["controller"]["chickens"];
        ASSERT_FALSE(chickens.empty());
        double lo = 1e9, hi = -1e9;
        for (const json& p : chickens) {
            const double x = p[0];
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            EXPECT_GT(x, std::max(left, 0.0)) << p.dump();
            EXPECT_LT(x, right) << p.dump();
        }
        // The first level spans most of the field: as wide on the picture as on a phone.
        EXPECT_NEAR((hi - lo) / width, (808.8 - 271.2) / 1080, 0.05);
        EXPECT_EQ(g->Quit(), 0);
    }
}

}  // namespace
