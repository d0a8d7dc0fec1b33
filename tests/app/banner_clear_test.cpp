// With the bottom banner showing, nothing a player must press lies under it: every scene's
// buttons, panels and play fields rise above it (and the gym's time to the next practice
// stays readable), in a phone-shaped, a taller and a wide window. Played with the ads on (the other tests switch them off, which hides the banner).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::Ads;
using testsupport::DriverProcess;

namespace {

struct Shape {
    const char* name;
    const char* size;  // --size
};

class BannerClearTest : public ::testing::TestWithParam<Shape> {
  protected:
    std::string dir = testsupport::FreshTempDir("banner-clear");
    std::unique_ptr<DriverProcess> game;

    void SetUp() override {
        game = std::make_unique<DriverProcess>(
            std::vector<std::string>{"--no-draw", "--data-dir", dir, "--clock",
                                     "2026-12-23T07:00:00", "--seed", "5", "--size",
                                     GetParam().size, "--set", "ads.appopen.fill=nofill"},
            dir + "/log.txt", std::vector<std::string>{}, Ads::On);
        testsupport::WaitForHome(*game);
        Wait(0.5);
    }
    void TearDown() override {
        game->Quit();
        std::filesystem::remove_all(dir);
    }
    json Send(const json& c) { return game->Send(c); }
    void Wait(double s) { Send({{"op", "wait"}, {"seconds", s}}); }
    // Closes whatever ad screen shows (an interstitial between scenes).
    void CloseAds() {
        for (int i = 0; i < 4 && !Send({{"op", "state"}})["ads"]["showing"].is_null(); ++i) {
            Send({{"op", "ad"}, {"action", "close"}});
            Wait(0.3);
        }
    }
    void Click(const std::string& target) {
        json r = Send({{"op", "click"}, {"target", target}});
        ASSERT_TRUE(r["ok"].get<bool>()) << target << ": " << r.dump();
        Wait(0.4);
        CloseAds();
    }
    // Clicks `target` and waits for `scene` to be up.
    void Open(const std::string& target, const std::string& scene) {
        Click(target);
        for (int i = 0; i < 40; ++i) {
            json s = Send({{"op", "state"}});
            if (s["scene"] == scene && !s["loading"].get<bool>()) break;
            Wait(0.25);
            CloseAds();
        }
        Wait(1);
        CloseAds();
        ASSERT_EQ(Send({{"op", "state"}})["scene"], scene);
    }
    json Rect(const std::string& target) { return Send({{"op", "find"}, {"target", target}})["screen"]; }
    static bool Overlap(const json& a, const json& b) {
        auto v = [](const json& r, int i) { return r[i].get<double>(); };
        return v(a, 0) < v(b, 0) + v(b, 2) && v(b, 0) < v(a, 0) + v(a, 2) &&
               v(a, 1) < v(b, 1) + v(b, 3) && v(b, 1) < v(a, 1) + v(a, 3);
    }
    // Shows the banner (as the game does after a round), lets the scene make room, and checks
    // that no element that takes a press overlaps it; whole-screen tap areas are left out (a
    // tap on the banner is the banner's). Answers the banner's top edge.
    double ExpectNothingUnderTheBanner(const std::string& where) {
        EXPECT_TRUE(Send({{"op", "services"}, {"banner_shown", true}})["ok"].get<bool>());
        Wait(0.5);
        EXPECT_TRUE(Send({{"op", "state"}})["ads"]["banner"].get<bool>()) << where;
        const json banner = Rect("AdBanner");
        EXPECT_FALSE(banner.is_null()) << where;
        if (banner.is_null()) return 1920;
        const json buttons = Send({{"op", "buttons"}})["buttons"];
        EXPECT_GT(buttons.size(), 0u) << where;
        for (const json& b : buttons) {
            const json& r = b["screen"];
            if (r[3].get<double>() >= 0.9 * 1920) continue;
            if (b["path"].get<std::string>().starts_with("AdBannerCanvas/")) continue;  // itself
            EXPECT_FALSE(Overlap(r, banner))
                << where << ": " << b["path"].get<std::string>() << " " << r.dump()
                << " lies under the banner " << banner.dump();
        }
        return banner[1].get<double>();
    }
    // Opens mini-game `index` from the house's game list.
    void OpenGame(int index, const std::string& scene) {
        Click("ButtonPlay");
        Open("ButtonGame(" + std::to_string(index) + ")", scene);
    }
};

TEST_P(BannerClearTest, TheHouseAndTheGymKeepEveryButtonAboveTheBanner) {
    ExpectNothingUnderTheBanner("the living room");
    for (int room = 1; room < 4; ++room) {
        Click("SwitchRoom(" + std::to_string(room) + ")");
        ExpectNothingUnderTheBanner("room " + std::to_string(room));
    }
    Open("ButtonGym", "Gym");
    ExpectNothingUnderTheBanner("the gym");
    // The show, for a video: posing, its Done, and the Continue after the judges.
    ASSERT_TRUE(Send({{"op", "click"}, {"target", "ButtonShow"}})["ok"].get<bool>());
    Wait(1);
    ASSERT_EQ(Send({{"op", "state"}})["ads"]["showing"], "rewarded");
    Send({{"op", "ad"}, {"action", "reward"}});
    Wait(1.5);
    CloseAds();
    ExpectNothingUnderTheBanner("the show");
    for (int i = 0; i < 10; ++i) {  // poses for the judges
        Send({{"op", "tap"}, {"x", 540}, {"y", 900}});
        Wait(0.5);
    }
    json done;
    for (int i = 0; i < 40 && !(done = Send({{"op", "find"}, {"target", "ButtonDone"}}))["active"]; ++i)
        Wait(0.5);
    ASSERT_TRUE(done["active"].get<bool>());
    ExpectNothingUnderTheBanner("the show's Done");
    Click("ButtonDone");
    json cont;
    for (int i = 0; i < 40 && !(cont = Send({{"op", "find"}, {"target", "ButtonContinue"}}))["active"]; ++i) {
        Wait(0.5);
        CloseAds();
    }
    ASSERT_TRUE(cont["active"].get<bool>());
    ExpectNothingUnderTheBanner("the show's Continue");
    Click("ButtonContinue");
    Wait(1);
    CloseAds();
    ExpectNothingUnderTheBanner("the show's results");
    Click("ButtonShowClaim");
    Wait(2);
    CloseAds();
    // The practice and its result.
    Click("ButtonPractice(true)");
    Wait(1);
    CloseAds();
    ExpectNothingUnderTheBanner("the practice");
    json complete;
    for (int i = 0; i < 200; ++i) {
        Send({{"op", "tap"}, {"x", 540}, {"y", 1000}});
        Wait(0.15);
        if ((complete = Send({{"op", "find"}, {"target", "ButtonCloseComplete"}}))["active"]) break;
    }
    for (int i = 0; i < 20 && !complete["active"].get<bool>(); ++i) {
        Wait(0.5);
        CloseAds();
        complete = Send({{"op", "find"}, {"target", "ButtonCloseComplete"}});
    }
    ASSERT_TRUE(complete["active"].get<bool>());
    ExpectNothingUnderTheBanner("the practice's result");
    // Back in the hub the time to the next practice shows, and it is read above the banner.
    Click("ButtonCloseComplete");
    Wait(2);
    CloseAds();
    const double bannerTop = ExpectNothingUnderTheBanner("the gym after a practice");
    const json time = Send({{"op", "find"}, {"target", "practiceTimeText"}});
    ASSERT_TRUE(time["active"].get<bool>());
    EXPECT_LE(time["screen"][1].get<double>() + time["screen"][3].get<double>(), bannerTop)
        << time.dump();
}

TEST_P(BannerClearTest, EachMiniGamesPanelsAndFieldRiseAboveTheBanner) {
    for (const testsupport::MiniGame& g : testsupport::kMiniGames) {
        SCOPED_TRACE(g.scene);
        if (g.index == 1) Send({{"op", "pref"}, {"key", "12_CrazyArrow"}, {"int", 2}});  // level 3
        OpenGame(g.index, g.scene);
        ExpectNothingUnderTheBanner(std::string(g.scene) + "'s start panel");
        if (g.index != 2) Click("ButtonStart");  // Hungry starts at once
        Wait(1);
        CloseAds();
        const double bannerTop = ExpectNothingUnderTheBanner(std::string(g.scene) + " in play");
        if (g.index == 1) {
            // The waiting arrow hangs from its point (the sprite's top): its feathers end a
            // sprite's height lower, and they stay above the banner.
            const json arrow = Rect("Arrow/sprite");
            ASSERT_FALSE(arrow.is_null());
            const double top = arrow[1].get<double>() + arrow[3].get<double>() / 2;
            EXPECT_LE(top + arrow[3].get<double>(), bannerTop) << arrow.dump();
        }
        if (g.index == 2) {
            // Quib stands at the bottom of the field: his feet above the banner.
            const json pet = Rect("anim");
            ASSERT_FALSE(pet.is_null());
            EXPECT_LE(pet[1].get<double>(), bannerTop) << pet.dump();
        }
        Click(g.pause);
        ExpectNothingUnderTheBanner(std::string(g.scene) + "'s pause panel");
        // The house again for the next game.
        ASSERT_TRUE(Send({{"op", "restart"}})["ok"].get<bool>());
        testsupport::WaitForHome(*game);
        Wait(0.5);
        CloseAds();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, BannerClearTest,
                         ::testing::Values(Shape{"Phone", "540x960"}, Shape{"TallPhone", "540x1170"},
                                           Shape{"Wide", "1280x720"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
