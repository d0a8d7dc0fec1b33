// On a small phone (360 x 740) every button is at least a thumb (44 x 44 px) and no two
// buttons that take a press overlap, so a tap never lands on a neighbour: the house with its
// settings open, the four rooms, the shop, the gym's hub, practice and show, and each
// mini-game's start and pause panels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

constexpr double kWidth = 360, kHeight = 740, kThumb = 44;

class ThumbSizeTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("thumb-size");
    std::unique_ptr<DriverProcess> game;

    void SetUp() override {
        game = std::make_unique<DriverProcess>(std::vector<std::string>{
            "--no-draw", "--data-dir", dir, "--clock", "2026-12-23T07:00:00", "--seed", "5",
            "--size", "360x740"});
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
    struct Game {
        int index;
        const char* scene;
        const char* pause;  // the button that opens its pause panel
    };
    const Game games[] = {{0, "Whack", "ButtonX"},
                          {1, "CrazyArrow", "ButtonClose(true)"},
                          {2, "Hungry", "ButtonBack(true)"}};
    for (const Game& g : games) {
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

}  // namespace
