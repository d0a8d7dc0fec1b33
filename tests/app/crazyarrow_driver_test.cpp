// CrazyArrow played from outside through the headless driver: a scripted win of the first
// level from the house and on to the next, a loss and its replay, the last level won by the
// build check's own throws, and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "minigames/crazyarrow/level_check.h"
#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// Each test plays in a fresh folder of its own, which TearDown deletes. The game processes are
// locals of the test body, so they are gone before their folder is.
class CrazyArrowDriverTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("crazyarrow");
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Seed and clock are fixed so that each run plays out alike, and the extra arguments go after
    // the common ones. Opening a second game in one test uses the same folder, so it finds what
    // the first one saved.
    std::unique_ptr<DriverProcess> Open(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args = {
            "--data-dir", dir, "--seed", "4", "--clock", "2026-12-23T07:00:00", "--no-draw"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<DriverProcess>(args, dir + "/log.txt");
    }
    static json Ctrl(DriverProcess& g) { return g.Send({{"op", "state"}})["controller"]; }
    // The condition is looked at between steps, for at most maxFrames frames. Callers check the
    // returned state again themselves, so that running out of frames shows up as a failed
    // expectation.
    static json WaitFor(DriverProcess& g, const std::function<bool(const json&)>& pred,
                        int maxFrames, int every = 1) {
        return testsupport::StepUntilState(g, pred, maxFrames, every);
    }
    // Waits until `scene` shows with its data loaded.
    static json InScene(DriverProcess& g, const std::string& scene) {
        // The limit is 1800 frames, 30 s at 60 frames a second, with a look every 15. Home is
        // ready once the loading cover is gone; a mini-game must also report loadData, and a
        // controller without that key counts as not ready.
        return WaitFor(
            g,
            [&](const json& s) {
                return s["scene"] == scene && !s["loading"].get<bool>() &&
                       (scene == "Home" || s["controller"].value("loadData", false));
            },
            60 * 30, 15);
    }
    // A finger landing anywhere on the play area: one throw.
    static void Throw(DriverProcess& g) {
        // Down and up go out back to back at the same point, with no wait between them. Time
        // between throws is left to the caller.
        g.Send({{"op", "down"}, {"x", 540}, {"y", 1300}});
        g.Send({{"op", "up"}, {"x", 540}, {"y", 1300}});
    }
};

TEST_F(CrazyArrowDriverTest, LevelOneWonFromTheHouseThenTheNextLevelStartsAtOnce) {
    auto g = Open();
    json s = InScene(*g, "Home");
    ASSERT_EQ(s["scene"], "Home");
    int wallet = s["coins"];
    // The mini-game list may already be open, so the play button is clicked only when it is not.
    if (!s["controller"]["panels"]["listGame"].get<bool>()) {
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    }
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonGame(1)"}})["ok"]);
    json c = InScene(*g, "CrazyArrow")["controller"];
    // Levels count from 0 inside the game and from 1 on the screen, hence 0 beside "Level 1". The
    // state is Finish until the start button is clicked.
    EXPECT_EQ(c["level"], 0);
    EXPECT_EQ(c["levelText"], "Level 1");
    EXPECT_EQ(c["_state"], "Finish");
    EXPECT_TRUE(c["startPanel"]);
    // Read before the start, because it sets both the number of throws and the expected score and
    // coins.
    const int arrows = c["arrows"];
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonStart"}})["ok"]);
    EXPECT_EQ(Ctrl(*g)["_state"], "Playing");
    for (int i = 0; i < arrows; ++i) {
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "Fire"}})["ok"]);
        // The pause spreads the arrows around the turning target. Two throws with no pause
        // collide, as the next test shows.
        g->Send({{"op", "wait"}, {"seconds", 0.6}});
    }
    c = WaitFor(
        *g, [](const json& s) { return s["controller"]["winPanel"] == true; }, 120)["controller"];
    EXPECT_TRUE(c["winPanel"]);
    EXPECT_EQ(c["_score"], arrows);
    EXPECT_EQ(c["coinWinText"], std::to_string(arrows));
    // One coin is paid for each arrow, on top of what the wallet held before the game.
    EXPECT_EQ(g->Send({{"op", "state"}})["coins"], wallet + arrows);
    // The saved number is the zero-based level to play next, so winning level 0 stores 1.
    EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "12_CrazyArrow"}})["int"], 1);

    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonNext"}})["ok"]);
    // The finished level and the next one share the scene name, and the old scene has its data
    // loaded too. Without this wait InScene could accept the old one.
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    c = InScene(*g, "CrazyArrow")["controller"];
    EXPECT_EQ(c["level"], 1);
    EXPECT_EQ(c["_state"], "Playing") << "a replay skips the start panel";
    EXPECT_FALSE(c["startPanel"]);

    // Pause, then quit home.
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonClose(true)"}})["ok"]);
    s = g->Send({{"op", "state"}});
    EXPECT_EQ(s["timeScale"], 0);
    // Compared exactly, with no tolerance: at time scale 0 the target must not turn at all during
    // a second of frames.
    double angle = s["controller"]["targetAngle"];
    g->Send({{"op", "wait"}, {"seconds", 1}});
    EXPECT_EQ(Ctrl(*g)["targetAngle"], angle) << "paused";
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonQuit"}})["ok"]);
    s = InScene(*g, "Home");
    EXPECT_EQ(s["scene"], "Home");
    // The pause set the time scale to 0, and quitting from it has to bring back 1, or the house
    // would stand still.
    EXPECT_EQ(s["timeScale"], 1);
    EXPECT_FALSE(s["flags"]["IsContinue"]);
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(CrazyArrowDriverTest, TwoQuickThrowsCollideAndTheLevelIsPlayedAgain) {
    auto g = Open({"--scene", "CrazyArrow"});
    InScene(*g, "CrazyArrow");
    g->Send({{"op", "click"}, {"target", "ButtonStart"}});
    g->Send({{"op", "down"}, {"x", 540}, {"y", 1300}});
    g->Send({{"op", "up"}, {"x", 540}, {"y", 1300}});
    g->Send({{"op", "down"}, {"x", 540}, {"y", 1300}});  // two frames behind: a touch
    g->Send({{"op", "up"}, {"x", 540}, {"y", 1300}});
    json c = WaitFor(
        *g, [](const json& s) { return s["controller"]["_state"] == "Fail"; }, 30)["controller"];
    ASSERT_EQ(c["_state"], "Fail");
    // The first arrow counts and the second one, which touches it, does not.
    EXPECT_EQ(c["_score"], 1);
    // The Fail state comes before its panel, so the two are waited for in turn.
    c = WaitFor(
        *g, [](const json& s) { return s["controller"]["failPanel"] == true; }, 60)["controller"];
    EXPECT_TRUE(c["failPanel"]);
    EXPECT_EQ(c["coinFailText"], "1");
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonGiftCoinLose"}})["ok"]);
    c = Ctrl(*g);
    EXPECT_EQ(c["coinFailText"], "10") << "without the advertising service the gift is granted";
    EXPECT_FALSE(c["btnGiftLose"]);
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    // As after a win, the reloaded scene has the same name, so the old one gets time to go before
    // InScene looks.
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    c = InScene(*g, "CrazyArrow")["controller"];
    EXPECT_EQ(c["level"], 0) << "the same level again";
    EXPECT_EQ(c["_state"], "Playing");
    EXPECT_EQ(c["_score"], 0);
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(CrazyArrowDriverTest, TheLastLevelWonWithTheThrowsTheBuildCheckFound) {
    // Past the last file: the last level is played.
    {
        // The first game lives in its own block, so it has quit and saved the pref before the
        // second one opens the folder.
        auto g = Open({"--scene", "Home"});
        InScene(*g, "Home");
        g->Send({{"op", "pref"}, {"key", "12_CrazyArrow"}, {"int", 999}});
        EXPECT_EQ(g->Quit(), 0);
    }
    auto g = Open({"--scene", "CrazyArrow"});
    json c = InScene(*g, "CrazyArrow")["controller"];
    // The saved 999 lies past the end, so the game falls back to the highest index it has.
    int last = c["level"];
    ASSERT_GE(last, 39);
    // Files are numbered from 1 and levels from 0. Index 39 is read from 40.json, and for it to be
    // the last there must be no 41.json.
    std::ifstream in(std::string(QUIB_SOURCE_DIR) + "/assets/levels/CrazyArrow/" +
                     std::to_string(last + 1) + ".json");
    ASSERT_TRUE(in) << "level " << last + 1 << " is the last file";
    std::ifstream after(std::string(QUIB_SOURCE_DIR) + "/assets/levels/CrazyArrow/" +
                        std::to_string(last + 2) + ".json");
    EXPECT_FALSE(after) << "there is no level after it";
    std::stringstream text;
    text << in.rdbuf();
    CrazyArrow::LevelData level;
    std::string error;
    ASSERT_TRUE(CrazyArrow::ParseLevel(text.str(), "last", level, error)) << error;
    // Comparing speed and traps first makes sure that the plan below is worked out for the very
    // level the game has loaded.
    EXPECT_EQ(c["Speed"], level.Speed);
    EXPECT_EQ(c["traps"].size(), level.Traps.size());
    CrazyArrow::CheckResult plan = CrazyArrow::CheckLevel(level);
    ASSERT_TRUE(plan.winnable);

    g->Send({{"op", "click"}, {"target", "ButtonStart"}});
    // The throw times count from the start of play, so this frame is the zero for all of them.
    long start = g->Send({{"op", "state"}})["frame"];
    for (float t : plan.throwTimes) {
        // Seconds become frames at 60 a second: with start 100 and t = 1.5, the throw belongs to
        // frame 190. Each is worked out from start and not from the throw before, so rounding does
        // not add up.
        long at = start + std::lround(t * 60);
        long now = g->Send({{"op", "state"}})["frame"];
        // Stepping ends one frame short and leaves that last frame to the touch: at 190 with now
        // at 130 it steps 59. A throw already due is made at once, since a step of zero or fewer
        // frames is never asked for.
        if (at - 1 > now) g->Send({{"op", "step"}, {"frames", at - 1 - now}});
        Throw(*g);
        // Checked after each throw, so the test stops at the first arrow that fails and names its
        // time. It holds after the last throw as well, because the win is only reached later.
        ASSERT_EQ(Ctrl(*g)["_state"], "Playing") << "throw at " << t << " s";
    }
    c = WaitFor(
        *g, [](const json& s) { return s["controller"]["winPanel"] == true; }, 180)["controller"];
    EXPECT_TRUE(c["winPanel"]) << c.dump();
    EXPECT_EQ(c["_score"], level.Length);
    EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "12_CrazyArrow"}})["int"], last + 1);
    EXPECT_EQ(g->Quit(), 0);
}

}  // namespace
