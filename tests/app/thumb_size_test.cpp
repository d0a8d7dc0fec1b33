// On a small phone (360 x 740) every button is at least a thumb (44 x 44 px) and no two
// buttons that take a press overlap, so a tap never lands on a neighbour: the house with its
// settings open, the four rooms, the shop, the gym's hub, practice and show, and each
// mini-game's start and pause panels; with the ads on, every ad screen (the video, the
// interstitial, the app-open ad, the loading overlay and its native ad), the settings'
// report button, and the gym's later panels (the practice's question and result, the refill
// offer, the show's Done, Continue and reward).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::Ads;
using testsupport::DriverProcess;

namespace {

constexpr double kWidth = 360, kHeight = 740, kThumb = 44;

class ThumbSizeTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("thumb-size");
    std::unique_ptr<DriverProcess> game;

    void SetUp() override { Start(); }
    // Starts the game on the small phone, with `more` arguments and the ads as `ads` says.
    void Start(std::vector<std::string> more = {}, Ads ads = Ads::Off) {
        std::vector<std::string> args{"--no-draw", "--data-dir", dir,   "--clock",
                                      "2026-12-23T07:00:00", "--seed", "5", "--size",
                                      "360x740"};
        args.insert(args.end(), more.begin(), more.end());
        game = std::make_unique<DriverProcess>(args, dir + "/log.txt", std::vector<std::string>{},
                                               ads);
        testsupport::WaitForHome(*game);
        Wait(0.5);
    }
    void TearDown() override {
        game->Quit();
        std::filesystem::remove_all(dir);
    }
    json Send(const json& c) { return game->Send(c); }
    void Wait(double s) { Send({{"op", "wait"}, {"seconds", s}}); }
    void Click(const std::string& target) {
        json r = Send({{"op", "click"}, {"target", target}});
        ASSERT_TRUE(r["ok"].get<bool>()) << target << ": " << r.dump();
        Wait(0.6);
    }
    void Open(const std::string& target, const std::string& scene) {
        Click(target);
        for (int i = 0; i < 40; ++i) {
            json s = Send({{"op", "state"}});
            if (s["scene"] == scene && !s["loading"].get<bool>()) break;
            Wait(0.25);
        }
        Wait(1);
        ASSERT_EQ(Send({{"op", "state"}})["scene"], scene);
    }
    // The driver's rects are on the 1080 x 1920 reference over the whole window.
    static double Px(const json& r, int i) {
        return r[i].get<double>() * (i % 2 == 0 ? kWidth / 1080 : kHeight / 1920);
    }
    static bool Overlap(const json& a, const json& b) {
        return Px(a, 0) < Px(b, 0) + Px(b, 2) - 0.01 && Px(b, 0) < Px(a, 0) + Px(a, 2) - 0.01 &&
               Px(a, 1) < Px(b, 1) + Px(b, 3) - 0.01 && Px(b, 1) < Px(a, 1) + Px(a, 3) - 0.01;
    }
    static bool Contains(const json& outer, const json& inner) {
        return Px(outer, 0) <= Px(inner, 0) + 0.01 && Px(outer, 1) <= Px(inner, 1) + 0.01 &&
               Px(inner, 0) + Px(inner, 2) <= Px(outer, 0) + Px(outer, 2) + 0.01 &&
               Px(inner, 1) + Px(inner, 3) <= Px(outer, 1) + Px(outer, 3) + 0.01;
    }
    // Every button a tap reaches a thumb wide and tall; no two overlapping. Large tap areas (the
    // room, a panel's dimmer, a play field: a quarter of the screen or more) are left out, and
    // so is an element lying inside another that takes the press (a card's own button: the
    // press goes to the inner one). The version line is a hidden hold for the developers.
    void ExpectThumbSized(const std::string& where) {
        const json all = Send({{"op", "buttons"}})["buttons"];
        ASSERT_GT(all.size(), 0u) << where;
        std::vector<json> buttons;
        for (const json& b : all) {
            const json& r = b["screen"];
            const std::string path = b["path"];
            if (Px(r, 2) * Px(r, 3) >= kWidth * kHeight / 4) continue;
            if (path.ends_with("versionText")) continue;
            // Behind an open panel or under another button: not what a tap there presses.
            if (!b["reachable"].get<bool>()) continue;
            EXPECT_GE(Px(r, 2), kThumb - 0.05) << where << ": " << path << " " << r.dump();
            EXPECT_GE(Px(r, 3), kThumb - 0.05) << where << ": " << path << " " << r.dump();
            buttons.push_back(b);
        }
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const json &a = buttons[i]["screen"], &b = buttons[j]["screen"];
                if (Contains(a, b) || Contains(b, a)) continue;
                EXPECT_FALSE(Overlap(a, b))
                    << where << ": " << buttons[i]["path"].get<std::string>() << " " << a.dump()
                    << " overlaps " << buttons[j]["path"].get<std::string>() << " " << b.dump();
            }
    }
};

TEST_F(ThumbSizeTest, TheHouseItsRoomsShopAndSettings) {
    ExpectThumbSized("the living room");
    for (int room = 1; room < 4; ++room) {
        Click("SwitchRoom(" + std::to_string(room) + ")");
        Wait(1);
        ExpectThumbSized("room " + std::to_string(room));
    }
    Click("SwitchRoom(0)");
    Wait(1);
    Click("ButtonSettings");
    ExpectThumbSized("the settings");
    Click("ButtonClose");
    Click("ButtonShop");
    Wait(1);
    ExpectThumbSized("the shop");
    Click("ButtonBackShop");
    Click("ButtonPlay");
    ExpectThumbSized("the game list");
}

TEST_F(ThumbSizeTest, TheGymsHubPracticeAndShow) {
    Open("ButtonGym", "Gym");
    ExpectThumbSized("the gym");
    Click("ButtonPractice(true)");
    Wait(1);
    ExpectThumbSized("the practice");
    ASSERT_TRUE(Send({{"op", "restart"}})["ok"].get<bool>());
    testsupport::WaitForHome(*game);
    Open("ButtonGym", "Gym");
    Click("ButtonShow");
    Wait(1.5);
    ExpectThumbSized("the show");
}

TEST_F(ThumbSizeTest, EachMiniGamesStartAndPausePanels) {
    for (const testsupport::MiniGame& g : testsupport::kMiniGames) {
        SCOPED_TRACE(g.scene);
        Click("ButtonPlay");
        Open("ButtonGame(" + std::to_string(g.index) + ")", g.scene);
        ExpectThumbSized(std::string(g.scene) + "'s start panel");
        if (g.index != 2) Click("ButtonStart");  // Hungry starts at once
        Wait(1);
        ExpectThumbSized(std::string(g.scene) + " in play");
        Click(g.pause);
        ExpectThumbSized(std::string(g.scene) + "'s pause panel");
        ASSERT_TRUE(Send({{"op", "restart"}})["ok"].get<bool>());
        testsupport::WaitForHome(*game);
        Wait(0.5);
    }
}

// The same phone with the ads on, and recording the run as the window does (so the settings
// show "Report a problem").
class ThumbSizeWithAdsTest : public ThumbSizeTest {
  protected:
    void SetUp() override {
        Start({"--record", dir + "/run.quibrec", "--set", "ads.appopen.fill=nofill"}, Ads::On);
    }
    json AdState() { return Send({{"op", "state"}})["ads"]; }
    // Closes what full-screen ad shows (the interstitial between scenes, a video).
    void CloseAds() {
        for (int i = 0; i < 4 && !AdState()["showing"].is_null(); ++i) {
            Send({{"op", "ad"}, {"action", "close"}});
            Wait(0.3);
        }
    }
    // Waits until `target` shows, at most `seconds`, closing the ads that come between.
    void Until(const std::string& target, double seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            if (Send({{"op", "find"}, {"target", target}})["active"].get<bool>()) return;
            Wait(0.25);
            CloseAds();
        }
        FAIL() << target << " never showed";
    }
    // Taps Quib's bar until the practice's result shows.
    void Lift() {
        for (int i = 0; i < 300; ++i) {
            Send({{"op", "tap"}, {"x", 540}, {"y", 1000}});
            Wait(0.15);
            if (Send({{"op", "find"}, {"target", "ButtonCloseComplete"}})["active"].get<bool>())
                return;
        }
    }
    json GymPanels() { return Send({{"op", "state"}})["controller"]["panels"]; }
    // Clicks `target` and waits for `scene`, past the interstitial that may come between.
    void Enter(const std::string& target, const std::string& scene) {
        Click(target);
        for (int i = 0; i < 40; ++i) {
            CloseAds();
            json s = Send({{"op", "state"}});
            if (s["scene"] == scene && !s["loading"].get<bool>()) break;
            Wait(0.25);
        }
        Wait(1);
        CloseAds();
        ASSERT_EQ(Send({{"op", "state"}})["scene"], scene);
    }
};

TEST_F(ThumbSizeWithAdsTest, EveryAdScreenAndTheSettingsReport) {
    Click("ButtonSettings");
    ASSERT_TRUE(Send({{"op", "find"}, {"target", "ButtonReportProblem"}})["active"].get<bool>());
    ExpectThumbSized("the settings with the report button");
    Click("ButtonClose");

    // A video for the house's energy: while it plays and once it has paid.
    Click("ButtonEnergy");
    Wait(1);
    ASSERT_EQ(AdState()["showing"], "rewarded");
    ExpectThumbSized("a rewarded video");
    Send({{"op", "ad"}, {"action", "reward"}});
    Wait(0.3);
    ExpectThumbSized("a rewarded video that has paid");
    // No video comes next: the loading overlay waits for one, a native ad under it.
    Send({{"op", "services"}, {"rewarded", "nofill"}});
    Send({{"op", "ad"}, {"action", "close"}});
    Wait(2);
    Click("ButtonEnergy");
    Wait(3);
    ASSERT_EQ(AdState()["showing"], "loading");
    ASSERT_TRUE(Send({{"op", "find"}, {"target", "nativeAdPanel"}})["active"].get<bool>());
    ExpectThumbSized("the loading overlay and its native ad");
    Click("btn_X_ads");
    Send({{"op", "services"}, {"rewarded", "fill"}});

    // An interstitial on the way out of the gym: its countdown, then its close.
    Enter("ButtonGym", "Gym");
    Wait(30);  // the interstitials' pacing
    Click("ButtonBackHome");
    for (int i = 0; i < 20 && AdState()["showing"] != "interstitial"; ++i) Wait(0.25);
    ASSERT_EQ(AdState()["showing"], "interstitial");
    ExpectThumbSized("an interstitial counting down");
    Wait(8);
    ASSERT_TRUE(Send({{"op", "find"}, {"target", "AdInterstitial/column/AdClose"}})["active"]);
    ExpectThumbSized("an interstitial that may close");
    CloseAds();

    // The app-open ad of the next start.
    game->Quit();
    Start({"--record", dir + "/run.quibrec"}, Ads::On);
    for (int i = 0; i < 20 && AdState()["showing"] != "appopen"; ++i) Wait(0.25);
    ASSERT_EQ(AdState()["showing"], "appopen");
    ExpectThumbSized("the app-open ad");
}

TEST_F(ThumbSizeWithAdsTest, TheGymsResultQuestionRefillAndShowPanels) {
    Enter("ButtonGym", "Gym");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        Click("ButtonPractice(true)");
        Wait(1);
        CloseAds();
        if (round == 0) {
            // Leaving after a rep asks first.
            json c;
            for (int i = 0; i < 100; ++i) {
                Send({{"op", "tap"}, {"x", 540}, {"y", 1000}});
                Wait(0.15);
                c = Send({{"op", "state"}})["controller"];
                if (c["_rep"].get<int>() >= 1 && !c["_point"].get<bool>()) break;
            }
            Click("ButtonPractice(false)");
            ASSERT_TRUE(GymPanels()["confirm"].get<bool>());
            ExpectThumbSized("the practice's question");
            Click("Confirm(false)");
        }
        Lift();
        Wait(1);
        CloseAds();
        ASSERT_TRUE(GymPanels()["practiceComplete"].get<bool>());
        if (round == 0) ExpectThumbSized("the practice's result");
        Click("ButtonCloseComplete");
        Wait(2);
        CloseAds();
    }
    // No practice left: the hub offers a refill beside the practice button, and the
    // practice button opens the refill offer.
    ASSERT_TRUE(GymPanels()["btnRefill"].get<bool>());
    ExpectThumbSized("the gym with its refill button");
    Click("ButtonPractice(true)");
    ASSERT_TRUE(GymPanels()["outOfEnergy"].get<bool>());
    ExpectThumbSized("the refill offer");
    Click("ButtonCloseRefillPopup");

    // The show, for a video: posing, its Done, the Continue after the judges, the reward.
    Click("ButtonShow");
    Wait(1);
    ASSERT_EQ(AdState()["showing"], "rewarded");
    Send({{"op", "ad"}, {"action", "reward"}});
    Wait(0.3);
    CloseAds();
    Wait(1.5);
    for (int i = 0; i < 10; ++i) {
        Send({{"op", "tap"}, {"x", 540}, {"y", 900}});
        Wait(0.5);
    }
    Until("ButtonDone", 20);
    ExpectThumbSized("the show's Done");
    Click("ButtonDone");
    Until("ButtonContinue", 20);
    ExpectThumbSized("the show's Continue");
    Click("ButtonContinue");
    Wait(1);
    CloseAds();
    Until("ButtonShowClaim", 10);
    ExpectThumbSized("the show's reward");
}

TEST_F(ThumbSizeWithAdsTest, EachMiniGamesEndPanels) {
    auto controller = [&] { return Send({{"op", "state"}})["controller"]; };
    // Waits until the controller's `flag` is true, at most `seconds`.
    auto until = [&](const char* flag, double seconds) {
        for (int i = 0; i < seconds * 4 && !controller()[flag].get<bool>(); ++i) {
            Wait(0.25);
            CloseAds();
        }
        ASSERT_TRUE(controller()[flag].get<bool>()) << flag;
        Wait(0.6);  // the panel opens
    };
    auto home = [&] {
        ASSERT_TRUE(Send({{"op", "restart"}})["ok"].get<bool>());
        testsupport::WaitForHome(*game);
        Wait(0.5);
        CloseAds();
    };
    // Whack: nobody strikes, five mice escape.
    Click("ButtonPlay");
    Enter("ButtonGame(0)", "Whack");
    Click("ButtonStart");
    until("endPanel", 90);
    ExpectThumbSized("Whack's end panel");
    home();

    // CrazyArrow: two quick throws collide; then every arrow of the first level lands.
    Click("ButtonPlay");
    Enter("ButtonGame(1)", "CrazyArrow");
    Click("ButtonStart");
    for (int i = 0; i < 2; ++i) {
        Send({{"op", "down"}, {"x", 540}, {"y", 1300}});
        Send({{"op", "up"}, {"x", 540}, {"y", 1300}});
    }
    until("failPanel", 30);
    ExpectThumbSized("CrazyArrow's fail panel");
    Click("ButtonPlay");  // the level again, loaded afresh
    for (int i = 0; i < 60; ++i) {
        const json s = Send({{"op", "state"}});
        if (s["controller"]["_state"] == "Playing" && !s["loading"].get<bool>()) break;
        Wait(0.25);
        CloseAds();
    }
    Wait(1);
    ASSERT_EQ(controller()["_state"], "Playing");
    const int arrows = controller()["arrows"];
    ASSERT_GT(arrows, 0);
    for (int i = 0; i < arrows; ++i) {
        CloseAds();
        const json fire = Send({{"op", "click"}, {"target", "Fire"}});
        ASSERT_TRUE(fire["ok"].get<bool>()) << fire.dump();
        Wait(0.6);
    }
    until("winPanel", 60);
    ExpectThumbSized("CrazyArrow's win panel");
    home();

    // Hungry: one stroke through every chicken, back to the first on a closed level.
    Click("ButtonPlay");
    Enter("ButtonGame(2)", "Hungry");
    const json c = controller();
    const json& chickens = c["chickens"];
    ASSERT_GT(chickens.size(), 0u);
    std::vector<json> path(chickens.begin(), chickens.end());
    if (c["ClosePath"].get<bool>()) path.push_back(chickens[0]);
    Send({{"op", "down"}, {"x", path[0][0]}, {"y", path[0][1]}});
    for (size_t i = 1; i < path.size(); ++i)
        Send({{"op", "move"}, {"x", path[i][0]}, {"y", path[i][1]}});
    Send({{"op", "up"}, {"x", path.back()[0]}, {"y", path.back()[1]}});
    until("win", 60);
    ExpectThumbSized("Hungry's win panel");
}

}  // namespace
