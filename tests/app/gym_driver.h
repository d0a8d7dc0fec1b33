// The gym played headless: the real game opened straight into the gym, with helpers to set
// the gym value and the body through the saved profile, read the gym controller and wait on it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/driver_process.h"

namespace gymtest {

using nlohmann::json;

class GymDriver {
  public:
    // Opens the gym on a fresh profile; `extra` are more options (e.g. --set switches).
    explicit GymDriver(const std::string& tag, std::vector<std::string> extra = {})
        : dir_(testsupport::FreshTempDir("gym-" + tag)) {
        std::vector<std::string> args = {
            "--no-draw", "--data-dir", dir_,      "--clock", "2026-12-23T07:00:00",
            "--seed",    "5",          "--scene", "Gym"};
        args.insert(args.end(), extra.begin(), extra.end());
        game_ = std::make_unique<testsupport::DriverProcess>(args, dir_ + "/log.txt");
        Ready();
    }
    ~GymDriver() {
        game_->Quit();
        std::filesystem::remove_all(dir_);
    }

    json Send(const json& cmd) { return game_->Send(cmd); }
    json State() { return Send({{"op", "state"}}); }
    json C() { return State()["controller"]; }
    void Wait(double seconds) { Send({{"op", "wait"}, {"seconds", seconds}}); }
    void Frames(int n) { Send({{"op", "step"}, {"frames", n}}); }
    bool Click(const std::string& target) {
        return Send({{"op", "click"}, {"target", target}})["ok"].get<bool>();
    }
    // A tap on Quib (the practice room's tap area covers the screen).
    void Tap() { Send({{"op", "tap"}, {"x", 540}, {"y", 1000}}); }
    void Down() { Send({{"op", "down"}, {"x", 540}, {"y", 1000}}); }
    void Up() { Send({{"op", "up"}, {"x", 540}, {"y", 1000}}); }

    // Steps `frames` at a time until `pred(controller)` holds, at most `seconds` of game
    // time; the controller then (the test fails if it never held).
    json Until(const std::function<bool(const json&)>& pred, double seconds, int frames = 2,
               const char* what = "condition") {
        json c = C();
        for (int i = 0; !pred(c) && i * frames < seconds * 60; ++i) {
            Frames(frames);
            c = C();
        }
        EXPECT_TRUE(pred(c)) << what << " never held: " << c.dump();
        return c;
    }

    // Waits until the gym is up, its loading over and its listeners registered.
    void Ready() {
        json s;
        for (int i = 0; i < 60; ++i) {
            s = State();
            if (s["scene"] == "Gym" && !s["loading"].get<bool>() &&
                s["controller"].contains("texts") &&
                !s["controller"]["texts"]["coinText"].get<std::string>().empty())
                return;
            Wait(0.25);
        }
        FAIL() << "the gym did not come up: " << s.dump();
    }
    // Cold-starts with the gym value at `g` (2..100), read from the saved moment it falls
    // back from; `fat` and `dead` set the body and the look.
    void Restart(float g, bool fat = false, bool dead = false) {
        // The moment saved at the first start is "now" (give or take the seconds played).
        if (firstSavedGym_ == 0) {
            json saved = Send({{"op", "pref"}, {"key", "State_Gym"}});
            firstSavedGym_ = std::stoll(saved["string"].get<std::string>());
        }
        // (g - 2) points and half of one more ahead: the start-up gives back g; a moment long
        // past gives the floor.
        long long ahead = g >= 2 ? static_cast<long long>(((g - 2) * 1800 + 900)) * 10'000'000LL
                                 : -86400LL * 10'000'000LL;
        Send({{"op", "pref"},
              {"key", "State_Gym"},
              {"string", std::to_string(firstSavedGym_ + ahead)}});
        Send({{"op", "pref"}, {"key", "IsFat"}, {"int", fat ? 1 : 0}});
        Send({{"op", "pref"}, {"key", "IsDead"}, {"int", dead ? 1 : 0}});
        EXPECT_TRUE(Send({{"op", "restart"}})["ok"]);
        Ready();
    }
    // Waits until the gym shows `room` and the white-out has cleared (it swallows taps).
    void ToRoom(const char* room) {
        Until([room](const json& c) { return c["_room"] == room; }, 2, 1, room);
        Wait(0.3);
    }
    // Enters a practice and waits until its energy has started.
    void EnterPractice() {
        ASSERT_TRUE(Click("ButtonPractice(true)"));
        ToRoom("Practice");
    }
    // Holds a finger until `reps` reps are done, then lifts it (one frame per look, so no tap
    // can begin another rep in between).
    void RepsTo(int reps) {
        Down();
        Until([reps](const json& c) { return c["_rep"].get<int>() >= reps; }, 60, 1, "the reps");
        Up();
    }
    // The coin counter's text.
    int CoinText() { return std::stoi(C()["texts"]["coinText"].get<std::string>()); }
    // The coin counter's values while it changes, until it has stood still for a second.
    std::vector<int> CoinSteps() {
        std::vector<int> seen{CoinText()};
        int still = 0;
        for (int i = 0; i < 600 && still < 60; ++i) {
            Frames(1);
            int v = CoinText();
            if (v != seen.back()) {
                seen.push_back(v);
                still = 0;
            } else {
                ++still;
            }
        }
        return seen;
    }
    const std::string& dir() const { return dir_; }

  private:
    long long firstSavedGym_ = 0;
    std::string dir_;
    std::unique_ptr<testsupport::DriverProcess> game_;
};

}  // namespace gymtest
