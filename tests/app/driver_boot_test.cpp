// Boots the game headless from an empty data folder, the way a player's first start goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {
// Every test starts from an empty folder. A restart, or a second game on the same folder,
// therefore sees only what the test itself has saved.
class DriverBootTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("boot");
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Waits (in game seconds) until the home scene is up and the loading cover gone.
    static json BootToHome(DriverProcess& game) {
        json s;
        // Up to 40 waits of 0.5 s, 20 s of game time. The last state is returned even if home
        // never came up, so callers must check the scene. The wait comes before the look, so at
        // least half a second passes on each call.
        for (int i = 0; i < 40; ++i) {
            game.Send({{"op", "wait"}, {"seconds", 0.5}});
            s = game.Send({{"op", "state"}});
            if (s["scene"] == "Home" && !s["loading"].get<bool>()) break;
        }
        return s;
    }
};
}  // namespace

TEST_F(DriverBootTest, FreshInstallBootsThroughTheLoadingScreenIntoHome) {
    DriverProcess game({"--data-dir", dir, "--clock", "2026-12-23T07:00:00", "--seed", "3"},
                       dir + "/log.txt");
    // Asked before the test has waited for anything, to catch the loading scene before home takes
    // over.
    json s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["scene"], "Loading");
    game.Send({{"op", "wait"}, {"seconds", 0.2}});
    EXPECT_TRUE(game.Send({{"op", "state"}})["loading"]) << "the cover shows during the boot";
    s = BootToHome(game);
    ASSERT_EQ(s["scene"], "Home") << s.dump();
    EXPECT_FALSE(s["loading"]);
    EXPECT_EQ(s["coins"], 500);
    EXPECT_EQ(s["food"]["Bread"], 3);
    EXPECT_EQ(s["food"]["Lizard"], 1);
    EXPECT_EQ(s["food"]["Chilli"], 0);
    EXPECT_EQ(s["catalogue"].size(), 19u);
    EXPECT_EQ(s["needs"]["Feeling"]["current"], 0);
    EXPECT_EQ(s["needs"]["Feeling"]["time"], 0);
    EXPECT_EQ(s["needs"]["Alertness"]["current"], 30);
    EXPECT_TRUE(s["flags"]["IsMicrophonePermission"]);
    EXPECT_EQ(s["gym"]["practiceCurrent"], 5);
    EXPECT_EQ(s["gym"]["gymCurrent"], 1);
    EXPECT_TRUE(s["controller"]["endLoading"]) << "the home scene's end-loading callback ran";
    // The first boot stores a language even though nobody chose one. The settings test below shows
    // 2 being stored for Vietnamese.
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_LANGUAGE"}})["int"], 1);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverBootTest, NeedsRunDownWhileRunningAndCatchUpAfterARestart) {
    DriverProcess game({"--data-dir", dir, "--clock", "2026-12-23T07:00:00"});
    json s = BootToHome(game);
    ASSERT_EQ(s["scene"], "Home");
    // The step size is read from the game, so the expectations follow whatever the need is set up
    // with.
    double reduce = s["needs"]["Alertness"]["reduce"];
    double before = s["needs"]["Alertness"]["current"];
    // One second more than a minute, so that the step at the minute has surely been taken.
    game.Send({{"op", "wait"}, {"seconds", 61}});
    s = game.Send({{"op", "state"}});
    EXPECT_NEAR(s["needs"]["Alertness"]["current"].get<double>(), before - reduce, 1e-4)
        << "one step a minute";

    // Closed for ten hours: the next cold start catches up from the saved moment.
    double at = s["needs"]["Alertness"]["current"];
    // Ten hours and 30 s make 600 whole minutes, and the half minute keeps the count away from a
    // boundary. The clock moves before the restart, because the cold start measures the time away.
    game.Send({{"op", "clock"}, {"advance", 10 * 3600 + 30}});
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    s = BootToHome(game);
    // The need cannot fall below 0. With a reduce of 0.12, 600 steps would take 72 from a value
    // near 30, so 0 is expected. The tolerance below allows one step more or less.
    double expect = std::max(0.0, at - 600 * reduce);
    EXPECT_NEAR(s["needs"]["Alertness"]["current"].get<double>(), expect, reduce * 1.01);

    // The clock set back by years: the needs stop at 0, nothing breaks.
    game.Send({{"op", "clock"}, {"advance", -3.0e8}});
    // The jump back is about nine and a half years, so the saved moment now lies in the future
    // when the cold start reads it.
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    s = BootToHome(game);
    EXPECT_EQ(s["needs"]["Alertness"]["current"], 0);
    EXPECT_EQ(s["needs"]["Alertness"]["time"], 0);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverBootTest, EveryWaypointHasAWayBackHome) {
    DriverProcess game({"--data-dir", dir});
    ASSERT_EQ(BootToHome(game)["scene"], "Home");
    // Each scene's own way back: the mini-games have it on their start panels (Hungry asks
    // first).
    const std::vector<std::pair<std::string, std::vector<std::string>>> back = {
        {"ButtonGym", {"ButtonBackHome"}},
        {"ButtonGame(0)", {"ButtonBackStart"}},
        {"ButtonGame(1)", {"ButtonQuit"}},
        {"ButtonGame(2)", {"ButtonBack(true)", "ButtonAccept"}}};
    // One game process goes through all the entries, so each round has to end at home for the next
    // button to be there.
    for (auto& [button, ways] : back) {
        // The gym button stands in the house itself and needs no list.
        if (button != "ButtonGym") {
            // The games are on the mini-game list (it reopens by itself after a game).
            if (!game.Send({{"op", "state"}})["controller"]["panels"]["listGame"].get<bool>()) {
                ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonPlay"}})["ok"]);
            }
            game.Send({{"op", "wait"}, {"seconds", 0.4}});
        }
        json c = game.Send({{"op", "click"}, {"target", button}});
        ASSERT_TRUE(c["ok"]) << button << c.dump();
        json s;
        // The state is still null on the first pass. Testing empty() first ends the condition
        // there, before get<bool>() is tried on a missing value, which would throw. The loop gives
        // the scene up to 10 s.
        for (int i = 0; i < 20 && (s.empty() || s["scene"] == "Home" || s["loading"].get<bool>());
             ++i) {
            game.Send({{"op", "wait"}, {"seconds", 0.5}});
            s = game.Send({{"op", "state"}});
        }
        EXPECT_NE(s["scene"], "Home") << button;
        // The clicks go in the order listed, with a wait after each so that a question such as
        // Hungry's can appear before it is answered.
        for (const std::string& way : ways) {
            ASSERT_TRUE(game.Send({{"op", "click"}, {"target", way}})["ok"]) << button << way;
            game.Send({{"op", "wait"}, {"seconds", 0.4}});
        }
        EXPECT_EQ(BootToHome(game)["scene"], "Home") << button;
    }
}

TEST_F(DriverBootTest, SettingsSwitchTheLanguageAndTheSoundAndRememberThem) {
    DriverProcess game({"--data-dir", dir});
    ASSERT_EQ(BootToHome(game)["scene"], "Home");
    EXPECT_EQ(game.Send({{"op", "find"}, {"target", "ButtonGym/label"}})["text"], "Gym");
    // The button sits in a closed panel, and the click must say that it did nothing. The same
    // click succeeds once the settings are open.
    EXPECT_FALSE(game.Send({{"op", "click"}, {"target", "ButtonMusic"}})["ok"])
        << "hidden until opened";
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSettings"}})["ok"]);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "SetLanguage_Vietnamese"}})["ok"]);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonMusic"}})["ok"]);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonClose"}})["ok"]);
    game.Send({{"op", "step"}, {"frames", 2}});
    // Checked before the restart, so the running game has to change its labels at once. The check
    // after the restart shows that the choice was also saved.
    EXPECT_EQ(game.Send({{"op", "find"}, {"target", "ButtonGym/label"}})["text"], "Phòng tập");
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_LANGUAGE"}})["int"], 2);
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_MUSIC"}})["int"], 0);
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    ASSERT_EQ(BootToHome(game)["scene"], "Home");
    EXPECT_EQ(game.Send({{"op", "find"}, {"target", "ButtonGym/label"}})["text"], "Phòng tập");
}

TEST_F(DriverBootTest, TestSwitchesComeFromTheRunSettings) {
    {
        // This game has a block of its own: it must have ended before its log is read whole and
        // before the second game opens the same folder.
        DriverProcess game(
            {"--data-dir", dir, "--set", "root.isTestCoin=true", "--set", "root.isDisableLog=true"},
            dir + "/log.txt");
        json s = BootToHome(game);
        ASSERT_EQ(s["scene"], "Home");
        EXPECT_EQ(s["coins"], 999999) << "a fresh profile with the test-coin switch";
        EXPECT_EQ(game.Quit(), 0);
    }
    std::ifstream log(dir + "/log.txt");
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("Call End Loading Events"), std::string::npos)
        << "logging is off once the switch is read";
    DriverProcess plain({"--data-dir", dir});
    // Run on the same folder as the game above, so 500 also shows that the 999999 of the switch
    // was never saved.
    EXPECT_EQ(BootToHome(plain)["coins"], 500) << "without the switch the default is 500";
}
