// Quib's reactions played through the driver: each food reads its own way (the face, the
// crumbs, the chilli's fire) with its real gain rising from the bar, the reactions end on
// their own without lengthening the action, the snores while he sleeps, the night's fade
// back, and the full refill filling the bars one after the other.
#include <cmath>

#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

class PetReactionsTest : public roomstest::RoomsTest {
  protected:
    json Reactions() { return Rooms()["reactions"]; }
    std::string Current() { return Rooms()["kitchen"]["current"]; }
    void ShowItem(const std::string& name) {
        for (int i = 0; i < 20 && Current() != name; ++i)
            ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
        ASSERT_EQ(Current(), name);
    }
    void Feed() {
        json f = Send({{"op", "find"}, {"target", "mouth"}});
        const Pt m = Screen(f["world"]);
        Drag(Centre("ButtonSelectFood"), {m.x, m.y + 192}, 0.3);
    }
    // Waits until Quib's action is over; the frames it took.
    int WaitForIdle() {
        return StepUntil(900, [](const json& s) { return !s["flags"]["IsAction"].get<bool>(); });
    }
};

}  // namespace

TEST_F(PetReactionsTest, EachFoodReadsItsOwnWayWithItsRealGainOnTheBar) {
    struct Case {
        const char* kind;
        const char* face;
        bool crumbs;
        bool fire;
    };
    const Case cases[] = {{"Bread", "yum", true, false},
                          {"Fish", "yum", true, false},
                          {"Chilli", "spicy", false, true},
                          {"SpoiledMilk", "yuck", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Pref(std::string("Food_") + c.kind, 1);
        Room(1);
        ShowItem(c.kind);
        const double before = Need("Satiety");
        const int gains = Reactions()["gains"];
        Feed();
        const double gain = Need("Satiety") - before;
        json r = Reactions();
        EXPECT_EQ(r["face"], c.face);
        EXPECT_EQ(r["crumbs"], c.crumbs);
        EXPECT_EQ(r["fire"], c.fire);
        if (gain >= 0.5) {
            EXPECT_EQ(r["gains"], gains + 1);
            EXPECT_EQ(r["lastGain"], "+" + std::to_string(std::lround(gain)) + "%");
        } else {
            EXPECT_EQ(r["gains"], gains) << "no gain, no text";
        }
        WaitForIdle();
        Wait(3.5);
        r = Reactions();
        EXPECT_EQ(r["face"], "") << "the face goes on its own";
        EXPECT_FALSE(r["fire"]);
        Room(0);
    }
}

TEST_F(PetReactionsTest, TheReactionsDoNotLengthenTheChilliOrTheChewing) {
    // The chilli's fit: 3 s then its second sound, then idle; the fire and face do not hold it.
    Pref("Food_Chilli", 1);
    Pref("Food_Bread", 3);
    Room(1);
    ShowItem("Chilli");
    Feed();
    ASSERT_TRUE(IsAction());
    const int chilli = WaitForIdle();
    EXPECT_GT(chilli, 170) << "the routine's own three seconds";
    EXPECT_EQ(Reactions()["face"], "spicy") << "the fit still shows as the routine ends";
    ShowItem("Bread");
    Feed();
    const int bread = WaitForIdle();
    EXPECT_GT(bread, 0);
    EXPECT_LT(bread, 200) << "the chewing ends with its animation, crumbs or not";
}

TEST_F(PetReactionsTest, AsleepHeSnoresAndTheNightFadesBackWhenTheLightComesOn) {
    Room(3);
    ASSERT_TRUE(Click("ButtonLight"));
    Wait(4);
    const int snores = Reactions()["snores"];
    EXPECT_GE(snores, 3);
    EXPECT_LE(snores, 4) << "a slow one, about every 1.2 s";
    ASSERT_TRUE(Click("ButtonLight"));
    json dawn = Send({{"op", "find"}, {"target", "bedRoom/dawn"}});
    EXPECT_TRUE(dawn["active"]) << "the dark goes away as a fade";
    Wait(1);
    EXPECT_FALSE(Send({{"op", "find"}, {"target", "bedRoom/dawn"}})["active"]);
    const int after = Reactions()["snores"];
    Wait(3);
    EXPECT_EQ(Reactions()["snores"], after) << "awake: no more snores";
}

TEST_F(PetReactionsTest, TheFullRefillFillsTheBarsOneAfterTheOther) {
    RestartWithNeed("Feeling", 40, 0.2);
    ASSERT_TRUE(Click("ButtonEnergy"));
    json s = State();
    for (const char* n : {"Feeling", "Satiety", "Dirty", "Alertness"})
        EXPECT_EQ(s["needs"][n]["current"], 100) << n << ": the values at once, as before";
    EXPECT_EQ(Reactions()["refillStep"], 0);
    // The first bar fills while the others wait at their old level.
    Wait(0.2);
    json bars = Controller()["bars"];
    EXPECT_GT(bars[0].get<double>(), 0.45);
    EXPECT_LT(bars[3].get<double>(), 0.9) << "alertness waits its turn";
    Wait(2.5);
    bars = Controller()["bars"];
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(bars[i].get<double>(), 1, 0.01) << i;
    EXPECT_EQ(Reactions()["refillStep"], -1);
}

TEST_F(PetReactionsTest, AStrokeOnHisBodyPurrsWithHeartsAndATapTwitchesHim) {
    Wait(1);
    const double feeling = Need("Feeling");
    // Along his belly, back and forth: more than a stroke's length.
    const Pt left = Screen(-0.7, -0.9), right = Screen(0.7, -0.9);
    Down(left);
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 1; i <= 10; ++i) {
            const double k = pass % 2 == 0 ? i / 10.0 : 1 - i / 10.0;
            Move({left.x + (right.x - left.x) * k, left.y});
        }
    json r = Reactions();
    EXPECT_TRUE(r["stroking"]);
    EXPECT_TRUE(r["purring"]);
    EXPECT_GE(r["hearts"].get<int>(), 2) << "a heart or two along the way";
    EXPECT_EQ(Animation(), "ngu") << "he closes his eyes and leans into it";
    EXPECT_FALSE(IsAction()) << "a stroke is no action";
    Up(left);
    r = Reactions();
    EXPECT_FALSE(r["stroking"]);
    EXPECT_FALSE(r["purring"]);
    Wait(0.6);
    EXPECT_EQ(Animation(), "idle");
    EXPECT_NEAR(Need("Feeling"), feeling, 0.21) << "the stroke changes no need (one decay step at most)";
    EXPECT_EQ(Anger(), 0);

    // A tap on the belly twitches him; a tap on the face is still the slap.
    const Pt belly = Screen(0.2, -1.0);
    Send({{"op", "tap"}, {"x", belly.x}, {"y", belly.y}});
    EXPECT_EQ(Reactions()["twitches"], 1);
    EXPECT_EQ(Anger(), 0);
    Slap(1);
    EXPECT_EQ(Reactions()["twitches"], 1);
    EXPECT_EQ(Anger(), 15);
}
