// The rooms' analytics events played through the driver: what Quib eats, the talk-back
// switch (named after the state it had), the beluga's unlock, the light and the pill had
// for a video; and the switch flipped during a reaction, which sends nothing.
#include <algorithm>

#include "rooms_driver.h"

using nlohmann::json;
using roomstest::Pt;

namespace {

class RoomsEventsTest : public roomstest::RoomsTest {
  protected:
    // The events' names since the last call.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        const json answer = Send({{"op", "events"}});  // kept: the loop reads into it
        for (const auto& e : answer["events"]) names.push_back(e["name"]);
        return names;
    }
    // Whether `names` holds `prefix` + the version tag + `suffix` ("CAT_VER100_ANGRY").
    static bool Has(const std::vector<std::string>& names, const std::string& prefix,
                    const std::string& suffix) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
            return n.rfind(prefix + "VER", 0) == 0 && n.size() > suffix.size() &&
                   n.compare(n.size() - suffix.size() - 1, std::string::npos, "_" + suffix) == 0;
        });
    }
    // Drags the kitchen's current item to Quib's mouth (shown a world unit above the finger).
    void Feed() {
        const Pt m = Screen(Send({{"op", "find"}, {"target", "mouth"}})["world"]);
        Drag(Centre("ButtonSelectFood"), {m.x, m.y + 192}, 0.3);
    }
    void ShowItem(const std::string& name) {
        for (int i = 0; i < 20 && Rooms()["kitchen"]["current"] != name; ++i)
            ASSERT_TRUE(Click("kitchen/card/ButtonNext"));
        ASSERT_EQ(Rooms()["kitchen"]["current"], name);
    }
};

}  // namespace

TEST_F(RoomsEventsTest, EatingTheShakeAndTheChilliNameWhatQuibHad) {
    Pref("Food_Chilli", 1);
    Restart();
    Room(1);
    Events();
    ASSERT_TRUE(Click("ButtonSelectFood"));  // the shake, granted at once without the ads
    Feed();
    std::vector<std::string> e = Events();
    EXPECT_TRUE(Has(e, "CAT_", "GRIMACESHAKE"));
    EXPECT_FALSE(Has(e, "CAT_", "ANGRY"));
    Wait(6);
    ShowItem("Chilli");
    Feed();
    e = Events();
    EXPECT_TRUE(Has(e, "CAT_", "ANGRY"));
    EXPECT_FALSE(Has(e, "CAT_", "GRIMACESHAKE"));
}

TEST_F(RoomsEventsTest, TheSwitchTheBelugaTheLightAndThePillSendTheirEvents) {
    Events();
    ASSERT_TRUE(Click("ButtonRecord"));  // off -> on: named after "off"
    EXPECT_TRUE(Has(Events(), "VOICE_", "TURN_OFF"));
    ASSERT_TRUE(Click("ButtonRecord"));
    EXPECT_TRUE(Has(Events(), "VOICE_", "TURN_ON"));

    ASSERT_TRUE(Click("toys/ButtonNext"));
    ASSERT_TRUE(Click("slot/icon"));  // the beluga for a video, granted at once
    EXPECT_TRUE(Has(Events(), "AD_REWARD_", "CHILL_CAT"));

    Room(3);
    Events();
    ASSERT_TRUE(Click("ButtonLight"));
    EXPECT_TRUE(Has(Events(), "BUTTON_CLICK_", "SLEEP"));
    ASSERT_TRUE(Click("ButtonLight"));  // awake again: no event for waking
    EXPECT_FALSE(Has(Events(), "BUTTON_CLICK_", "SLEEP"));
    ASSERT_TRUE(Click("ButtonSleepingPills"));  // none owned: for a video
    EXPECT_TRUE(Has(Events(), "AD_REWARD_", "SLEEPPOTION"));
}

TEST_F(RoomsEventsTest, TheSwitchFlippedDuringAReactionChangesItsLabelOnly) {
    // A slap: Quib reacts for about a second with the house busy.
    const Pt face = Screen(Send({{"op", "find"}, {"target", "Face"}})["world"]);
    Send({{"op", "tap"}, {"x", face.x}, {"y", face.y}});
    ASSERT_TRUE(IsAction());
    Events();
    ASSERT_TRUE(Click("ButtonRecord"));
    EXPECT_EQ(Rooms()["livingRoom"]["btnRecordText"], "On");
    EXPECT_EQ(Rooms()["audioRecorder"]["state"], "None") << "not listening during the reaction";
    const std::vector<std::string> e = Events();
    EXPECT_FALSE(Has(e, "VOICE_", "TURN_OFF"));
    EXPECT_FALSE(Has(e, "VOICE_", "TURN_ON"));
}
