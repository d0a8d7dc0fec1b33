// The rooms' hint hands played through the driver: each room shows its gesture on the first
// visit, the hand goes once the move is done and stays gone after a cold start, the
// settings' switch brings the hints back, and the hand hides under a panel. The hand never
// takes the touch it shows.
#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

class RoomHintsTest : public roomstest::RoomsTest {
  protected:
    json Hint(int room) { return Rooms()["hints"][room]; }
    bool Shown(int room) { return Hint(room)["shown"].get<bool>(); }
    int SavedKey(const std::string& key) {
        json r = Send({{"op", "pref"}, {"key", key}});
        return r.contains("int") ? r["int"].get<int>() : -1;
    }
    // Where the fingertip of room `room`'s hand is (reference screen, y down).
    Pt Hand(int room) {
        json h = Hint(room)["hand"];
        return {h[0].get<double>(), 1920 - h[1].get<double>()};
    }
    static double Distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }
    // Drags the kitchen's item to Quib's mouth (the item shows a unit above the finger).
    void Feed() {
        json f = Send({{"op", "find"}, {"target", "mouth"}});
        const Pt m = Screen(f["world"]);
        Drag(Centre("ButtonSelectFood"), {m.x, m.y + 192}, 0.3);
    }
};

}  // namespace

TEST_F(RoomHintsTest, EachRoomShowsItsHandOnTheFirstVisitUntilTheMoveIsDone) {
    // The living room opens first: the ball's fling.
    Step(2);
    json h = Hint(0);
    EXPECT_TRUE(h["shown"]);
    EXPECT_EQ(h["step"], 0);
    EXPECT_LT(Distance(Hand(0), Centre("playArea/icon")), 120) << "the hand starts on the ball";
    for (int room : {1, 2, 3}) EXPECT_FALSE(Shown(room)) << "room " << room << " is not open";

    // The bedroom: a press on the light switch; the press itself is not blocked by the hand.
    Room(3);
    Step(2);
    ASSERT_TRUE(Shown(3));
    const Pt light = Centre("ButtonLight");
    EXPECT_LT(Distance(Hand(3), light), 90) << "the hand presses on the switch";
    Send({{"op", "tap"}, {"x", light.x}, {"y", light.y}});
    EXPECT_TRUE(State()["flags"]["IsSleeping"]) << "the tap under the hand reached the switch";
    Step(1);
    EXPECT_FALSE(Shown(3));
    EXPECT_EQ(SavedKey("Hint_Bedroom"), 1);
    ASSERT_TRUE(Click("ButtonLight"));  // the light back on: still no hand
    Step(2);
    EXPECT_FALSE(Shown(3));
}

TEST_F(RoomHintsTest, TheKitchenHandBrowsesToFoodThenCarriesItAUnitAboveTheFinger) {
    Room(1);
    Step(2);
    // The first slot is the shake, had for a video: the hand shows the way on to the food.
    ASSERT_EQ(Rooms()["kitchen"]["current"], "GrimaceShake");
    ASSERT_TRUE(Shown(1));
    EXPECT_LT(Distance(Hand(1), Centre("kitchen/card/ButtonNext")), 90);
    for (int i = 0; i < 5 && Rooms()["kitchen"]["current"] != "Bread"; ++i)
        ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
    ASSERT_EQ(Rooms()["kitchen"]["current"], "Bread");

    // On the bread the hand drags it: it starts on the item and ends a unit under the mouth,
    // the bread's picture carried above the finger on the way.
    const Pt item = Centre("ButtonSelectFood");
    json f = Send({{"op", "find"}, {"target", "mouth"}});
    const Pt mouth = Screen(f["world"]);
    const Pt below{mouth.x, mouth.y + 192};
    bool carried = false, startedOnItem = false;
    double closest = 1e9;
    for (int i = 0; i < 200; ++i) {
        Step(1);
        json h = Hint(1);
        if (!h["shown"].get<bool>()) continue;
        const Pt at = Hand(1);
        startedOnItem = startedOnItem || Distance(at, item) < 120;
        closest = std::min(closest, Distance(at, below));
        carried = carried || h["carry"].get<bool>();
    }
    EXPECT_TRUE(startedOnItem);
    EXPECT_LT(closest, 12) << "the finger stops a unit under the mouth";
    EXPECT_TRUE(carried);

    Feed();
    Step(1);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(SavedKey("Hint_Kitchen"), 1);
    Wait(3);  // the chewing ends
    Step(2);
    EXPECT_FALSE(Shown(1)) << "done once is done";
}

TEST_F(RoomHintsTest, TheBathroomShowsTheSoapThenTheShower) {
    Room(2);
    Step(2);
    json h = Hint(2);
    ASSERT_TRUE(h["shown"]);
    EXPECT_EQ(h["step"], 0);
    const Pt soap = Centre("iconSoap");
    EXPECT_LT(Distance(Hand(2), soap), 120);

    // Soap rubbed on him: the shower's turn.
    const Pt body = Screen(0, 0);
    Down(soap);
    Move({body.x - 60, body.y});
    EXPECT_FALSE(Shown(2)) << "no hand while the finger is down";
    Move({body.x + 60, body.y - 40});
    Up({body.x + 60, body.y - 40});
    Step(2);
    h = Hint(2);
    EXPECT_EQ(h["step"], 1);
    EXPECT_TRUE(h["shown"]);
    EXPECT_LT(Distance(Hand(2), Centre("iconBath")), 130);
    EXPECT_EQ(SavedKey("Hint_Bathroom"), 1);

    const Pt shower = Centre("iconBath");
    Down(shower);
    Move(body);
    Up(body);
    Step(2);
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(SavedKey("Hint_Bathroom"), 3);
}

TEST_F(RoomHintsTest, DoneHintsStayGoneAfterARestartAndTheSettingsSwitchBringsThemBack) {
    Room(3);
    ASSERT_TRUE(Click("ButtonLight"));
    ASSERT_TRUE(Click("ButtonLight"));
    ASSERT_EQ(SavedKey("Hint_Bedroom"), 1);
    Restart();
    Room(3);
    Step(2);
    EXPECT_FALSE(Shown(3)) << "the bedroom's hint does not come back";
    Room(1);
    Step(2);
    EXPECT_TRUE(Shown(1)) << "the kitchen's is still to show";

    // Under the settings panel no hand shows; the switch turns every hint off, then on.
    ASSERT_TRUE(Click("ButtonSettings"));
    Wait(0.3);
    EXPECT_FALSE(Shown(1)) << "the panel covers the room";
    ASSERT_TRUE(Click("ButtonHints"));
    for (const char* key : {"Hint_Living", "Hint_Kitchen", "Hint_Bedroom"})
        EXPECT_NE(SavedKey(key), 0) << key << ": all done";
    EXPECT_EQ(SavedKey("Hint_Bathroom"), 3);
    ASSERT_TRUE(Click("ButtonHints"));
    for (const char* key : {"Hint_Living", "Hint_Kitchen", "Hint_Bathroom", "Hint_Bedroom"})
        EXPECT_EQ(SavedKey(key), 0) << key << ": shown again";
    ASSERT_TRUE(Click("settingsPanel/popup/ButtonClose"));
    Wait(0.3);
    Room(3);
    Step(2);
    EXPECT_TRUE(Shown(3)) << "the bedroom's hint is back";
}

TEST_F(RoomHintsTest, TheLivingRoomHintWaitsForTheBelugaAndHidesWhileTheBallFlies) {
    Step(2);
    ASSERT_TRUE(Shown(0));
    const Pt from = Centre("playArea/icon");
    Down(from);
    for (int i = 1; i <= 6; ++i) Move({from.x - 40.0 * i, from.y - 50.0 * i});
    Up({from.x - 240, from.y - 300});
    ASSERT_TRUE(IsAction()) << "the ball flies";
    Step(2);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(SavedKey("Hint_Living"), 1);
    StepUntil(900, [](const json& s) { return !s["flags"]["IsAction"].get<bool>(); });

    // The beluga is locked (its video badge): no hand until it is unlocked.
    ASSERT_TRUE(Click("livingRoom/toys/ButtonNext"));
    Step(2);
    EXPECT_EQ(Hint(0)["step"], -1);
    ASSERT_TRUE(Click("livingRoom/toys/slot/icon"));  // the video grants it at once here
    Step(2);
    json h = Hint(0);
    EXPECT_EQ(h["step"], 1);
    EXPECT_TRUE(h["shown"]);
}
