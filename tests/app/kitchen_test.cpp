// The kitchen played through the driver: the carousel's listing rules and its empty slot, the
// drag to Quib's mouth, the stock, the pill swap, the angry refusal, the chilli that kills
// an angry Quib, and the poison with its antidote.
#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

// Adds the kitchen's gestures and lookups to the shared fixture. Each helper goes to the running
// game through the driver, so the order of calls in a test is also the order of events in the
// game.
class KitchenTest : public roomstest::RoomsTest {
  protected:
    // A snapshot taken with a new state command. A json kept in a variable does not follow the
    // game, so the tests fetch it again after each press they want to check.
    json Kitchen() { return Rooms()["kitchen"]; }
    std::string Current() { return Kitchen()["current"]; }
    // Where the finger lets go for the item (shown a world unit above it) to land on the mouth.
    Pt OverMouth() {
        // Screen y grows downwards at 192 pixels a world unit, so the finger has to be 192 lower
        // than the mouth. A mouth at world (0, 0.5) is at screen y 864, and the finger lets go at
        // 1056.
        json f = Send({{"op", "find"}, {"target", "mouth"}});
        Pt m = Screen(f["world"]);
        return {m.x, m.y + 192};
    }
    // Drags the current item to Quib's mouth and lets go.
    void Feed() { Drag(Centre("ButtonSelectFood"), OverMouth(), 0.3); }
    // Drags the current item to the room's corner and lets go.
    void DropAway() { Drag(Centre("ButtonSelectFood"), {150, 1000}, 0.3); }
    // Shows the item named `name` (pressing next at most 20 times).
    void ShowItem(const std::string& name) {
        // The name is checked before each press, so an item already in front costs no click.
        for (int i = 0; i < 20 && Current() != name; ++i)
            ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
        // Reached with another item in front when 20 presses did not find it. A failed ASSERT here
        // returns only from this helper; the calling test runs on, already marked as failed.
        ASSERT_EQ(Current(), name);
    }
    // A kind missing from the state reads as null and get<int> throws, so a misspelt name fails
    // the test instead of passing for a stock of 0.
    int Stock(const std::string& kind) { return State()["food"][kind].get<int>(); }
};

}  // namespace

// Walks one full turn forward, then steps back over the seam between the first and last items. The
// list is compared whole, so its order counts as well as its members.
TEST_F(KitchenTest,
       AFreshCarouselOffersTheShakeTheFatPillsBreadAndLizardAndWrapsWithoutTheEmptySlot) {
    Room(1);
    json k = Kitchen();
    EXPECT_EQ(k["_existFoods"], json({"GrimaceShake", "FatPills", "Bread", "Lizard"}));
    EXPECT_TRUE(k["_existFood"]);
    struct Slot {
        const char* name;
        const char* label;
        // The count as the card writes it. It is empty where none is owned, and there the video
        // badge stands in its place.
        const char* stock;
        bool badge;
    };
    // The fifth row repeats the first: the fourth press, made on Lizard, has to come round to the
    // shake with no empty slot between them.
    const Slot cycle[] = {{"GrimaceShake", "Grimace shake", "", true},
                          {"FatPills", "Fat pills", "", true},
                          {"Bread", "Bread", "3", false},
                          {"Lizard", "Lizard", "1", false},
                          {"GrimaceShake", "Grimace shake", "", true}};
    for (const Slot& s : cycle) {
        k = Kitchen();
        EXPECT_EQ(k["current"], s.name);
        EXPECT_EQ(k["nameText"], s.label) << s.name;
        EXPECT_EQ(k["valueText"], s.stock) << s.name;
        EXPECT_EQ(k["ads"], s.badge) << s.name;
        EXPECT_FALSE(k["fog"]) << s.name;
        EXPECT_EQ(k["icon"]["size"], json({256, 256}));
        // Pressed after the last row too, so the loop ends one item past the shake, on the fat
        // pills. The first press back below therefore lands on the shake and the second crosses to
        // Lizard.
        ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
    }
    // Back from the first slot wraps to the last.
    ASSERT_TRUE(Click("kitchen/card/ButtonPrevious"));
    ASSERT_EQ(Current(), "GrimaceShake");
    ASSERT_TRUE(Click("kitchen/card/ButtonPrevious"));
    EXPECT_EQ(Current(), "Lizard");
}

TEST_F(KitchenTest, WithNoFoodInStockTheEmptySlotJoinsTheCycleAndOpensTheShop) {
    // Both stocks are emptied before the kitchen is entered, so the first list read already goes
    // without them.
    Pref("Food_Bread", 0);
    Pref("Food_Lizard", 0);
    Room(1);
    json k = Kitchen();
    EXPECT_EQ(k["_existFoods"], json({"GrimaceShake", "FatPills"}));
    // False although two items are still listed: the shake and the fat pills stay on offer with
    // none owned, and do not count as food in stock here.
    EXPECT_FALSE(k["_existFood"]);
    // Back from the first slot stays on the empty one.
    ASSERT_TRUE(Click("kitchen/card/ButtonPrevious"));
    k = Kitchen();
    // The empty slot has no place in _existFoods; index -1 stands for it. Three presses of next
    // then close the loop: shake, fat pills, -1 again.
    EXPECT_EQ(k["_item"], -1);
    EXPECT_EQ(k["nameText"], "None");
    EXPECT_EQ(k["valueText"], "");
    EXPECT_EQ(k["icon"]["sprite"], "art/props/plus.png");
    EXPECT_EQ(k["icon"]["size"], json({92, 96}));
    EXPECT_FALSE(k["ads"]);
    ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
    EXPECT_EQ(Current(), "GrimaceShake");
    ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
    ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
    EXPECT_EQ(Kitchen()["_item"], -1) << "next from the fat pills reaches the empty slot";
    // The same button acts by what is in front: the empty slot opens the shop, an item not owned
    // asks for a video, and an owned one is picked up by a drag.
    ASSERT_TRUE(Click("ButtonSelectFood"));
    EXPECT_TRUE(Controller()["panels"]["shop"]) << "the empty slot leads to the shop";
}

TEST_F(KitchenTest, LettingGoAwayUsesNothingAndTheLastBreadLeavesTheCarousel) {
    // A single loaf, so one meal is enough to take Bread off the list.
    Pref("Food_Bread", 1);
    Room(1);
    ShowItem("Bread");
    DropAway();
    EXPECT_EQ(Stock("Bread"), 1) << "let go away from Quib: nothing is used";
    EXPECT_EQ(Need("Satiety"), 0);
    EXPECT_FALSE(Kitchen()["dragging"]);
    EXPECT_TRUE(Kitchen()["icon"]["shown"]);

    // Held over the mouth Quib leans in; let go there he eats it.
    const Pt from = Centre("ButtonSelectFood"), to = OverMouth();
    // The drag is made by hand instead of with Feed, because the state has to be read while the
    // item is held. Both points were measured before the press, since the slot's icon is hidden
    // during the drag.
    Down(from);
    EXPECT_TRUE(Kitchen()["dragging"]);
    EXPECT_FALSE(Kitchen()["icon"]["shown"]);
    Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    Move(to);
    EXPECT_EQ(Animation(), "idle-dua-thuc-an");
    Up(to);
    // Read with no wait after the release: the points, the stock and the new list are in place
    // while the chewing has only begun. Satiety was 0 above, so 0 + 15 gives 15.
    json s = State();
    EXPECT_EQ(s["needs"]["Satiety"]["current"], 15) << "bread's catalogue points";
    EXPECT_EQ(s["food"]["Bread"], 0);
    EXPECT_TRUE(s["flags"]["IsAction"]);
    EXPECT_EQ(s["controller"]["animation"], "nhai-thuc-an");
    json k = s["controller"]["rooms"]["kitchen"];
    // Bread goes at stock 0, while the shake and the fat pills stay at 0 because a video can
    // supply them.
    EXPECT_EQ(k["_existFoods"], json({"GrimaceShake", "FatPills", "Lizard"}));
    EXPECT_EQ(k["current"], "GrimaceShake") << "the carousel starts over";
    Wait(2.5);
    EXPECT_FALSE(IsAction());
    EXPECT_EQ(Animation(), "idle");
}

TEST_F(KitchenTest, EachKindChangesItsOwnNeed) {
    struct Case {
        const char* kind;
        const char* need;
        // Where the need stands after the meal, not what the meal adds. The cases share one game,
        // so earlier meals still count.
        double expected;
    };
    // The order matters: MaxEnergy fills all four needs, so it comes last. Before Fish it would
    // leave Satiety at 100 and hide the 55.
    const Case cases[] = {{"Fish", "Satiety", 55},
                          {"SleepingPills", "Alertness", 100},
                          {"MaxEnergy", "Feeling", 100}};
    for (const Case& c : cases) {
        Pref(std::string("Food_") + c.kind, 1);
        Room(1);
        ShowItem(c.kind);
        Feed();
        EXPECT_EQ(Need(c.need), c.expected) << c.kind;
        EXPECT_EQ(Animation(), "nhai-thuc-an") << c.kind;
        // Lets the chewing end before the room is left, so the next case starts with Quib free.
        Wait(2.6);
        Room(0);
    }
    // The energy drink filled all four.
    json s = State();
    for (const char* n : {"Feeling", "Satiety", "Dirty", "Alertness"})
        EXPECT_EQ(s["needs"][n]["current"], 100) << n;
}

TEST_F(KitchenTest, TheFatPillsTurnIntoSlimmingPillsInTheSameSlotAndBack) {
    Room(1);
    ShowItem("FatPills");
    // Not owned: the video (granted at once by the free-reward switch) gives one.
    ASSERT_TRUE(Click("ButtonSelectFood"));
    json k = Kitchen();
    EXPECT_EQ(Stock("FatPills"), 1);
    EXPECT_EQ(k["valueText"], "1");
    EXPECT_FALSE(k["ads"]);
    EXPECT_FALSE(k["dragging"]) << "the tap asked for the pill; it did not pick it up";

    Feed();
    // IsFat and the pill on offer change on swallowing, but the look waits for the end of the
    // animation. The popup is checked 2.6 s after the release, and the new look 0.5 s later.
    json s = State();
    EXPECT_TRUE(s["IsFat"]);
    EXPECT_EQ(s["food"]["FatPills"], 0);
    EXPECT_EQ(s["controller"]["animation"], "uong-thuoc-beo");
    k = s["controller"]["rooms"]["kitchen"];
    EXPECT_EQ(k["current"], "SlimmingPills") << "the same slot, the other pill";
    EXPECT_EQ(k["_item"], 1);
    EXPECT_TRUE(k["ads"]) << "none owned: the badge";
    EXPECT_EQ(s["controller"]["rooms"]["look"], "normal") << "the body changes at the end";
    Wait(2.6);
    json r = Rooms();
    EXPECT_TRUE(r["changePopup"]);
    EXPECT_EQ(r["changeTitle"], "Quib got chubby!");
    Wait(0.5);
    EXPECT_EQ(Rooms()["look"], "fat");
    EXPECT_FALSE(IsAction());
    ASSERT_TRUE(Click("ButtonChangedContinue"));
    EXPECT_FALSE(Rooms()["changePopup"]);

    ASSERT_TRUE(Click("ButtonSelectFood"));  // the slimming pill for a video
    Feed();
    s = State();
    EXPECT_FALSE(s["IsFat"]);
    k = s["controller"]["rooms"]["kitchen"];
    // Unlike the change to slimming pills, which kept index 1, the change back returns to the
    // first item.
    EXPECT_EQ(k["_item"], 0) << "the carousel starts over";
    EXPECT_EQ(k["_existFoods"], json({"GrimaceShake", "FatPills", "Bread", "Lizard"}));
    Wait(3.1);
    EXPECT_EQ(Rooms()["changeTitle"], "Quib is slim again!");
    EXPECT_EQ(Rooms()["look"], "normal");
}

TEST_F(KitchenTest, AnAngryQuibRefusesEverythingButChilli) {
    Pref("Food_Chilli", 1);
    // Four slaps at 15 each make the 60 asserted next.
    Slap(4);
    ASSERT_EQ(Anger(), 60);
    Room(1);
    EXPECT_EQ(Kitchen()["_existFoods"],
              json({"GrimaceShake", "Chilli", "FatPills", "Bread", "Lizard"}))
        << "chilli comes second";
    ShowItem("Bread");
    // A press alone brings the refusal, so it is checked before the finger lifts and no drag has
    // begun.
    Down(Centre("ButtonSelectFood"));
    json c = Controller();
    EXPECT_EQ(c["animation"], "idle-gian-doi") << "the refusal";
    EXPECT_TRUE(c["angry"]["pulsing"]);
    EXPECT_FALSE(c["rooms"]["kitchen"]["dragging"]);
    Up(Centre("ButtonSelectFood"));
    Wait(2.1);
    // Anger may ease during the waits, so 60 is no longer certain. The starting value is read
    // again just before the meal; from 58, for example, the chilli would give 78.
    ASSERT_GE(Anger(), 50);
    ShowItem("Chilli");
    const double anger = Anger();
    Feed();
    json s = State();
    EXPECT_EQ(s["anger"]["current"].get<double>(), anger + 20);
    EXPECT_EQ(s["needs"]["Satiety"]["current"], 20);
    EXPECT_EQ(s["controller"]["animation"], "an-ot");
    EXPECT_EQ(s["food"]["Chilli"], 0);
}

TEST_F(KitchenTest, ChilliAtEightyBringsTheAngerToAHundredAndQuibDiesAfterEatingIt) {
    Pref("Food_Chilli", 1);
    Slap(6);
    const double anger = Anger();
    ASSERT_EQ(anger, 90);
    // Read before the meal, as the 10 coins are counted over the whole death.
    const int coins = State()["coins"];
    Room(1);
    ShowItem("Chilli");
    Feed();
    json s = State();
    // Six slaps make 90 and chilli adds 20; the sum would be 110, but anger stops at 100.
    EXPECT_EQ(s["anger"]["current"], 100);
    EXPECT_TRUE(s["IsAngryDead"]) << "the wait starts as the anger reaches 100";
    EXPECT_EQ(s["controller"]["animation"], "an-ot");
    Wait(5.5);
    EXPECT_EQ(Animation(), "idle-no") << "he eats it first, then the death by anger";
    Wait(2.8);
    s = State();
    EXPECT_TRUE(s["controller"]["panels"]["revivalTimePopUp"]);
    EXPECT_FALSE(s["flags"]["IsAction"]);
    EXPECT_EQ(s["coins"], coins + 10);
}

TEST_F(KitchenTest, ThePoisonKillsQuibAndTheAntidoteBringsHimBack) {
    // Both are in stock from the start, so the antidote's absence from the first list comes from
    // Quib being alive, not from an empty stock.
    Pref("Food_Toxic", 1);
    Pref("Food_Paracetamol", 1);
    Room(1);
    EXPECT_EQ(Kitchen()["_existFoods"],
              json({"GrimaceShake", "FatPills", "Bread", "Lizard", "Toxic"}))
        << "the antidote only for a dead Quib";
    ShowItem("Toxic");
    Feed();
    json s = State();
    EXPECT_TRUE(s["IsDead"]);
    EXPECT_EQ(s["controller"]["animation"], "uong-thuoc-doc");
    EXPECT_EQ(s["controller"]["rooms"]["kitchen"]["_existFoods"],
              json({"GrimaceShake", "FatPills", "Bread", "Lizard", "Paracetamol"}));
    EXPECT_EQ(s["controller"]["rooms"]["look"], "normal");
    // IsDead is already true, yet the body still looks normal. At 3.2 s the scene is still
    // running; by 4.0 s the popup is up, the look is dead and Quib is free.
    Wait(3.2);
    EXPECT_TRUE(IsAction()) << "until the flash is over";
    Wait(0.8);
    json r = Rooms();
    EXPECT_TRUE(r["revivalPopup"]);
    EXPECT_EQ(r["revivalTitle"], "Quib drank the poison!");
    EXPECT_EQ(r["revivalPicture"], "art/items/Skull.png");
    EXPECT_EQ(r["look"], "dead");
    EXPECT_FALSE(IsAction());
    const json spotsDead = r["spotsShown"];
    EXPECT_EQ(spotsDead.size(), 20u) << "cleanliness 0: every spot of both layers is drawn again";
    // Closing the popup does not revive him: Paracetamol, listed only for a dead Quib, is still
    // there to be fed.
    ASSERT_TRUE(Click("Revival"));
    EXPECT_FALSE(Rooms()["revivalPopup"]);

    ShowItem("Paracetamol");
    Feed();
    s = State();
    EXPECT_FALSE(s["IsDead"]);
    EXPECT_EQ(s["controller"]["animation"], "uong-thuoc-giai-doc");
    // The waits add up from the release: the glow is checked at 1.0 s, the grunt and sparkle at
    // 2.2 s, the popup and normal look at 3.6 s. IsDead was cleared at the start of it.
    Wait(1.0);
    EXPECT_TRUE(Rooms()["fx1"]) << "the antidote's glow while it works";
    Wait(1.2);
    r = Rooms();
    EXPECT_TRUE(r["grunted"]);
    EXPECT_TRUE(r["fx2"]) << "the sparkle when he springs back";
    Wait(1.4);
    r = Rooms();
    EXPECT_TRUE(r["revivalPopup"]);
    EXPECT_EQ(r["revivalTitle"], "Quib is back!");
    EXPECT_EQ(r["revivalPicture"], "art/items/Heart.png");
    EXPECT_EQ(r["look"], "normal");
    EXPECT_FALSE(r["fx1"]);
    EXPECT_EQ(r["spotsShown"].size(), 20u) << "the spots redrawn after the cleanliness";
}

namespace {

// The kitchen with the ad network's screens on.
class KitchenAdsTest : public KitchenTest {
  protected:
    void SetUp() override {
        // Has to be set before Launch, which picks the ad mode when it starts the process. The
        // base SetUp is not called, as it would launch a game of its own.
        realAds = true;
        Launch();
    }
    // Gives an empty string when no ad screen is up, which the helpers below use as their test for
    // that.
    std::string Showing() {
        json s = State()["ads"]["showing"];
        return s.is_string() ? s.get<std::string>() : "";
    }
    // Waits (up to 8 s, the video may still be loading) for the ad screen `kind`.
    bool WaitFor(const std::string& kind) {
        for (int i = 0; i < 32 && Showing() != kind; ++i) Wait(0.25);
        return Showing() == kind;
    }
    // Closes whatever ad screen shows.
    void CloseAd() {
        // With no ad up this only waits half a second, so it can be called where an ad may or may
        // not have come.
        if (!Showing().empty()) {
            ASSERT_TRUE(Send({{"op", "ad"}, {"action", "close"}})["ok"]);
        }
        Wait(0.5);
    }
};

}  // namespace

TEST_F(KitchenAdsTest, ARewardedItemComesOnlyWithAWatchedVideo) {
    ASSERT_TRUE(Send({{"op", "services"}, {"rewarded", "fill"}})["ok"]);
    // Clicked directly because Room() checks the room type straight after the click, and an
    // interstitial may come in between here.
    ASSERT_TRUE(Click("SwitchRoom(1)"));
    Wait(0.5);
    CloseAd();  // the paced interstitial of a room change, if one came
    ASSERT_EQ(Current(), "GrimaceShake");
    ASSERT_TRUE(Click("ButtonSelectFood"));
    ASSERT_TRUE(WaitFor("rewarded"));
    CloseAd();  // closed before the reward
    EXPECT_EQ(Stock("GrimaceShake"), 0);
    EXPECT_TRUE(Kitchen()["ads"]) << "still for a video";

    // The network loads the next video, then it is asked for again and watched.
    for (int i = 0; i < 120 && !State()["ads"]["rewardedReady"].get<bool>(); ++i) Wait(0.25);
    ASSERT_TRUE(Click("ButtonSelectFood"));
    ASSERT_TRUE(WaitFor("rewarded"));
    // The reward is given while the video still shows, then the screen is closed; the first time
    // it was closed without one and the stock stayed at 0.
    ASSERT_TRUE(Send({{"op", "ad"}, {"action", "reward"}})["ok"]);
    CloseAd();
    Wait(0.5);
    EXPECT_EQ(Stock("GrimaceShake"), 1);
    json k = Kitchen();
    EXPECT_FALSE(k["ads"]);
    EXPECT_EQ(k["valueText"], "1");
    // The two events of the grant, the second with the version.
    json events = Send({{"op", "events"}});
    std::vector<std::string> names;
    for (const auto& e : events["events"]) names.push_back(e["name"]);
    auto has = [&](const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    EXPECT_TRUE(has("AD_REWARD_FAT_POTION"));
    // The version inside the name is left open: the event only has to start with AD_REWARD_VER and
    // contain _GRIMACESHAKE.
    bool versioned = false;
    for (const auto& n : names)
        versioned |=
            n.rfind("AD_REWARD_VER", 0) == 0 && n.find("_GRIMACESHAKE") != std::string::npos;
    EXPECT_TRUE(versioned);
}
