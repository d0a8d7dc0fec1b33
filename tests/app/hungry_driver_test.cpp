// Hungry played from outside through the headless driver: a scripted win of the first level
// from the house and on to the next, the quit with the coins at home, a stroke lifted one
// chicken short, the hint button while the hint's path shows, and the last level won along
// its hint and played again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// Each test runs the game as a separate driver process and talks to it with JSON operations, so it
// sees only what the driver reports. The helpers take the process as an argument instead of
// keeping it in the fixture, which lets one test run two processes in turn on the same profile.
class HungryDriverTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // directory, and neither saved levels nor coins carry over from another test.
    std::string dir = testsupport::FreshTempDir("hungry");
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The game on a fresh profile; without `ads` the advertising stays out of the way.
    std::unique_ptr<DriverProcess> Open(const std::vector<std::string>& extra = {},
                                        testsupport::Ads ads = testsupport::Ads::Off) {
        // Seed and clock are fixed so that runs can be repeated. The log goes into the same
        // directory and is removed with it in TearDown.
        std::vector<std::string> args = {
            "--data-dir", dir, "--seed", "4", "--clock", "2026-12-23T07:00:00", "--no-draw"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<DriverProcess>(args, dir + "/log.txt", std::vector<std::string>{},
                                               ads);
    }
    // Returns a snapshot. A json value read earlier does not follow the game, so the tests call
    // this again after each action they want to check.
    static json Ctrl(DriverProcess& g) { return g.Send({{"op", "state"}})["controller"]; }
    // The returned state is what the tests go on with. Where the awaited condition matters they
    // check it again on that state, so that running out of frames shows up as a failure there.
    static json WaitFor(DriverProcess& g, const std::function<bool(const json&)>& pred,
                        int maxFrames, int every = 5) {
        return testsupport::StepUntilState(g, pred, maxFrames, every);
    }
    // The house after a cold start, with its services ready (analytics on, ads loaded).
    static json AtHome(DriverProcess& g) {
        // The state is taken before the three seconds of waiting, so the scene and coins the
        // caller gets are from the moment the house appeared.
        json s = InScene(g, "Home");
        g.Send({{"op", "wait"}, {"seconds", 3}});
        return s;
    }
    // Waits until `scene` shows with its level loaded.
    static json InScene(DriverProcess& g, const std::string& scene) {
        return WaitFor(
            g,
            [&](const json& s) {
                // The scene name is compared first, so the controller's fields are read only once
                // the right scene shows. The house is not asked for loadData; elsewhere an absent
                // loadData counts as not loaded yet. The limit is 60 * 30 = 1800 frames, thirty
                // seconds at 60 frames a second.
                return s["scene"] == scene && !s["loading"].get<bool>() &&
                       (scene == "Home" || s["controller"].value("loadData", false));
            },
            60 * 30, 15);
    }
    // A stroke of the finger through the chickens `ids` of the level (by the reported
    // centres), lifted at the end.
    static void Stroke(DriverProcess& g, const json& chickens, const std::vector<int>& ids) {
        auto at = [&](int id) { return chickens[id]; };
        // The ids are indices into the reported chickens, and there must be at least one. For 0,
        // 1, 2, 0 the finger goes down on 0, moves to 1, 2 and 0 again, and lifts there.
        g.Send({{"op", "down"}, {"x", at(ids[0])[0]}, {"y", at(ids[0])[1]}});
        for (size_t i = 1; i < ids.size(); ++i)
            g.Send({{"op", "move"}, {"x", at(ids[i])[0]}, {"y", at(ids[i])[1]}});
        // The lift repeats the position of the last move, so it adds no distance to the stroke.
        g.Send({{"op", "up"}, {"x", at(ids.back())[0]}, {"y", at(ids.back())[1]}});
    }
    // The hint's order: every chicken, and back to the first on a closed level.
    static std::vector<int> HintOrder(const json& c) {
        // The order in which the chickens are reported is itself the path. Three chickens give 0,
        // 1, 2 on an open level and 0, 1, 2, 0 on a closed one, which matches the count in _max.
        std::vector<int> ids;
        for (size_t i = 0; i < c["chickens"].size(); ++i) ids.push_back(static_cast<int>(i));
        if (c["ClosePath"].get<bool>()) ids.push_back(0);
        return ids;
    }
    static bool WinShows(const json& s) { return s["controller"]["win"].get<bool>(); }
};

TEST_F(HungryDriverTest, LevelOneWonFromTheHouseThenTheNextLevelAndHomeWithTheCoins) {
    auto g = Open();
    json s = AtHome(*g);
    ASSERT_EQ(s["scene"], "Home");
    // Kept from before the level, because both later checks of the coins are relative to it.
    const int wallet = s["coins"];
    // The list of games may already be open, so ButtonPlay is pressed only when it is not.
    if (!s["controller"]["panels"]["listGame"].get<bool>()) {
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    }
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonGame(2)"}})["ok"]);
    json c = InScene(*g, "Hungry")["controller"];
    EXPECT_EQ(c["_level"], 0);
    EXPECT_EQ(c["levelText"], "Level 1");
    // _max counts the points of a full stroke, not the chickens: with three chickens it is 3 on an
    // open level and 4 on a closed one, where the first is visited twice.
    EXPECT_EQ(c["_max"], c["chickens"].size() + (c["ClosePath"].get<bool>() ? 1 : 0));
    EXPECT_TRUE(c["hint"]) << "the free hint plays at the start";
    ASSERT_EQ(c["chickens"].size(), 3u);
    for (const json& p : c["chickens"]) {
        EXPECT_GT(p[0].get<double>(), 100);
        EXPECT_LT(p[0].get<double>(), 980);
        EXPECT_GT(p[1].get<double>(), 500) << "below the fence";
        EXPECT_LT(p[1].get<double>(), 1500) << "above Quib";
    }

    Stroke(*g, c["chickens"], HintOrder(c));
    c = Ctrl(*g);
    EXPECT_TRUE(c["_over"]);
    EXPECT_TRUE(c["_exists"].empty());
    EXPECT_EQ(c["animation"], "idle-dua-thuc-an") << "Quib leans to the food";
    // Levels count from zero, so 1 here is the index of the next level. It is saved as soon as the
    // stroke succeeds, before the win panel shows.
    EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "HungryLevel"}})["int"], 1);
    // The food has to be seen appearing before the next wait looks for it to vanish; that second
    // condition alone could already hold before the chickens land.
    c = WaitFor(
        *g, [](const json& s) { return s["controller"]["food"].get<bool>(); }, 60)["controller"];
    EXPECT_TRUE(c["food"]) << "the chickens have landed on it";
    EXPECT_EQ(c["chickensShown"], 0);
    c = WaitFor(
        *g, [](const json& s) { return !s["controller"]["food"].get<bool>(); }, 60)["controller"];
    EXPECT_EQ(c["animation"], "nhai-thuc-an") << "he chews";
    s = WaitFor(*g, WinShows, 60 * 3);
    ASSERT_TRUE(WinShows(s));
    EXPECT_EQ(s["coins"], wallet + 10);
    EXPECT_EQ(s["controller"]["coinText"], std::to_string(wallet + 10));

    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonNext"}})["ok"]);
    c = Ctrl(*g);
    EXPECT_FALSE(c["win"]);
    EXPECT_EQ(c["_level"], 1);
    EXPECT_EQ(c["levelText"], "Level 2");
    EXPECT_FALSE(c["_over"]);

    // Going back from a running level asks first: yn reports the question, and ButtonAccept
    // confirms it.
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonBack(true)"}})["ok"]);
    EXPECT_TRUE(Ctrl(*g)["yn"]);
    g->Send({{"op", "wait"}, {"seconds", 0.4}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonAccept"}})["ok"]);
    s = InScene(*g, "Home");
    EXPECT_EQ(s["scene"], "Home");
    EXPECT_EQ(s["coins"], wallet + 10) << "the level's coins arrived at home";
    // Only names containing HUNGRY are kept, so events from the house do not matter, but a
    // missing, repeated or reordered one of these fails the comparison. Their level numbers count
    // from one: _level 0 is 001.
    std::vector<std::string> events;
    json answer = g->Send({{"op", "events"}});
    for (const json& e : answer["events"])
        if (e["name"].get<std::string>().find("HUNGRY") != std::string::npos)
            events.push_back(e["name"]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"PLAY_VER100_HUNGRY_001", "WIN_VER100_HUNGRY_001",
                                        "PLAY_VER100_HUNGRY_002", "PLAY_VER100_HUNGRY_ENDGAMEUI",
                                        "BACK_HOME_VER100_HUNGRY_INGAMEPLAY"}));
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(HungryDriverTest, TheHintForAVideoComesOnlyWithTheReward) {
    // With the ads on, the video stays open until the test closes or rewards it. With them off the
    // reward comes at once and this difference could not be seen.
    auto g = Open({}, testsupport::Ads::On);
    json s = AtHome(*g);
    if (!s["controller"]["panels"]["listGame"].get<bool>()) {
        ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
    }
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonGame(2)"}})["ok"]);
    InScene(*g, "Hungry");
    g->Send({{"op", "tap"}, {"x", 540}, {"y", 640}});  // the grass: the free hint stops
    ASSERT_FALSE(Ctrl(*g)["hint"]);
    // A video closed before its reward: no hint, and the button waits for the next touch.
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonHint"}})["ok"]);
    s = g->Send({{"op", "state"}});
    ASSERT_EQ(s["ads"]["showing"], "rewarded");
    EXPECT_FALSE(s["controller"]["hint"]);
    ASSERT_TRUE(g->Send({{"op", "ad"}, {"action", "close"}})["ok"]);
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    s = g->Send({{"op", "state"}});
    EXPECT_EQ(s["ads"]["showing"], nullptr);
    EXPECT_FALSE(s["controller"]["hint"]);
    // _routine stays set after the unrewarded video, and while it is set the next press is
    // ignored. The click itself still answers ok, so the proof is that no video shows.
    EXPECT_TRUE(s["controller"]["_routine"]);
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonHint"}})["ok"]);
    EXPECT_EQ(g->Send({{"op", "state"}})["ads"]["showing"], nullptr) << "ignored";
    // After a touch the button asks again; the reward starts the hint.
    g->Send({{"op", "tap"}, {"x", 540}, {"y", 640}});
    EXPECT_FALSE(Ctrl(*g)["_routine"]);
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonHint"}})["ok"]);
    ASSERT_EQ(g->Send({{"op", "state"}})["ads"]["showing"], "rewarded");
    ASSERT_TRUE(g->Send({{"op", "ad"}, {"action", "reward"}})["ok"]);
    g->Send({{"op", "step"}, {"frames", 3}});
    EXPECT_TRUE(Ctrl(*g)["hint"]);
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(HungryDriverTest, AStrokeLiftedOneChickenShortAndTheHintButtonWhileThePathShows) {
    auto g = Open({"--scene", "Hungry"});
    json c = InScene(*g, "Hungry")["controller"];
    ASSERT_EQ(c["_level"], 0);
    // Three rounds of the hint, then its path stays.
    c = WaitFor(
        *g, [](const json& s) { return !s["controller"]["hint"].get<bool>(); },
        60 * 5)["controller"];
    ASSERT_FALSE(c["hint"]);
    // Lines join neighbouring points, so there is one fewer than _max: 3 points need 2 lines, 4
    // points need 3.
    const int path = c["_max"].get<int>() - 1;
    EXPECT_EQ(c["linesShown"], path);
    EXPECT_FALSE(c["_routine"]);
    // Pressing the hint button now: ignored, and no stroke either.
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonHint"}})["ok"]);
    // Half a second of frames gives a late reaction to the press time to show before the state is
    // read.
    g->Send({{"op", "step"}, {"frames", 30}});
    c = Ctrl(*g);
    EXPECT_FALSE(c["hint"]);
    EXPECT_FALSE(c["_routine"]);
    EXPECT_EQ(c["linesShown"], path) << "the path still shows";

    // A stroke lifted one chicken short: everything starts again.
    const json chickens = c["chickens"];
    std::vector<int> order = HintOrder(c);
    // On an open level this drops the last chicken. On a closed one it drops the return to the
    // first, so 0, 1, 2, 0 becomes 0, 1, 2: every chicken is touched, yet the level is not won.
    order.pop_back();
    // Sent step by step instead of through Stroke, because the state has to be read while the
    // finger is still down.
    g->Send({{"op", "down"}, {"x", chickens[order[0]][0]}, {"y", chickens[order[0]][1]}});
    for (size_t i = 1; i < order.size(); ++i)
        g->Send({{"op", "move"}, {"x", chickens[order[i]][0]}, {"y", chickens[order[i]][1]}});
    c = Ctrl(*g);
    EXPECT_EQ(c["_selects"].size(), order.size());
    EXPECT_EQ(c["linesShown"], order.size() - 1) << "the hint's path gave way to the stroke";
    EXPECT_TRUE(c["_pointing"]);
    g->Send({{"op", "up"}, {"x", chickens[order.back()][0]}, {"y", chickens[order.back()][1]}});
    c = Ctrl(*g);
    EXPECT_FALSE(c["_over"]);
    EXPECT_FALSE(c["_pointing"]);
    EXPECT_TRUE(c["_selects"].empty());
    // A failed stroke puts all the points back, the second visit to the first chicken on a closed
    // level included.
    EXPECT_EQ(c["_exists"].size(), static_cast<size_t>(c["_max"].get<int>()));
    EXPECT_EQ(c["linesShown"], 0);
    EXPECT_EQ(c["_tries"], 1) << "the field shook and said to try again";
    json tip = g->Send({{"op", "find"}, {"target", "Effect Text/Label"}});
    EXPECT_EQ(tip.value("text", ""), "Try again");
    // Nothing has been won on this profile, so a reply without a value counts as 0, the first
    // level.
    EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "HungryLevel"}}).value("int", 0), 0);
    // Now the hint plays again (the video is granted at once with the ads switched off).
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonHint"}})["ok"]);
    EXPECT_TRUE(Ctrl(*g)["hint"]);
    EXPECT_EQ(g->Quit(), 0);
}

TEST_F(HungryDriverTest, TheLastLevelWonAlongItsHintIsPlayedAgain) {
    {
        // The first process only writes the saved level. It quits, and its block ends, before the
        // second one opens the same directory and reads the value at its start.
        auto g = Open({"--scene", "Home"});
        InScene(*g, "Home");
        g->Send({{"op", "pref"}, {"key", "HungryLevel"}, {"int", 999}});
        EXPECT_EQ(g->Quit(), 0);
    }
    auto g = Open({"--scene", "Hungry"});
    json c = InScene(*g, "Hungry")["controller"];
    const int last = c["levelCount"].get<int>() - 1;
    ASSERT_GE(last, 39);
    EXPECT_EQ(c["_level"], last) << "past the end: the last level";
    ASSERT_GE(c["chickens"].size(), 10u) << "the last level is one of the largest";
    // Copies from before the stroke, to compare with the replayed level after c has been read
    // anew.
    const json chickens = c["chickens"];
    const json pool = c["pool"];
    Stroke(*g, chickens, HintOrder(c));
    c = Ctrl(*g);
    ASSERT_TRUE(c["_over"]) << c.dump();
    // Winning the last level still saves the index after it. With 40 levels, last is 39 and 40 is
    // saved; the game then stays on 39, as it did for 999.
    EXPECT_EQ(g->Send({{"op", "pref"}, {"key", "HungryLevel"}})["int"], last + 1);
    json s = WaitFor(*g, WinShows, 60 * 4);
    ASSERT_TRUE(WinShows(s));
    g->Send({{"op", "wait"}, {"seconds", 0.5}});
    ASSERT_TRUE(g->Send({{"op", "click"}, {"target", "ButtonNext"}})["ok"]);
    c = Ctrl(*g);
    EXPECT_EQ(c["_level"], last) << "the last level again";
    EXPECT_EQ(c["chickens"], chickens) << "the same chickens in the same places";
    // Equal pool counts before and after the replay show that loading the level again made no
    // further chickens or lines.
    EXPECT_EQ(c["pool"]["chickens"], pool["chickens"]) << "made once, reused";
    EXPECT_EQ(c["pool"]["lines"], pool["lines"]);
    EXPECT_EQ(g->Quit(), 0);
}

}  // namespace
