// The kill loop: the game killed with SIGKILL at random moments, each cold start checked.
#include <signal.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <random>
#include <string>

#include "game_process.h"
#include "profile_check.h"
#include "soak.h"

namespace soak {
namespace {

using nlohmann::json;

// The saved key whose acknowledged writes must survive every kill.
constexpr const char* kCounterKey = "SoakCounter";

class KillLoop {
  public:
    explicit KillLoop(const SoakOptions& o) : o_(o), rng_(o.seed) {}

    // The whole loop; 0 when nothing failed.
    int Run() {
        dataDir_ = o_.workDir + "/kill-data";
        log_ = o_.workDir + "/kill-game.log";
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        std::remove(log_.c_str());
        const double t0 = NowMs();
        std::printf("kill loop: %d kills, seed %llu (game log: %s)\n", o_.kills,
                    static_cast<unsigned long long>(o_.seed), log_.c_str());
        int duringBoot = 0;
        for (run_ = 0; run_ <= o_.kills; ++run_) {
            if (!Start()) return 1;
            const bool last = run_ == o_.kills;
            // Some kills land while the game boots, before anything is checked.
            const bool bootKill = !last && Int(0, 4) == 0;
            if (bootKill) {
                ++duringBoot;
                if (!PlayUntilKilled(Int(0, 300), false)) return 1;
                continue;
            }
            if (!CheckColdStart()) return 1;
            if (last) break;
            if (!PlayUntilKilled(Int(5, 900), true)) return 1;
        }
        json a;
        if (!Ask({{"op", "quit"}}, a)) return 1;
        const int status = game_->Wait(20000);
        if (status != 0)
            return Fail("quit did not end the game cleanly: " +
                        (status < 0 ? std::string("still running after 20 s")
                                    : GameProcess::DescribeStatus(status)));
        std::printf(
            "kill loop: %d kills (%d while booting) in %.1f s; %ld writes acknowledged, "
            "the last (%ld) read back after the last kill\n",
            o_.kills, duringBoot, (NowMs() - t0) / 1000, acknowledgedWrites_, acked_);
        std::printf("kill loop: passed\n");
        return 0;
    }

  private:
    int Fail(const std::string& what) {
        std::fprintf(stderr, "\nSOAK KILL LOOP FAILED (seed %llu, start %d): %s\n",
                     static_cast<unsigned long long>(o_.seed), run_, what.c_str());
        if (game_) std::fprintf(stderr, "end of the game's log:\n%s", game_->LogTail().c_str());
        return 1;
    }
    // As Fail, for the checks that answer whether to go on.
    bool Failed(const std::string& what) {
        Fail(what);
        return false;
    }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float Uniform(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }

    // A cold start on the same data folder, the clock an hour on for each start.
    bool Start() {
        game_.reset();
        char clock[32];
        std::snprintf(clock, sizeof clock, "2026-06-%02dT%02d:00:00", 1 + run_ / 24, run_ % 24);
        game_ = std::make_unique<GameProcess>(
            o_.game,
            std::vector<std::string>{"--no-draw", "--data-dir", dataDir_, "--seed",
                                     std::to_string(o_.seed + run_), "--clock", clock},
            log_);
        if (!game_->started()) return Failed("cannot start " + o_.game);
        return true;
    }

    // Sends a command and reads its answer (which must come).
    bool Ask(const json& command, json& answer) {
        std::string error;
        if (!game_->Ask(command, answer, o_.answerTimeoutMs, error)) return Failed(error);
        return true;
    }
    // As Ask, and the answer must be ok.
    bool Must(const json& command, json& answer) {
        if (!Ask(command, answer)) return false;
        if (!answer.value("ok", false))
            return Failed(command.dump() + " answered " + answer.dump().substr(0, 400) +
                          " where it must be ok");
        return true;
    }

    // After a kill: the game comes up, its state is sane, the last acknowledged write is there.
    bool CheckColdStart() {
        json s;
        bool settled = false;
        for (int i = 0; i < 60 && !settled; ++i) {
            json a;
            if (!Must({{"op", "wait"}, {"seconds", 0.5}}, a) || !Must({{"op", "state"}}, s))
                return false;
            const std::string scene = s.value("scene", "");
            settled = !s.value("loading", true) && scene != "Loading" && scene != "Plugins";
        }
        if (!settled) return Failed("the game did not come up within 30 s of game time");
        const std::vector<std::string> problems = CheckState(s);
        if (!problems.empty()) {
            std::string text = "the profile is not sane after a kill:";
            for (const std::string& p : problems) text += "\n  " + p;
            return Failed(text);
        }
        json pref;
        if (!Must({{"op", "pref"}, {"key", kCounterKey}}, pref)) return false;
        if (acked_ < 0 && !pref.contains("int")) return true;  // nothing written yet
        if (!pref.contains("int"))
            return Failed(std::string("the acknowledged write ") + kCounterKey + " = " +
                          std::to_string(acked_) + " was lost: the key reads " + pref.dump());
        const long v = pref["int"].get<long>();
        if (v < acked_ || v > sent_)
            return Failed(std::string(kCounterKey) + " reads " + std::to_string(v) +
                          "; acknowledged " + std::to_string(acked_) + ", sent at most " +
                          std::to_string(sent_));
        acked_ = v;  // read back from the store, so it is there now
        sent_ = v;
        return true;
    }

    // A random command for the play before a kill; counter writes are marked in `value`.
    json NextCommand(bool playing, long& value) {
        value = -1;
        const int roll = Int(0, 9);
        if (!playing || roll < 3) return {{"op", "step"}, {"frames", Int(1, 30)}};
        if (roll < 6) {
            value = ++sent_;
            return {{"op", "pref"}, {"key", kCounterKey}, {"int", value}};
        }
        if (roll < 8) return {{"op", "tap"}, {"x", Uniform(0, 1080)}, {"y", Uniform(0, 1920)}};
        if (roll < 9) return {{"op", "services"}, {"foreground", Int(0, 1) == 1}};
        return {{"op", "drag"},
                {"from", {Uniform(0, 1080), Uniform(0, 1920)}},
                {"to", {Uniform(0, 1080), Uniform(0, 1920)}},
                {"seconds", Uniform(0.05f, 0.5f)}};
    }

    // Keeps a few commands in flight for `ms` milliseconds, then kills the game with SIGKILL
    // in the middle of whatever it does. Answers that arrive must be ok; each acknowledged
    // counter write raises what must survive.
    bool PlayUntilKilled(int ms, bool playing) {
        struct Sent {
            std::string line;
            long value;
        };
        std::deque<Sent> inFlight;
        const double deadline = NowMs() + ms;
        while (NowMs() < deadline) {
            while (inFlight.size() < 4) {
                long value = -1;
                const std::string line = NextCommand(playing, value).dump();
                if (!game_->Send(line)) {
                    const int status = game_->Wait(5000);
                    return Failed("the game stopped reading commands: " +
                                  (status < 0 ? std::string("no exit yet")
                                              : GameProcess::DescribeStatus(status)));
                }
                inFlight.push_back({line, value});
            }
            std::string reply;
            bool timedOut = false;
            const int left = std::max(1, static_cast<int>(deadline - NowMs()));
            const double asked = NowMs();
            if (!game_->ReadAnswer(reply, std::min(left, o_.answerTimeoutMs), timedOut)) {
                if (timedOut && NowMs() - asked < o_.answerTimeoutMs) break;  // time to kill
                if (timedOut)
                    return Failed("no answer within the timeout to " + inFlight.front().line);
                const int status = game_->Wait(5000);
                return Failed("the game ended while answering " + inFlight.front().line + ": " +
                              (status < 0 ? std::string("it closed its output")
                                          : GameProcess::DescribeStatus(status)));
            }
            const json answer = json::parse(reply, nullptr, false);
            if (answer.is_discarded() || !answer.value("ok", false))
                return Failed(inFlight.front().line + " answered " + reply.substr(0, 400) +
                              " where it must be ok");
            if (inFlight.front().value >= 0) {
                acked_ = inFlight.front().value;
                ++acknowledgedWrites_;
            }
            inFlight.pop_front();
        }
        game_->Kill();
        const int status = game_->Wait(1000);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return Failed("the game had ended before the kill: " +
                          GameProcess::DescribeStatus(status));
        return true;
    }

    SoakOptions o_;
    std::mt19937_64 rng_;
    std::unique_ptr<GameProcess> game_;
    std::string dataDir_, log_;
    int run_ = 0;
    long acked_ = -1;  // the last counter value whose write was acknowledged
    long sent_ = 0;    // the last counter value sent
    long acknowledgedWrites_ = 0;
};

}  // namespace

int RunKillLoop(const SoakOptions& options) {
    return KillLoop(options).Run();
}

}  // namespace soak
