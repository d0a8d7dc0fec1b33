// A fixture for playing the house's rooms through the headless driver: boot, switch rooms,
// press, drag and read the rooms' state, set saved values and restart.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "support/driver_process.h"

namespace roomstest {

using nlohmann::json;

// A point of the reference screen (1080 x 1920, y down), as the driver takes them.
struct Pt {
    double x = 0, y = 0;
};

class RoomsTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("rooms");
    std::unique_ptr<testsupport::DriverProcess> game;

    // Whether the ad network's screens are left on. Off (the default, the driver process's
    // NoAdsArgs), every interstitial goes on at once and every rewarded video grants at once,
    // so a test plays the rooms alone.
    bool realAds = false;

    void SetUp() override { Launch(); }
    void TearDown() override {
        if (game) game->Quit();
        std::filesystem::remove_all(dir);
    }
    // Starts the game (without drawing unless `draw`) and waits for the house.
    void Launch(bool draw = false) {
        std::vector<std::string> args{"--data-dir",          dir,      "--clock",
                                      "2026-12-23T07:00:00", "--seed", "5"};
        if (!draw) args.push_back("--no-draw");
        game = std::make_unique<testsupport::DriverProcess>(
            args, dir + "/log.txt", std::vector<std::string>{},
            realAds ? testsupport::Ads::On : testsupport::Ads::Off);
        Boot();
    }

    json Send(const json& cmd) { return game->Send(cmd); }
    json State() { return Send({{"op", "state"}}); }
    json Controller() { return State()["controller"]; }
    json Rooms() { return Controller()["rooms"]; }
    void Wait(double s) { Send({{"op", "wait"}, {"seconds", s}}); }
    void Step(int frames) { Send({{"op", "step"}, {"frames", frames}}); }
    bool Click(const std::string& target) {
        return Send({{"op", "click"}, {"target", target}})["ok"].get<bool>();
    }
    // The centre of an element on the reference screen.
    Pt Centre(const std::string& target) {
        json f = Send({{"op", "find"}, {"target", target}});
        EXPECT_TRUE(f["ok"].get<bool>()) << target << ": " << f.dump();
        if (!f["ok"].get<bool>() || f["screen"].is_null()) return {};
        const auto& r = f["screen"];
        return {r[0].get<double>() + r[2].get<double>() / 2,
                r[1].get<double>() + r[3].get<double>() / 2};
    }
    // A world point on the reference screen (the house's camera: 192 units a world unit,
    // the world origin at the screen's centre).
    static Pt Screen(double wx, double wy) { return {540 + wx * 192, 960 - wy * 192}; }
    static Pt Screen(const json& world) {
        return Screen(world[0].get<double>(), world[1].get<double>());
    }
    void Down(Pt p) { Send({{"op", "down"}, {"x", p.x}, {"y", p.y}}); }
    void Move(Pt p) { Send({{"op", "move"}, {"x", p.x}, {"y", p.y}}); }
    void Up(Pt p) { Send({{"op", "up"}, {"x", p.x}, {"y", p.y}}); }
    void Drag(Pt from, Pt to, double seconds) {
        Send({{"op", "drag"},
              {"from", {from.x, from.y}},
              {"to", {to.x, to.y}},
              {"seconds", seconds}});
    }

    // Waits until the house is up and its end-of-loading step has run.
    json Boot() {
        json s;
        for (int i = 0; i < 80; ++i) {
            Wait(0.25);
            s = State();
            if (s["scene"] == "Home" && !s["loading"].get<bool>() &&
                s["controller"].value("endLoading", false))
                break;
        }
        return s;
    }
    // Switches to room 0..3 (at once: no interstitial in between).
    void Room(int room) {
        ASSERT_TRUE(Click("SwitchRoom(" + std::to_string(room) + ")"));
        ASSERT_EQ(Controller()["_roomType"], room);
    }
    // The wall clock now, in ticks.
    int64_t Now() {
        auto now = platform::Clock::Parse(State()["clock"].get<std::string>());
        EXPECT_TRUE(now);
        return now ? *now : 0;
    }
    void Pref(const std::string& key, int value) {
        ASSERT_TRUE(Send({{"op", "pref"}, {"key", key}, {"int", value}})["ok"]);
    }
    void PrefTicks(const std::string& key, int64_t ticks) {
        ASSERT_TRUE(Send({{"op", "pref"}, {"key", key}, {"string", std::to_string(ticks)}})["ok"]);
    }
    void Restart() {
        ASSERT_TRUE(Send({{"op", "restart"}})["ok"]);
        Boot();
    }
    // Slaps Quib `times` times, each after the last reaction: +15 anger a slap (the house
    // calms a saved anger on entry, so slaps are the way to an angry Quib).
    void Slap(int times) {
        for (int i = 0; i < times; ++i) {
            json f = Send({{"op", "find"}, {"target", "Face"}});
            const Pt p = Screen(f["world"]);
            Send({{"op", "tap"}, {"x", p.x}, {"y", p.y}});
            Wait(i % 4 == 3 ? 3.1 : 1.05);  // every fourth slap sulks two seconds more
        }
    }
    // A cold start with need `name` (reduce `reduce` a minute) standing at `value`, half a
    // minute before its next step.
    void RestartWithNeed(const std::string& name, double value, double reduce) {
        const int64_t minutes = std::llround((100 - value) / reduce);
        PrefTicks("State_" + name, Now() - (minutes * 60 + 30) * 10'000'000LL);
        Restart();
    }
    double Need(const std::string& name) { return State()["needs"][name]["current"].get<double>(); }
    double Anger() { return State()["anger"]["current"].get<double>(); }
    bool IsAction() { return State()["flags"]["IsAction"].get<bool>(); }
    std::string Animation() { return Controller()["animation"]; }
    // Steps frame by frame (up to `frames`) until `done` holds for the state; the frames run.
    template <class Pred>
    int StepUntil(int frames, Pred done) {
        for (int i = 1; i <= frames; ++i) {
            Step(1);
            if (done(State())) return i;
        }
        return -1;
    }
};

}  // namespace roomstest
