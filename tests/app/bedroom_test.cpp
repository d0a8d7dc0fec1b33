// The bedroom played through the driver: the light puts Quib to sleep under the night and his
// alertness rises 3.34 a second with the carry-over; leaving wakes him; the sleeping pill
// from stock or for a video; an angry Quib refuses both.
#include "rooms_driver.h"

using nlohmann::json;

namespace {

// This goes with the starting value to RestartWithNeed. The tolerance of 0.13 used below sits just
// above it, so a reading may be off by one decay step but not by two.
constexpr double kAlertnessReduce = 0.12;

class BedroomTest : public roomstest::RoomsTest {
  protected:
    // Every call asks for the room again and returns a copy. A test that has clicked or changed
    // rooms must call it anew, since an older copy does not change.
    json Bed() { return Rooms()["bedRoom"]; }
};

}  // namespace

TEST_F(BedroomTest, TenSecondsOfSleepGiveThirtyThreePointFourAndTheLightWakesHim) {
    Room(3);
    const double start = Need("Alertness");  // a fresh install: 30
    ASSERT_NEAR(start, 30, 0.01);
    ASSERT_TRUE(Click("ButtonLight"));
    json s = State();
    EXPECT_TRUE(s["flags"]["IsSleeping"]);
    // Taken from the same snapshot as the flag above, so the sleep flag, the night and the
    // animation are compared at one moment.
    json b = s["controller"]["rooms"]["bedRoom"];
    EXPECT_TRUE(b["night"]);
    EXPECT_EQ(b["switchIcon"], "art/props/switch_off.png");
    EXPECT_EQ(s["controller"]["animation"], "ngu");
    Wait(0.95);
    EXPECT_NEAR(Need("Alertness"), start, 0.01) << "the first gain comes after a second";
    // The two waits add up to 10.02 s, just past the tenth gain: 10 * 3.34 = 33.4, from 30 to
    // 63.4. Stopping close to a whole second would make the count of gains uncertain.
    Wait(9.07);
    EXPECT_NEAR(Need("Alertness"), start + 33.4, 0.01);

    ASSERT_TRUE(Click("ButtonLight"));
    s = State();
    EXPECT_FALSE(s["flags"]["IsSleeping"]);
    EXPECT_FALSE(s["controller"]["rooms"]["bedRoom"]["night"]);
    EXPECT_EQ(s["controller"]["rooms"]["bedRoom"]["switchIcon"], "art/props/switch_on.png");
    EXPECT_EQ(s["controller"]["animation"], "idle");
    const double awake = Need("Alertness");
    Wait(2);
    // The tolerance lets a drop of 0.12 through but would catch a single gain of 3.34.
    EXPECT_NEAR(Need("Alertness"), awake, 0.13) << "no gain awake (at most one decay step)";

    // Off again: the one-second wait starts over.
    ASSERT_TRUE(Click("ButtonLight"));
    // Measured from a new reading, since the need may have decayed while he was awake. At 0.9 s
    // nothing may have come yet; at 1.1 s exactly one gain has.
    const double again = Need("Alertness");
    Wait(0.9);
    EXPECT_NEAR(Need("Alertness"), again, 0.01);
    Wait(0.2);
    EXPECT_NEAR(Need("Alertness"), again + 3.34, 0.01);
}

TEST_F(BedroomTest, LeavingTheBedroomWakesQuibAndComingBackShowsTheLightOn) {
    Room(3);
    ASSERT_TRUE(Click("ButtonLight"));
    ASSERT_TRUE(State()["flags"]["IsSleeping"]);
    // While he sleeps a tap on his face is ignored.
    json f = Send({{"op", "find"}, {"target", "Face"}});
    // Find gives the face in world coordinates while a tap wants screen ones, so the point is
    // converted first.
    const roomstest::Pt face = Screen(f["world"]);
    Send({{"op", "tap"}, {"x", face.x}, {"y", face.y}});
    EXPECT_EQ(Anger(), 0);
    EXPECT_EQ(Animation(), "ngu");
    Room(0);
    json s = State();
    // Read before going back to the bedroom, which shows that leaving is what wakes him and not
    // the return.
    EXPECT_FALSE(s["flags"]["IsSleeping"]);
    EXPECT_EQ(s["controller"]["animation"], "idle");
    Room(3);
    json b = Bed();
    EXPECT_FALSE(b["night"]);
    EXPECT_EQ(b["switchIcon"], "art/props/switch_on.png");
}

TEST_F(BedroomTest, ASleepingPillComesFromStockOrForAVideo) {
    struct Case {
        int stock;
        const char* countBefore;
        bool badgeBefore;
        int stockAfter;
        bool badgeAfter;
    };
    // With no stock the badge offers a video, and the pill it gives is used at once, so the stock
    // stays 0. The last pill (1 to 0) brings the badge up; 3 to 2 leaves it hidden.
    const Case cases[] = {
        {0, "", true, 0, true}, {1, "1", false, 0, true}, {3, "3", false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock);
        Pref("Food_SleepingPills", c.stock);
        // The stock is written before the restart so that the cold start reads it. Both values are
        // set on each pass because the one before left Alertness at 100 and its own stock behind.
        RestartWithNeed("Alertness", 20, kAlertnessReduce);
        ASSERT_NEAR(Need("Alertness"), 20, 0.13);
        Room(3);
        json b = Bed();
        EXPECT_EQ(b["valueText"], c.countBefore);
        EXPECT_EQ(b["adsIcon"], c.badgeBefore);
        ASSERT_TRUE(Click("ButtonSleepingPills"));
        json s = State();
        EXPECT_EQ(s["needs"]["Alertness"]["current"], 100);
        EXPECT_EQ(s["food"]["SleepingPills"], c.stockAfter);
        b = s["controller"]["rooms"]["bedRoom"];
        EXPECT_EQ(b["adsIcon"], c.badgeAfter);
        // At zero the count is an empty text, not "0"; the badge takes its place.
        EXPECT_EQ(b["valueText"], c.stockAfter > 0 ? std::to_string(c.stockAfter) : "");
        EXPECT_FALSE(s["flags"]["IsSleeping"]) << "the pill works awake and plays nothing";
    }
}

TEST_F(BedroomTest, AnAngryQuibRefusesTheLightAndThePill) {
    Pref("Food_SleepingPills", 2);
    Slap(4);
    ASSERT_EQ(Anger(), 60);
    Room(3);
    // The click itself succeeds, as the button is there to be tapped. The refusal shows only in
    // the state: no sleep, and the angry animation.
    ASSERT_TRUE(Click("ButtonLight"));
    json s = State();
    EXPECT_FALSE(s["flags"]["IsSleeping"]);
    EXPECT_EQ(s["controller"]["animation"], "idle-gian-doi");
    Wait(2.1);
    ASSERT_TRUE(Click("ButtonSleepingPills"));
    s = State();
    EXPECT_EQ(s["food"]["SleepingPills"], 2);
    // A pill that worked would have set 100. The 0.13 leaves room for one decay step during the
    // wait.
    EXPECT_NEAR(s["needs"]["Alertness"]["current"].get<double>(), 30, 0.13);
}

TEST_F(BedroomTest, TheOfferLeadsToTheShopOrCloses) {
    Room(3);
    EXPECT_TRUE(Bed()["adsTab"]);
    ASSERT_TRUE(Click("ButtonCloseAds"));
    EXPECT_FALSE(Bed()["adsTab"]);
    Room(0);
    Room(3);
    EXPECT_FALSE(Bed()["adsTab"]) << "closed for this visit to the house";
    Restart();
    Room(3);
    // He is put to sleep first, so that the flag checked after the shop opens has something to
    // lose. The click on the shop button also proves that the offer is back after a restart.
    ASSERT_TRUE(Click("ButtonLight"));
    ASSERT_TRUE(Click("ButtonGoToShop"));
    json s = State();
    EXPECT_TRUE(s["controller"]["panels"]["shop"]);
    EXPECT_FALSE(s["flags"]["IsSleeping"]) << "the shop hides the bedroom, which wakes him";
    EXPECT_FALSE(s["controller"]["rooms"]["bedRoom"]["adsTab"]);
}

// Asleep he lies low and leans onto his side (his face sinks and moves over), still playing
// "ngu"; awake he stands exactly where he stood, whether he had settled fully or not, whether
// the light or leaving the room woke him, and when he fell asleep in the middle of a twitch.
TEST_F(BedroomTest, AsleepHeSettlesDownAndWakingStandsHimUpExactly) {
    Room(3);
    auto face = [this] {
        json f = Send({{"op", "find"}, {"target", "Face"}});
        return roomstest::Pt{f["world"][0].get<double>(), f["world"][1].get<double>()};
    };
    const roomstest::Pt awake = face();
    struct Case {
        const char* how;
        double asleepFor;
        bool settledFully;
        bool twitchFirst;  // a tap on his belly just before the light goes off
    };
    const Case cases[] = {{"light", 3.0, true, false},
                          {"light", 0.4, false, false},
                          {"leave", 3.0, true, false},
                          {"light", 3.0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.asleepFor) +
                     (c.twitchFirst ? ", twitching" : ""));
        if (c.twitchFirst) {
            const roomstest::Pt belly = Screen(0.2, -1.0);
            Send({{"op", "tap"}, {"x", belly.x}, {"y", belly.y}});
        }
        ASSERT_TRUE(Click("ButtonLight"));
        ASSERT_TRUE(State()["flags"]["IsSleeping"]);
        Wait(c.asleepFor);
        const roomstest::Pt asleep = face();
        EXPECT_EQ(Animation(), "ngu");
        const double drop = awake.y - asleep.y;
        if (c.settledFully) {
            EXPECT_GT(drop, 0.4) << "lying low, not standing";
            EXPECT_GT(asleep.x - awake.x, 0.1) << "leaning onto his side";
            EXPECT_LT(drop, 1.2) << "curled up, not fallen over";
        } else {
            EXPECT_GT(drop, 0.01) << "on his way down";
        }
        if (std::string(c.how) == "light") {
            ASSERT_TRUE(Click("ButtonLight"));
        } else {
            Room(0);
            Room(3);
        }
        ASSERT_FALSE(State()["flags"]["IsSleeping"]);
        roomstest::Pt up = face();
        EXPECT_DOUBLE_EQ(up.x, awake.x);
        EXPECT_DOUBLE_EQ(up.y, awake.y);
        Wait(2);  // nothing of the settle keeps running
        up = face();
        EXPECT_DOUBLE_EQ(up.x, awake.x);
        EXPECT_DOUBLE_EQ(up.y, awake.y);
    }
}
