// The bathroom played through the driver: the soap lathers the spot places it passes (+5 each)
// with a marker bubble and lays a foam trail on Quib; the shower rinses once per soaping (+10
// a lathered place, and a coin while spots are listed); the trail keeps ten bubbles.
#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

constexpr double kDirtyReduce = 0.1;  // the cleanliness need's points a minute

class BathroomTest : public roomstest::RoomsTest {
  protected:
    json Bath() { return Rooms()["bathRoom"]; }
    // Spot place n (1..10) on the screen.
    Pt Place(int n) { return Screen(Rooms()["spots"][n - 1]); }
    // Picks the soap up, rubs it over `points` (one frame each) and puts it down.
    void Soap(const std::vector<Pt>& points) {
        Down(Centre("iconSoap"));
        for (const Pt& p : points) Move(p);
        Up(points.back());
    }
    // Picks the shower up, showers Quib at `at` and puts it down.
    void Shower(Pt at) {
        Down(Centre("iconBath"));
        Move(at);
        Up(at);
    }
};

}  // namespace

TEST_F(BathroomTest, EachLatheredPlaceGivesFiveAndItsRinseTenWithACoinWhileSpotsAreListed) {
    struct Case {
        double cleanliness;
        int listed;  // spot places listed for that cleanliness
        int drawn;   // spots drawn
        bool coin;
    };
    const Case cases[] = {{40, 6, 6, true}, {72.1, 3, 0, true}, {100, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleanliness);
        RestartWithNeed("Dirty", c.cleanliness, kDirtyReduce);
        ASSERT_NEAR(Need("Dirty"), c.cleanliness, 0.05);
        Room(2);
        json r = Rooms();
        EXPECT_EQ(Controller()["_dirtyIds"].size(), static_cast<size_t>(c.listed));
        EXPECT_EQ(r["spotsShown"].size(), static_cast<size_t>(c.drawn));
        const int coins = State()["coins"];

        Soap({Place(2), Place(5)});
        json b = Bath();
        EXPECT_EQ(b["_ids"], json({2, 5})) << "both places lathered, drawn or not";
        EXPECT_EQ(b["followsShown"], 2) << "a marker bubble on each";
        EXPECT_TRUE(b["_isSoap"]);
        EXPECT_NEAR(Need("Dirty"), std::min(100.0, c.cleanliness + 10), 0.05);

        // Leaving the room keeps what was lathered; coming back needs the soap again (here just
        // picked up and put down), and then the rinse counts the earlier places too.
        Room(0);
        EXPECT_EQ(Bath()["followsShown"], 0) << "the bubbles go with the room";
        Room(2);
        EXPECT_FALSE(Bath()["_isSoap"]);
        Shower(Place(5));
        EXPECT_EQ(Bath()["rinses"], 0) << "no soap since the room was shown";
        Soap({Centre("iconSoap")});
        Shower(Place(5));
        b = Bath();
        EXPECT_EQ(b["rinses"], 1);
        EXPECT_FALSE(b["_isSoap"]);
        EXPECT_NEAR(Need("Dirty"), std::min(100.0, c.cleanliness + 30), 0.05);
        Wait(1.5);
        b = Bath();
        EXPECT_EQ(b["_ids"], json::array()) << "cleared when the bubbles have faded";
        EXPECT_EQ(State()["coins"], coins + (c.coin ? 1 : 0));
        // A second shower without soap in between rinses nothing.
        Shower(Place(5));
        EXPECT_EQ(Bath()["rinses"], 1);
    }
}

TEST_F(BathroomTest, VeryDirtyQuibGetsTheSecondLayerLatheredWhichTheRinseLeavesListed) {
    Room(2);  // a fresh install: cleanliness 0
    const json listed = Controller()["_dirtyIds"];
    EXPECT_EQ(listed.size(), 10u);
    EXPECT_EQ(Rooms()["spotsShown"].size(), 20u) << "all ten places and the listed heavy spots";
    Soap({Place(3)});
    EXPECT_EQ(Bath()["_ids"], json({13})) << "below 0.3 the heavy spot is lathered";
    Shower(Place(3));
    EXPECT_EQ(Controller()["_dirtyIds"], listed) << "numbers 11..20 are never listed";
    EXPECT_NEAR(Need("Dirty"), 15, 0.01);
}

TEST_F(BathroomTest, TheFoamTrailLaysABubbleEachWorldUnitOnQuibAndTheEleventhReusesTheOldest) {
    RestartWithNeed("Dirty", 100, kDirtyReduce);
    Room(2);
    // Two points on Quib's body 1.2 world units apart, both a world unit from the centre.
    const Pt a = Screen(-0.6, -1.0), b = Screen(0.6, -1.0);
    Down(Centre("iconSoap"));
    json seen;
    for (int i = 0; i < 10; ++i) {
        Move(i % 2 ? b : a);
        EXPECT_EQ(Bath()["poolsShown"], i + 1);
    }
    seen = Bath()["poolIds"];
    ASSERT_EQ(seen.size(), 10u);
    // Off Quib: no bubble; back on him less than a unit from the last bubble: none either.
    Move({100, 700});
    Move({b.x - 96, b.y});
    EXPECT_EQ(Bath()["pools"], 10);
    EXPECT_EQ(Bath()["lastTrailId"], seen[9]);
    // The eleventh takes the oldest from the front of the pool to its end.
    Move(a);
    json bath = Bath();
    EXPECT_EQ(bath["pools"], 10);
    EXPECT_EQ(bath["lastTrailId"], seen[0]);
    json rotated = json::array();
    for (int i = 1; i < 10; ++i) rotated.push_back(seen[i]);
    rotated.push_back(seen[0]);
    EXPECT_EQ(bath["poolIds"], rotated);
    Up(a);
    EXPECT_EQ(Bath()["_state"], "None");
    EXPECT_EQ(Bath()["soapAt"], json({164, 444})) << "the soap back on its pad";
}

TEST_F(BathroomTest, TheShowerRunsItsWaterAndItsLoopingSoundOnlyWhileHeld) {
    Room(2);
    Down(Centre("iconBath"));
    Move({540, 900});
    json b = Bath();
    EXPECT_EQ(b["_state"], "Bath");
    EXPECT_TRUE(b["particle"]);
    EXPECT_TRUE(b["cacheChannel"]["busy"]) << "the water runs on the cache channel";
    EXPECT_TRUE(b["cacheChannel"]["loop"]);
    const std::string water = b["cacheChannel"]["clip"];
    EXPECT_FALSE(water.empty());
    EXPECT_EQ(b["rinses"], 0) << "no soap yet: the shower only wets him";
    Up({540, 900});
    b = Bath();
    EXPECT_FALSE(b["particle"]);
    Wait(0.7);  // the channel fades out over half a second
    EXPECT_FALSE(Bath()["cacheChannel"]["busy"]) << "put down, the water stops";
    EXPECT_EQ(b["showerAt"], json({-164, 450}));
}
