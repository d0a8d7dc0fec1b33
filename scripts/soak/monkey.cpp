// The monkey: a long run of random input across every scene with drawing off.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game_process.h"
#include "profile_check.h"
#include "soak.h"

namespace soak {
namespace {

using nlohmann::json;

// The scenes the monkey visits in turn, each entered from the house after a cold start.
struct Way {
    const char* scene;
    std::vector<std::string> clicks;  // from the house at rest
};
const Way kWays[] = {
    {"Home", {}},
    {"Gym", {"ButtonGym"}},
    {"Home", {"SwitchRoom(1)"}},  // the rooms are parts of the house
    {"Home", {"SwitchRoom(2)"}},
    {"Home", {"SwitchRoom(3)"}},
    {"Whack", {"ButtonPlay", "ButtonGame(0)"}},
    {"CrazyArrow", {"ButtonPlay", "ButtonGame(1)"}},
    {"Hungry", {"ButtonPlay", "ButtonGame(2)"}},
};

// Interface elements worth clicking by name (random taps reach the rest).
std::vector<std::string> ClickTargets() {
    std::vector<std::string> t = {"ButtonBack",
                                  "ButtonBackPlay",
                                  "ButtonBackShop",
                                  "ButtonBackStart",
                                  "ButtonClose",
                                  "ButtonCloseGetCoin",
                                  "ButtonCoinRevival",
                                  "ButtonEnergy",
                                  "ButtonGetCoin",
                                  "ButtonGym",
                                  "ButtonHome",
                                  "ButtonMkt",
                                  "ButtonMusic",
                                  "ButtonNo",
                                  "ButtonPlay",
                                  "ButtonPlayGame",
                                  "ButtonReplay",
                                  "ButtonSettings",
                                  "ButtonShop",
                                  "ButtonSkipRevival",
                                  "ButtonSound",
                                  "ButtonStart",
                                  "ButtonVibration",
                                  "ButtonX",
                                  "ButtonYes",
                                  "SetLanguage_English",
                                  "SetLanguage_Vietnamese",
                                  "ButtonPractice(true)",
                                  "ButtonPractice(false)",
                                  "ButtonBack(true)",
                                  "ButtonBack(false)",
                                  "ButtonAccept",
                                  "ButtonHint",
                                  "ButtonNext"};
    for (int i = 0; i < 4; ++i) t.push_back("SwitchRoom(" + std::to_string(i) + ")");
    for (int i = 0; i < 3; ++i) t.push_back("ButtonGame(" + std::to_string(i) + ")");
    for (int i = 0; i < 19; ++i) t.push_back("ButtonBuy(" + std::to_string(i) + ")");
    return t;
}

class Monkey {
  public:
    explicit Monkey(const SoakOptions& o) : o_(o), rng_(o.seed), targets_(ClickTargets()) {}

    // The whole run; 0 when nothing failed.
    int Run() {
        const std::string dataDir = o_.workDir + "/monkey-data";
        log_ = o_.workDir + "/monkey-game.log";
        std::remove(log_.c_str());
        game_ = std::make_unique<GameProcess>(
            o_.game,
            std::vector<std::string>{"--no-draw", "--data-dir", dataDir, "--seed",
                                     std::to_string(o_.seed), "--clock", "2026-06-01T09:00:00"},
            log_);
        if (!game_->started()) return Fail("cannot start " + o_.game);
        const double t0 = NowMs();
        std::printf("monkey: %ld frames, seed %llu, drawing off (game log: %s)\n", o_.frames,
                    static_cast<unsigned long long>(o_.seed), log_.c_str());
        if (!Settle()) return 1;
        startKb_ = game_->ResidentKb();

        const long segments = std::max<long>(std::size(kWays), o_.frames / 5000);
        const long perSegment = o_.frames / segments + 1;
        // Every segment gets its share of random frames on top of the way in, so the last
        // scenes are played even when the ways in took many frames.
        for (long seg = 0; seg < segments; ++seg) {
            const Way& way = kWays[seg % std::size(kWays)];
            if (!Enter(way)) return 1;
            const long end = frames_ + perSegment;
            while (frames_ < end)
                if (!RandomEvent()) return 1;
            if (!CheckSane()) return 1;
        }
        json answer;
        if (!Must({{"op", "quit"}}, answer, 0)) return 1;
        const int status = game_->Wait(20000);
        if (status != 0)
            return Fail("quit did not end the game cleanly: " +
                        (status < 0 ? std::string("still running after 20 s")
                                    : GameProcess::DescribeStatus(status)));

        std::printf(
            "monkey: %ld frames, %ld commands in %.1f s; clicks %ld reached, %ld "
            "refused; memory %ld MB at the start, %ld MB at most\n",
            frames_, commands_, (NowMs() - t0) / 1000, clicksOk_, clicksRefused_, startKb_ / 1024,
            peakKb_ / 1024);
        std::printf("monkey: frames seen per scene:");
        for (const Way& w : kWays)
            if (w.clicks.empty() || std::string(w.scene) != "Home")
                std::printf(" %s %ld", w.scene, SceneFrames(w.scene));
        std::printf("\n");
        for (const Way& w : kWays)
            if (SceneFrames(w.scene) == 0)
                return Fail(std::string("the monkey never got into ") + w.scene);
        std::printf("monkey: passed\n");
        return 0;
    }

  private:
    // Prints a failure with the end of the game's log; returns the failing exit code.
    int Fail(const std::string& what) {
        std::fprintf(stderr, "\nSOAK MONKEY FAILED (seed %llu, after %ld frames): %s\n",
                     static_cast<unsigned long long>(o_.seed), frames_, what.c_str());
        if (!lastCommand_.empty()) std::fprintf(stderr, "last command: %s\n", lastCommand_.c_str());
        if (game_) std::fprintf(stderr, "end of the game's log:\n%s", game_->LogTail().c_str());
        return 1;
    }

    // Sends a command whose answer must be ok; `frames` is what it plays.
    bool Must(const json& command, json& answer, long frames) {
        if (!Ask(command, answer)) return false;
        if (!answer.value("ok", false)) {
            Fail(command.dump() + " answered " + answer.dump().substr(0, 400) +
                 " where it must be ok");
            return false;
        }
        frames_ += frames;
        return true;
    }
    // Sends a command; any answer will do, but there must be one.
    bool Ask(const json& command, json& answer) {
        std::string error;
        lastCommand_ = command.dump();
        ++commands_;
        if (!game_->Ask(command, answer, o_.answerTimeoutMs, error)) {
            Fail(error);
            return false;
        }
        return true;
    }

    // Asks for the state, checks it and the memory, and notes the scene.
    bool CheckSane() {
        json s;
        if (!Must({{"op", "state"}}, s, 0)) return false;
        const std::vector<std::string> problems = CheckState(s);
        if (!problems.empty()) {
            std::string text = "the state is not sane:";
            for (const std::string& p : problems) text += "\n  " + p;
            Fail(text);
            return false;
        }
        const long kb = game_->ResidentKb();
        peakKb_ = std::max(peakKb_, kb);
        if (kb / 1024 > o_.memoryLimitMb) {
            Fail("the game holds " + std::to_string(kb / 1024) + " MB, over the limit of " +
                 std::to_string(o_.memoryLimitMb) + " MB");
            return false;
        }
        scene_ = s.value("scene", "");
        CountScene();
        return true;
    }

    // Waits until the loading screen is gone and a scene shows (at most 30 s of game time).
    bool Settle() {
        for (int i = 0; i < 60; ++i) {
            json a;
            if (!Must({{"op", "wait"}, {"seconds", 0.5}}, a, 30) || !CheckSane()) return false;
            json s;
            if (!Must({{"op", "state"}}, s, 0)) return false;
            if (!s.value("loading", true) && scene_ != "Loading" && scene_ != "Plugins")
                return true;
        }
        Fail("the loading screen did not go within 30 s of game time");
        return false;
    }

    // A cold start, then the way into `way`'s scene (a try: an angry pet may refuse).
    bool Enter(const Way& way) {
        json a;
        if (!Must({{"op", "restart"}}, a, 0) || !Settle() || !CloseAds()) return false;
        for (const std::string& target : way.clicks) {
            if (!Click(target)) return false;
            if (!Must({{"op", "wait"}, {"seconds", 1}}, a, 60) || !CloseAds()) return false;
        }
        return Settle();
    }

    // Closes the full-screen ads in the way, as a player does: the app-open ad of a second
    // start shows a moment after the loading screen, an interstitial between two scenes.
    bool CloseAds() {
        json a;
        for (int i = 0; i < 8; ++i) {
            json s;
            if (!Must({{"op", "wait"}, {"seconds", 1}}, a, 60) || !Must({{"op", "state"}}, s, 0))
                return false;
            const json ads = s.value("ads", json::object());
            if (!ads.is_object() || ads.value("showing", json()).is_null()) return true;
            if (!Ask({{"op", "ad"}, {"action", "close"}}, a)) return false;
        }
        Fail("a full-screen ad was still in the way after eight closes");
        return false;
    }

    // Clicks `target`; refusals are counted, not failures.
    bool Click(const std::string& target) {
        json a;
        if (!Ask({{"op", "click"}, {"target", target}}, a)) return false;
        if (a.value("ok", false)) {
            ++clicksOk_;
            frames_ += 2;
        } else {
            ++clicksRefused_;
        }
        return true;
    }

    // The frames seen in `scene` (counted at each state check).
    long SceneFrames(const std::string& scene) const {
        for (const auto& [name, frames] : sceneFrames_)
            if (name == scene) return frames;
        return 0;
    }
    // Adds the frames since the last count to the scene just seen.
    void CountScene() {
        for (auto& [name, frames] : sceneFrames_)
            if (name == scene_) {
                frames += frames_ - counted_;
                counted_ = frames_;
                return;
            }
        sceneFrames_.push_back({scene_, frames_ - counted_});
        counted_ = frames_;
    }

    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    json Point() { return json::array({Uniform(0, 1080), Uniform(0, 1920)}); }

    // One random action; false after a failure.
    bool RandomEvent() {
        json a;
        const int roll = Int(0, 99);
        if (roll < 38) {
            const json p = Point();
            return Must({{"op", "tap"}, {"x", p[0]}, {"y", p[1]}}, a, 2);
        }
        if (roll < 52) {
            const float seconds = Uniform(0.05f, 1.2f);
            return Must({{"op", "drag"}, {"from", Point()}, {"to", Point()}, {"seconds", seconds}},
                        a, static_cast<long>(seconds * 60) + 2);
        }
        if (roll < 72) return Click(targets_[static_cast<size_t>(Int(0, targets_.size() - 1))]);
        if (roll < 80) {
            const int n = Int(1, 120);
            return Must({{"op", "step"}, {"frames", n}}, a, n);
        }
        if (roll < 86) {
            // A stroke held over a few frames, as a finger does.
            json p = Point();
            if (!Must({{"op", "down"}, {"x", p[0]}, {"y", p[1]}}, a, 1)) return false;
            for (int i = Int(1, 8); i > 0; --i) {
                p = Point();
                if (!Must({{"op", "move"}, {"x", p[0]}, {"y", p[1]}}, a, 1)) return false;
            }
            return Must({{"op", "up"}, {"x", p[0]}, {"y", p[1]}}, a, 1);
        }
        if (roll < 89) {
            // The clock jumps: mostly hours, sometimes months, either way.
            const double s = Int(0, 9) == 0 ? Uniform(-4e7f, 4e7f) : Uniform(-7200, 86400);
            return Must({{"op", "clock"}, {"advance", s}}, a, 0);
        }
        if (roll < 91) {
            // The app goes to the background and comes back.
            return Must({{"op", "services"}, {"foreground", false}}, a, 0) &&
                   Must({{"op", "step"}, {"frames", 3}}, a, 3) &&
                   Must({{"op", "services"}, {"foreground", true}}, a, 0);
        }
        if (roll < 95) {
            const float seconds = Uniform(0.5f, 20);
            return Must({{"op", "wait"}, {"seconds", seconds}}, a, static_cast<long>(seconds * 60));
        }
        if (roll < 97) {
            // Whatever a player does with a full-screen ad, when one shows.
            static const char* const kActions[] = {"close", "reward", "click"};
            return Ask({{"op", "ad"}, {"action", kActions[Int(0, 2)]}}, a);
        }
        return CheckSane();
    }

    SoakOptions o_;
    std::mt19937_64 rng_;
    std::vector<std::string> targets_;
    std::unique_ptr<GameProcess> game_;
    std::string log_, lastCommand_, scene_;
    long frames_ = 0, counted_ = 0, commands_ = 0, clicksOk_ = 0, clicksRefused_ = 0;
    long startKb_ = 0, peakKb_ = 0;
    std::vector<std::pair<std::string, long>> sceneFrames_;
};

}  // namespace

int RunMonkey(const SoakOptions& options) {
    return Monkey(options).Run();
}

}  // namespace soak
