// Whack played from outside through the headless driver, as a player would: from the house,
// strikes timed against the mice, the coin, the quit question, game over and the way home.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// Plays the Whack mini-game in a separate process, sending it JSON commands and checking the JSON
// state it reports. A test opens the game on its own data folder with a fixed seed and clock,
// presses ButtonStart, steps frames until a predicate on the state holds, then strikes or clicks
// and reads the state again. Each reply is a snapshot, so a value read before an action says
// nothing about what follows it. The x positions here are indexed like the "lanes" array in that
// state, 260 apart.
const float kLaneX[4] = {150, 410, 670, 930};

class WhackDriverTest : public ::testing::Test {
  protected:
    // Holds both the game's saved data and its log. GoogleTest builds a new fixture for each test,
    // so no best score or wallet carries over from one test to another.
    std::string dir = testsupport::FreshTempDir("whack");
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A game opened straight into the scene, past its loading cover.
    std::unique_ptr<DriverProcess> OpenWhack(int seed = 11) {
        auto g = std::make_unique<DriverProcess>(
            std::vector<std::string>{"--data-dir", dir, "--seed", std::to_string(seed), "--clock",
                                     "2026-12-23T07:00:00", "--scene", "Whack", "--no-draw"},
            dir + "/log.txt");
        // The default in value() covers a controller that does not report loadData yet: it counts
        // as not loaded instead of throwing.
        WaitFor(
            *g,
            [](const json& s) {
                return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
            },
            600, 10);
        return g;
    }
    static json Ctrl(DriverProcess& g) { return g.Send({{"op", "state"}})["controller"]; }
    // Steps `every` frames at a time until `pred(state)` holds or `maxFrames` have run.
    static json WaitFor(DriverProcess& g, const std::function<bool(const json&)>& pred,
                        int maxFrames, int every = 1) {
        return testsupport::StepUntilState(g, pred, maxFrames, every);
    }
    // A finger landing on lane `lane` (the strike happens as it lands).
    static void Strike(DriverProcess& g, int lane) {
        g.Send({{"op", "down"}, {"x", kLaneX[lane]}, {"y", 1100}});
        g.Send({{"op", "up"}, {"x", kLaneX[lane]}, {"y", 1100}});
    }
    // The distance of the lane's first mouse below the strike line (nan when none).
    static double Below(const json& c, int lane) {
        const json& mice = c["lanes"][lane]["mice"];
        // Every comparison with NaN is false, so an empty lane fails both the 0.58 to 0.62 band
        // and the 0.25 check without a special case in the predicates.
        if (mice.empty()) return NAN;
        // Positive while the mouse is still under the line, zero on it and negative once past:
        // with _top at 2.0, a mouse at 1.4 gives 0.6.
        return c["_top"].get<double>() - mice[0]["worldY"].get<double>();
    }
};

TEST_F(WhackDriverTest, FromTheHouseToGameOverAndBackWithTheCoins) {
    DriverProcess g(
        {"--data-dir", dir, "--seed", "3", "--clock", "2026-12-23T07:00:00", "--no-draw"},
        dir + "/log.txt");
    json s = WaitFor(
        g, [](const json& s) { return s["scene"] == "Home" && !s["loading"].get<bool>(); }, 1200,
        30);
    ASSERT_EQ(s["scene"], "Home");
    // Read before the game starts, as the base for the wallet check at the end.
    int wallet = s["coins"];
    // The games are on the house's mini-game list.
    if (!s["controller"]["panels"]["listGame"].get<bool>()) {
        ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    }
    g.Send({{"op", "wait"}, {"seconds", 0.4}});
    ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonGame(0)"}})["ok"]);
    s = WaitFor(
        g, [](const json& s) { return s["scene"] == "Whack" && !s["loading"].get<bool>(); }, 1200,
        30);
    ASSERT_EQ(s["scene"], "Whack");
    json c = s["controller"];
    EXPECT_TRUE(c["startPanel"]);
    EXPECT_FALSE(c["IsPlaying"]);
    // Speed is read on both sides of the start: 300 while the panel waits, 305 after the first
    // step, so a step that ran early or twice would show here.
    EXPECT_EQ(c["_speed"], 300);

    ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonStart"}})["ok"]);
    c = Ctrl(g);
    EXPECT_TRUE(c["IsPlaying"]);
    EXPECT_FALSE(c["startPanel"]);
    EXPECT_NEAR(c["_delay"].get<double>(), 2.9, 1e-5) << "the first step on the first frame";
    EXPECT_EQ(c["_speed"], 305);
    EXPECT_EQ(c["randomMouse"], json({201, 32, 8}));
    int mice = 0;
    for (auto& l : c["lanes"]) mice += static_cast<int>(l["mice"].size());
    EXPECT_EQ(mice, 1) << "the first mouse comes with the start";

    // Nobody strikes: four escapes leave the game running, the fifth ends it.
    c = WaitFor(
        g, [](const json& s) { return s["controller"]["_dead"] == 4; }, 60 * 40, 6)["controller"];
    ASSERT_EQ(c["_dead"], 4);
    EXPECT_TRUE(c["IsPlaying"]);
    // Stepping a single frame at a time makes this the state of the first frame with five escapes,
    // so the checks below prove that the game ends on that frame and not some time later.
    c = WaitFor(
        g, [](const json& s) { return s["controller"]["_dead"] == 5; }, 60 * 10, 1)["controller"];
    EXPECT_FALSE(c["IsPlaying"]);
    EXPECT_TRUE(c["endPanel"]);
    EXPECT_EQ(c["endTitleText"], "Score") << "0 does not beat the best of 0";
    EXPECT_EQ(c["endScoreText"], "0");

    g.Send({{"op", "wait"}, {"seconds", 0.5}});  // the panel opens
    ASSERT_TRUE(g.Send({{"op", "click"}, {"target", "ButtonHome"}})["ok"]);
    s = WaitFor(
        g, [](const json& s) { return s["scene"] == "Home" && !s["loading"].get<bool>(); }, 1200,
        30);
    EXPECT_EQ(s["scene"], "Home");
    // Here c is still the snapshot taken at game over, while s is the house. The coins earned have
    // to come from c, since the Whack controller is gone by now.
    EXPECT_EQ(s["coins"], wallet + c["_coin"].get<int>());
    EXPECT_EQ(g.Quit(), 0);
}

TEST_F(WhackDriverTest, AStrikeSixTenthsBelowTheLineMissesAndOneAtTheLineHits) {
    auto g = OpenWhack();
    g->Send({{"op", "click"}, {"target", "ButtonStart"}});
    // The predicate writes the lane it finds through its reference capture; -1 means none was
    // found before the frames ran out.
    int lane = -1;
    json c = WaitFor(
        *g,
        [&](const json& s) {
            for (int i = 0; i < 4; ++i) {
                double b = Below(s["controller"], i);
                // The band is only 0.04 wide, so this wait keeps the default step of one frame; a
                // coarser step could carry a mouse across it unseen.
                if (b >= 0.58 && b <= 0.62) lane = i;
            }
            return lane >= 0;
        },
        60 * 6)["controller"];
    ASSERT_GE(lane, 0) << "no mouse came 0.6 below the line";
    // Kept now, because the points are checked after the hit, when the mouse may no longer be in
    // the lane.
    std::string type = c["lanes"][lane]["mice"][0]["type"];
    Strike(*g, lane);
    c = Ctrl(*g);
    EXPECT_EQ(c["_score"], 0) << "0.6 below is outside the hit window";
    // The miss must leave the mouse in place, as the second half of the test strikes the same lane
    // again.
    ASSERT_FALSE(c["lanes"][lane]["mice"].empty());

    c = WaitFor(
        *g, [&](const json& s) { return std::fabs(Below(s["controller"], lane)) < 0.25; },
        60)["controller"];
    Strike(*g, lane);
    c = Ctrl(*g);
    // The worth depends on the type the seed produced: 10 for Default, 20 for Blue and 30 for any
    // other.
    int points = type == "Default" ? 10 : type == "Blue" ? 20 : 30;
    EXPECT_EQ(c["_score"], points) << type;
    EXPECT_NEAR(c["characterX"].get<double>(), kLaneX[lane], 0.5) << "Quib moved to the lane";
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(WhackDriverTest, ASecondStrikeWithinATenthOfASecondIsIgnored) {
    auto g = OpenWhack();
    g->Send({{"op", "click"}, {"target", "ButtonStart"}});
    // The finger is left down while the state is read, so the strike is seen to count on landing
    // and not on lifting.
    g->Send({{"op", "down"}, {"x", kLaneX[0]}, {"y", 1100}});
    json c = Ctrl(*g);
    EXPECT_TRUE(c["_isAttack"]);
    EXPECT_NEAR(c["characterX"].get<double>(), kLaneX[0], 0.5);
    g->Send({{"op", "up"}, {"x", kLaneX[0]}, {"y", 1100}});
    g->Send({{"op", "down"}, {"x", kLaneX[3]}, {"y", 1100}});  // 2 frames later
    EXPECT_NEAR(Ctrl(*g)["characterX"].get<double>(), kLaneX[0], 0.5) << "ignored";
    g->Send({{"op", "up"}, {"x", kLaneX[3]}, {"y", 1100}});
    // Counting one frame per touch event, this ends 7 frames after the first strike, past the 6
    // that 0.1 s takes at 60 frames a second. It is only 5 frames after the ignored one, so an
    // ignored strike that restarted the wait would still show _isAttack here.
    g->Send({{"op", "step"}, {"frames", 4}});
    EXPECT_FALSE(Ctrl(*g)["_isAttack"]);
    g->Send({{"op", "down"}, {"x", kLaneX[3]}, {"y", 1100}});
    EXPECT_NEAR(Ctrl(*g)["characterX"].get<double>(), kLaneX[3], 0.5) << "after 0.1 s it counts";
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(WhackDriverTest, SixStrikesOnItsLaneCollectACoin) {
    auto g = OpenWhack();
    g->Send({{"op", "click"}, {"target", "ButtonStart"}});
    int lane = -1;
    json c = WaitFor(
        *g,
        [&](const json& s) {
            // A lane without a coin reports null, so the type and height may only be read once
            // this check has passed.
            for (int i = 0; i < 4; ++i)
                if (!s["controller"]["lanes"][i]["coin"].is_null()) lane = i;
            return lane >= 0;
        },
        60 * 4, 5)["controller"];
    ASSERT_GE(lane, 0) << "a coin comes three seconds into play";
    // A C3 coin adds 3 to the counter and any other type adds 1.
    int worth = c["lanes"][lane]["coin"]["type"] == "C3" ? 3 : 1;
    for (int n = 1; n <= 5; ++n) {
        Strike(*g, lane);
        // Eight frames outlast the tenth of a second in which a further strike is ignored, so
        // every strike of the loop counts and _jump equals n.
        g->Send({{"op", "step"}, {"frames", 8}});
        c = Ctrl(*g);
        ASSERT_FALSE(c["lanes"][lane]["coin"].is_null());
        EXPECT_EQ(c["lanes"][lane]["coin"]["_jump"], n);
    }
    EXPECT_NEAR(c["lanes"][lane]["coin"]["worldY"].get<double>(), c["_top"].get<double>(), 1e-3)
        << "five strikes lift it to the strike line";
    // Reaching the line is not enough: the counter stays at 0 until the sixth strike.
    EXPECT_EQ(c["_coin"], 0);
    Strike(*g, lane);
    c = Ctrl(*g);
    EXPECT_EQ(c["_coin"], worth);
    EXPECT_EQ(c["coinText"], std::to_string(worth));
    EXPECT_TRUE(c["lanes"][lane]["coin"].is_null());
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(WhackDriverTest, QuittingEndsTheGameNormallyAndATiedBestStaysAScore) {
    struct Case {
        int best;
        const char* title;
    };
    // Nobody strikes, so the score is 0 in both cases: it ties a best of 0 and falls short of 25.
    // Neither may change the title.
    for (const Case& k : {Case{0, "Score"}, Case{25, "Score"}}) {
        auto g = OpenWhack();
        // With "int" the command stores the value; without it, as further down, it reads the value
        // back.
        g->Send({{"op", "pref"}, {"key", "Whack_HighScore"}, {"int", k.best}});
        g->Send({{"op", "click"}, {"target", "ButtonStart"}});
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonX"}})["ok"]);
        g->Send({{"op", "wait"}, {"seconds", 0.5}});
        json c = Ctrl(*g);
        // The question halts play while it is up, and ButtonNo resumes the same game.
        EXPECT_FALSE(c["IsPlaying"]);
        EXPECT_TRUE(c["aysPanel"]);
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonNo"}})["ok"]);
        EXPECT_TRUE(Ctrl(*g)["IsPlaying"]);
        g->Send({{"op", "click"}, {"target", "ButtonX"}});
        g->Send({{"op", "wait"}, {"seconds", 0.5}});
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonYes"}})["ok"]);
        c = Ctrl(*g);
        EXPECT_TRUE(c["endPanel"]);
        EXPECT_EQ(c["endTitleText"], k.title);
        // The stored best must survive a game that did not beat it: 25 stays 25 and is not
        // overwritten by 0.
        EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "Whack_HighScore"}})["int"], k.best);
        // Again: the scene comes back on its start panel.
        g->Send({{"op", "wait"}, {"seconds", 0.5}});
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonReplay"}})["ok"]);
        c = WaitFor(
            *g,
            [](const json& s) {
                return !s["loading"].get<bool>() && s["controller"].value("loadData", false);
            },
            600, 10)["controller"];
        EXPECT_TRUE(c["startPanel"]);
        EXPECT_EQ(c["_score"], 0);
        EXPECT_EQ(g->Quit(), 0);
        // Both cases share one folder, so it is emptied here to keep the first game's saved data
        // out of the second.
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
