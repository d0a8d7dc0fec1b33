// The house played from outside through the driver: the slap series and its reset, the
// death by anger with its countdown and the coin revival, the refusal, room switching, the
// stats' two seconds and the shop.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// Each test gets a new fixture object, and with it its own game and an empty profile, so coins,
// anger and food start from the same values every time.
class HouseTest : public ::testing::Test {
  protected:
    // Declared before `game`, whose options and log path are built from it; members are
    // initialised in the order they are declared.
    std::string dir = testsupport::FreshTempDir("house");
    // Nothing here looks at pixels: the frames run without drawing.
    DriverProcess game{{"--data-dir", dir, "--clock", "2026-12-23T07:00:00", "--seed", "5",
                        "--no-draw"},
                       dir + "/log.txt"};
    // The game is ended before its folder is removed, as its profile and log live there. This also
    // runs when an ASSERT has left the test early.
    void TearDown() override {
        game.Quit();
        std::filesystem::remove_all(dir);
    }

    // Asks the game anew on every call. Where several fields must belong to the same moment, the
    // tests keep one answer and read them all from it.
    json State() { return game.Send({{"op", "state"}}); }
    json Controller() { return State()["controller"]; }
    void Wait(double s) { game.Send({{"op", "wait"}, {"seconds", s}}); }
    // True means only that the click was accepted. The game may still ignore it, as with a room
    // switch during a slap, so the effect has to be read from the state.
    bool Click(const std::string& target) {
        return game.Send({{"op", "click"}, {"target", target}})["ok"].get<bool>();
    }
    // Waits until the house is up and its end-of-loading step has run.
    json Boot() {
        json s;
        // At most 60 * 0.25 = 15 seconds of game time. On a timeout the last state is returned all
        // the same, which is why callers check the scene themselves.
        for (int i = 0; i < 60; ++i) {
            Wait(0.25);
            s = State();
            // The scene is tested first, so the controller's fields are read only once Home is up;
            // a controller without `endLoading` counts as not ready.
            if (s["scene"] == "Home" && !s["loading"].get<bool>() &&
                s["controller"].value("endLoading", false))
                break;
        }
        return s;
    }
    // Taps Quib's face.
    void Slap() {
        // The position is asked for at each slap instead of being fixed. A failed ASSERT here
        // leaves only this helper, and the calling test goes on with the failure recorded.
        json f = game.Send({{"op", "find"}, {"target", "Face"}});
        ASSERT_TRUE(f["ok"]) << f.dump();
        game.Send({{"op", "tap"}, {"x", f["screen"][0]}, {"y", f["screen"][1]}});
    }
    double Anger() { return State()["anger"]["current"].get<double>(); }
    std::string Animation() { return Controller()["animation"]; }
};

}  // namespace

// Each slap adds 15 anger and one to `_tease`, and the two smack animations take turns.
TEST_F(HouseTest, FourSlapsMakeASeriesAndThreeQuietSecondsForgetIt) {
    ASSERT_EQ(Boot()["scene"], "Home");
    const char* expected[] = {"bi-va2", "bi-va", "bi-va2", "bi-va"};
    for (int i = 0; i < 4; ++i) {
        Slap();
        json c = Controller();
        EXPECT_EQ(c["animation"], expected[i]) << "slap " << i + 1;
        EXPECT_TRUE(c["routine"]);
        EXPECT_EQ(c["_tease"], i + 1);
        EXPECT_EQ(Anger(), 15.0 * (i + 1));
        if (i == 0) {
            Slap();  // during the reaction: nothing at all
            EXPECT_EQ(Anger(), 15.0) << "a slap cannot interrupt a reaction";
            EXPECT_EQ(Controller()["_tease"], 1);
        }
        // Just past the reaction's one second. After the first three slaps Quib is idle again,
        // while the fourth goes straight on into the sulk checked below the loop.
        Wait(1.05);
        if (i < 3) {
            c = Controller();
            EXPECT_EQ(c["animation"], "idle");
            EXPECT_FALSE(c["routine"]);
            // Still close to 3 although the slap is over a second old, so the quiet time counts
            // from the end of the reaction and not from the tap.
            EXPECT_NEAR(c["_teaseTime"].get<double>(), 3.0, 0.1);
        }
    }
    EXPECT_EQ(Animation(), "idle-gian-doi") << "the fourth slap sulks";
    EXPECT_TRUE(State()["flags"]["IsAction"]);
    // The sulk takes about two seconds, and its end clears both the series and the action flag
    // that was set with it.
    Wait(2.05);
    json c = Controller();
    EXPECT_EQ(c["animation"], "idle");
    EXPECT_EQ(c["_tease"], 0);
    EXPECT_FALSE(State()["flags"]["IsAction"]);

    // A new series; three seconds without a slap forget it.
    Slap();
    EXPECT_EQ(Animation(), "bi-va2");
    Wait(1.05);
    // The count outlives the reaction; only the quiet time after it brings it back to 0.
    EXPECT_EQ(Controller()["_tease"], 1);
    Wait(3.05);
    EXPECT_EQ(Controller()["_tease"], 0);
    Slap();
    // A fifth slap in an unbroken series would not tell a restart from a continuation by its count
    // alone, so the count is first seen at 0 and then the first animation of a series is expected.
    EXPECT_EQ(Animation(), "bi-va2") << "the count started over";
}

TEST_F(HouseTest, TheSlapToOneHundredKillsRevivalWaitsAcrossARestartAndCoinsBuyItBack) {
    ASSERT_EQ(Boot()["scene"], "Home");
    const int coinsBefore = State()["coins"];
    for (int i = 0; i < 6; ++i) {
        Slap();
        // Six slaps of 15 make 90. The fourth needs 1.05 + 2.05 = 3.1 seconds, since a slap during
        // the sulk would be ignored and the sum would fall short.
        Wait(i == 3 ? 3.1 : 1.05);  // the fourth slap's sulk takes two more seconds
    }
    EXPECT_EQ(Anger(), 90);
    Slap();
    // 90 + 15 would be 105; the anger stops at 100.
    EXPECT_EQ(Anger(), 100);
    json s = State();
    EXPECT_TRUE(s["IsAngryDead"]) << "the model's wait starts as soon as the anger is 100";
    Wait(1.05);
    json c = Controller();
    EXPECT_EQ(c["animation"], "idle-no") << "after the smack, the fall";
    EXPECT_FALSE(c["panels"]["revivalTimePopUp"]) << "the pop-up waits for the fall";
    EXPECT_TRUE(State()["flags"]["IsAction"]);
    // Long enough for the fall to end, which is when the pop-up opens, the series is cleared and
    // the action flag is released.
    Wait(2.7);
    s = State();
    c = s["controller"];
    EXPECT_TRUE(c["panels"]["revivalTimePopUp"]);
    EXPECT_EQ(c["_tease"], 0);
    EXPECT_FALSE(s["flags"]["IsAction"]);
    EXPECT_EQ(s["coins"], coinsBefore + 10) << "ten coins flew in";
    // The last slap was 1.05 + 2.7 = 3.75 seconds ago, and two minutes less that is 116.25
    // seconds, shown as 01:56. Only the first 14 characters are compared, up to the end of the
    // seconds.
    EXPECT_EQ(c["revivalTimeText"].get<std::string>().substr(0, 14), "Wait for 01:56");

    // A restart during the wait: the pop-up is back and the countdown goes on.
    game.Send({{"op", "clock"}, {"advance", 30}});
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    s = Boot();
    EXPECT_TRUE(s["IsAngryDead"]);
    EXPECT_TRUE(s["controller"]["panels"]["revivalTimePopUp"]);
    const double left = s["revivalTime"];
    // About 116 seconds were left and the clock jumped 30, which leaves about 86. The lower bound
    // of 60 leaves room for the time the restart takes.
    EXPECT_LT(left, 90);
    EXPECT_GT(left, 60);

    // 99 coins are not enough: only the floating text.
    game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 99}});
    // The click is accepted with 99 coins too; the untouched balance and the open pop-up show that
    // nothing was sold.
    ASSERT_TRUE(Click("ButtonCoinRevival"));
    s = State();
    EXPECT_TRUE(s["IsAngryDead"]);
    EXPECT_EQ(s["coins"], 99);
    EXPECT_TRUE(s["controller"]["panels"]["revivalTimePopUp"]);
    // 100 are: the balance is 0 and Quib wakes at once.
    game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 100}});
    ASSERT_TRUE(Click("ButtonCoinRevival"));
    s = State();
    EXPECT_FALSE(s["IsAngryDead"]);
    EXPECT_EQ(s["coins"], 0);
    EXPECT_EQ(s["anger"]["current"], 0);
    EXPECT_EQ(s["controller"]["animation"], "idle");
    EXPECT_FALSE(s["controller"]["panels"]["revivalTimePopUp"]);
    // The saved flag is checked besides the running state, because a 1 left there would bring the
    // wait back at the next start.
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "IsAngryDead"}})["int"], 0);
}

TEST_F(HouseTest, AWaitThatEndsWhileTheGameIsClosedWakesQuibOnTheNextStart) {
    ASSERT_EQ(Boot()["scene"], "Home");
    // Dead of anger with a deadline 100 s from now, as the game saves it.
    auto now = platform::Clock::Parse(State()["clock"].get<std::string>());
    ASSERT_TRUE(now);
    game.Send({{"op", "pref"}, {"key", "IsAngryDead"}, {"int", 1}});
    // Clock values run at ten million to the second, so 100 * 10'000'000 is 100 seconds. The
    // moment is saved as decimal text.
    game.Send({{"op", "pref"},
               {"key", "State_Revival"},
               {"string", std::to_string(*now + 100 * 10'000'000LL)}});
    // The restart makes the game load the values just written, as if it had been closed while
    // waiting.
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    json s = Boot();
    EXPECT_TRUE(s["IsAngryDead"]);
    EXPECT_TRUE(s["controller"]["panels"]["revivalTimePopUp"]) << "the wait survives a restart";
    EXPECT_LT(s["revivalTime"].get<double>(), 100);
    // Below 100 because time passed while starting, and above 80 because `Boot` takes at most 15
    // seconds of it.
    EXPECT_GT(s["revivalTime"].get<double>(), 80);
    // Closed for five minutes: the wait ended meanwhile.
    game.Send({{"op", "clock"}, {"advance", 300}});
    // 300 seconds is well past the deadline of 100, so this start finds the wait already over and
    // must clear the flag, the anger and the pop-up.
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    s = Boot();
    EXPECT_FALSE(s["IsAngryDead"]);
    EXPECT_FALSE(s["controller"]["panels"]["revivalTimePopUp"]);
    EXPECT_EQ(s["anger"]["current"], 0);
    EXPECT_EQ(s["controller"]["animation"], "idle");
}

TEST_F(HouseTest, AnAngryQuibRefusesTheGamesAndRoomsWaitForTheReaction) {
    ASSERT_EQ(Boot()["scene"], "Home");
    Slap();
    // A room switch during the slap is ignored.
    ASSERT_TRUE(Click("SwitchRoom(1)"));
    // The click was accepted, but the room is still 0 because the slap's reaction is running.
    EXPECT_EQ(Controller()["_roomType"], 0);
    Wait(1.05);
    // With the first slap these make four, so the anger is 60, above the 50 checked below.
    for (int i = 0; i < 3; ++i) {
        Slap();
        Wait(1.05);
    }
    Wait(2.1);
    ASSERT_GE(Anger(), 50);
    // The refusal plays the same animation as the sulk after a fourth slap. Quib has to be idle
    // first, or the check after the click could be seeing the sulk.
    ASSERT_EQ(Animation(), "idle");
    ASSERT_TRUE(Click("ButtonPlay"));
    json c = Controller();
    EXPECT_EQ(c["animation"], "idle-gian-doi") << "the refusal";
    EXPECT_TRUE(c["angry"]["pulsing"]) << "the anger bar blinks";
    EXPECT_FALSE(c["panels"]["listGame"]);
    EXPECT_TRUE(State()["flags"]["IsAction"]);
    Wait(2.1);
    EXPECT_EQ(Animation(), "idle");
    // Checked again after the refusal, since a list that opened late would have passed the first
    // look.
    EXPECT_FALSE(Controller()["panels"]["listGame"]) << "the list never opened";
}

TEST_F(HouseTest, SwitchingRoomsMovesTheMarkerAndShowsTheStatsForTwoSeconds) {
    json s = Boot();
    ASSERT_EQ(s["scene"], "Home");
    // The stats must be hidden before the switch, otherwise seeing them shown afterwards would
    // prove nothing.
    Wait(2.1);
    EXPECT_EQ(Controller()["stats"]["shown"], json({false, false, false, false}));
    ASSERT_TRUE(Click("SwitchRoom(2)"));
    json c = Controller();
    EXPECT_EQ(c["_roomType"], 2);
    EXPECT_EQ(c["select"], 2);
    EXPECT_TRUE(c["panels"]["bathRoom"]);
    EXPECT_FALSE(c["panels"]["livingRoom"]);
    EXPECT_EQ(c["bg"], "art/rooms/bathroom.png");
    EXPECT_EQ(c["stats"]["shown"], json({true, true, true, true}));
    EXPECT_EQ(c["stats"]["texts"][3], "30%");
    // 1.8 seconds and then 0.3 more look at both sides of the two-second limit.
    Wait(1.8);
    EXPECT_EQ(Controller()["stats"]["shown"][0], true) << "still within two seconds";
    Wait(0.3);
    EXPECT_EQ(Controller()["stats"]["shown"], json({false, false, false, false}));
    // The room already shown: nothing, not even the stats.
    ASSERT_TRUE(Click("SwitchRoom(2)"));
    // A repeated click on the current room must not start the two seconds again.
    EXPECT_EQ(Controller()["stats"]["shown"][0], false);
    ASSERT_TRUE(Click("SwitchRoom(3)"));
    c = Controller();
    EXPECT_EQ(c["_roomType"], 3);
    EXPECT_TRUE(c["panels"]["bedRoom"]);
    EXPECT_FALSE(c["panels"]["bathRoom"]);
}

TEST_F(HouseTest, TheShopSellsAtTheExactPriceAndPaintsWhatIsTooDear) {
    ASSERT_EQ(Boot()["scene"], "Home");
    ASSERT_TRUE(Click("ButtonShop"));
    Wait(0.3);
    json c = Controller();
    ASSERT_TRUE(c["panels"]["shop"]);
    EXPECT_FALSE(c["panels"]["Character"]) << "Quib is hidden while the shop is open";
    EXPECT_FALSE(c["panels"]["livingRoom"]);
    // This refers into `c`, which is assigned again after the purchase, so the later checks go
    // through `c` and not through this name.
    const json& prices = c["shop"]["prices"];
    // The fresh profile holds exactly 500 coins: a price equal to the balance is still affordable.
    EXPECT_FALSE(prices[18]["red"]) << "500 coins buy the 500-coin item";
    EXPECT_FALSE(prices[4]["red"]);
    EXPECT_TRUE(prices[0]["badge"]) << "an ad item not owned shows the video badge";
    EXPECT_FALSE(prices[0]["shown"]);

    ASSERT_TRUE(Click("ButtonBuy(18)"));
    json s = State();
    EXPECT_EQ(s["coins"], 0);
    EXPECT_EQ(s["food"]["MaxEnergy"], 1);
    c = s["controller"];
    EXPECT_EQ(c["shop"]["coinText"], "0");
    // The whole list is repainted by the purchase itself, without the shop being opened again.
    for (int i : {1, 4, 5, 6, 13, 15, 18}) EXPECT_TRUE(c["shop"]["prices"][i]["red"]) << i;
    EXPECT_FALSE(c["panels"]["coinTab"]);

    // Too few coins: nothing bought, the coin panel opens.
    ASSERT_TRUE(Click("ButtonBuy(4)"));
    s = State();
    // The bread stays at the 3 of a fresh profile.
    EXPECT_EQ(s["food"]["Bread"], 3);
    EXPECT_TRUE(s["controller"]["panels"]["coinTab"]);
    Wait(0.35);
    // Without the advertising manager the coin panel pays at once.
    ASSERT_TRUE(Click("ButtonGetCoin"));
    s = State();
    EXPECT_EQ(s["coins"], 100);
    EXPECT_FALSE(s["controller"]["panels"]["coinTab"]);
    // The 100 coins cover the bread at 20, so its price loses the red at once.
    EXPECT_FALSE(s["controller"]["shop"]["prices"][4]["red"]);

    // An ad item: granted (no advertising manager), then never stocked above one.
    ASSERT_TRUE(Click("ButtonBuy(0)"));
    s = State();
    EXPECT_EQ(s["food"]["GrimaceShake"], 1);
    EXPECT_TRUE(s["controller"]["shop"]["prices"][0]["shown"]);
    EXPECT_FALSE(s["controller"]["shop"]["prices"][0]["badge"]);
    // The second click is accepted as well, but the stock stays at 1.
    ASSERT_TRUE(Click("ButtonBuy(0)"));
    EXPECT_EQ(State()["food"]["GrimaceShake"], 1);

    ASSERT_TRUE(Click("ButtonBackShop"));
    Wait(0.3);
    c = Controller();
    EXPECT_FALSE(c["panels"]["shop"]);
    EXPECT_TRUE(c["panels"]["Character"]);
    EXPECT_TRUE(c["panels"]["livingRoom"]);
}

TEST_F(HouseTest, TheShopChargesAndShowsTheWalletAsItIsNotAsItWasWhenItOpened) {
    ASSERT_EQ(Boot()["scene"], "Home");
    ASSERT_TRUE(Click("ButtonShop"));
    Wait(0.3);
    ASSERT_EQ(Controller()["shop"]["coinText"], "500");
    // Coins paid while the shop is open (a reward, another writer of the wallet).
    ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 1000}})["ok"]);
    // One frame lets the open shop take over the balance written from outside.
    game.Send({{"op", "step"}, {"frames", 1}});
    json s = State();
    EXPECT_EQ(s["controller"]["shop"]["coinText"], "1000") << "shown at once";
    EXPECT_EQ(s["controller"]["shop"]["_coin"], 1000);
    ASSERT_TRUE(Click("ButtonBuy(4)"));  // bread, 20 coins
    s = State();
    // 1000 - 20 = 980. A shop that charged the 500 it held when it opened would leave 480.
    EXPECT_EQ(s["coins"], 980) << "charged to the wallet as it is";
    EXPECT_EQ(s["controller"]["shop"]["coinText"], "980");
    // Coins taken away elsewhere: the price turns red and the shop cannot overspend.
    ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 10}})["ok"]);
    game.Send({{"op", "step"}, {"frames", 1}});
    s = State();
    EXPECT_EQ(s["controller"]["shop"]["coinText"], "10");
    EXPECT_TRUE(s["controller"]["shop"]["prices"][4]["red"]);
    ASSERT_TRUE(Click("ButtonBuy(4)"));
    s = State();
    EXPECT_EQ(s["coins"], 10) << "nothing charged that the wallet does not hold";
    // The 3 of a fresh profile and the one bought above; the refused purchase at 10 coins added
    // none.
    EXPECT_EQ(s["food"]["Bread"], 4);
    EXPECT_TRUE(s["controller"]["panels"]["coinTab"]);
}

// Not on the fixture, because that one runs without drawing and a screenshot needs drawn frames.
// One shape is wide and the other tall and narrow.
TEST(HouseWindows, ScreenshotsOfOtherShapesAreTheWholeOutput) {
    const std::string dir = testsupport::FreshTempDir("house_shapes");
    for (const char* size : {"960x540", "720x1600"}) {
        DriverProcess game({"--data-dir", dir, "--size", size}, dir + "/log.txt");
        game.Send({{"op", "wait"}, {"seconds", 1}});
        const std::string png = dir + "/shot.png";
        EXPECT_TRUE(game.Send({{"op", "screenshot"}, {"path", png}})["ok"]) << size;
        // The exit code is part of the check, and the picture is looked for only after the game
        // has ended.
        EXPECT_EQ(game.Quit(), 0) << size << ": the game ends cleanly after the screenshot";
        EXPECT_TRUE(std::filesystem::exists(png));
    }
    std::filesystem::remove_all(dir);
}
