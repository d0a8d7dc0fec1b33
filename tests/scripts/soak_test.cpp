// The soak runs fail loudly: against a stand-in for the game that crashes, hangs, answers
// not-ok, reports an insane profile or forgets acknowledged writes, each run exits 1 and
// says what happened; against a stand-in that behaves, the monkey passes (so the failures
// are the faults', not the stand-in's).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A sane state answer of the house, as the driver gives it.
nlohmann::json SaneState() {
    nlohmann::json need = {{"current", 50.0}, {"reduce", 0.1}, {"time", 0.0}};
    nlohmann::json food = nlohmann::json::object();
    nlohmann::json catalogue = nlohmann::json::array();
    for (int i = 0; i < 19; ++i) {
        food["Kind" + std::to_string(i)] = 0;
        catalogue.push_back({{"Type", i}});
    }
    return {{"ok", true},
            {"scene", "Home"},
            {"loading", false},
            {"frame", 100},
            {"timeScale", 1.0},
            {"clock", "2026-06-01T09:00:00"},
            {"coins", 500},
            {"needs", {{"Feeling", need}, {"Satiety", need}, {"Dirty", need}, {"Alertness", need}}},
            {"anger", {{"current", 0.0}, {"time", 0.0}}},
            {"RevivalTime", 120.0},
            {"revivalTime", 0.0},
            {"IsAngryDead", false},
            {"IsDead", false},
            {"IsFat", false},
            {"flags",
             {{"IsAction", false},
              {"IsPlaying", false},
              {"IsContinue", false},
              {"IsSleeping", false},
              {"IsGyming", false},
              {"IsRecord", false},
              {"IsMicrophonePermission", true}}},
            {"gym",
             {{"gymCurrent", 1.0},
              {"Strength", 0},
              {"ExpStrength", 0},
              {"practiceCurrent", 5},
              {"level", 0}}},
            {"food", food},
            {"catalogue", catalogue}};
}

// The stand-in: a driver in bash that answers every line, with the fault its environment
// asks for. Scene names come from SCENES in turn, one per state answer, so the monkey sees
// every scene.
const char* kStandIn = R"(#!/bin/bash
n=0
i=0
read -r -a scenes <<< "$SCENES"
while IFS= read -r line; do
    n=$((n + 1))
    if [ -n "$CRASH_AT" ] && [ "$n" -ge "$CRASH_AT" ]; then kill -SEGV $$; fi
    if [ -n "$HANG_AT" ] && [ "$n" -ge "$HANG_AT" ]; then exec sleep 600; fi
    if [ -n "$NOTOK_AT" ] && [ "$n" -ge "$NOTOK_AT" ]; then
        echo '{"error":"refused","ok":false}'; continue
    fi
    case "$line" in
        *'"op":"state"'*)
            scene=${scenes[$((i % ${#scenes[@]}))]}; i=$((i + 1))
            echo "${STATE/__SCENE__/$scene}" ;;
        *'"op":"pref"'*'"int"'*) echo '{"ok":true}' ;;
        *'"op":"pref"'*) echo '{"absent":true,"ok":true}' ;;
        *'"op":"quit"'*) echo '{"ok":true}'; exit 0 ;;
        *) echo '{"ok":true}' ;;
    esac
done
)";

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        standIn = dir.File("game.sh");
        std::ofstream(standIn) << kStandIn;
        ASSERT_EQ(system(("chmod +x '" + standIn + "'").c_str()), 0);
    }

    struct Result {
        int status = -1;
        std::string output;
    };
    // Runs quib_soak `mode` against the stand-in with `env` (NAME=value ...) and `args`.
    Result Soak(const std::string& mode, const std::string& env, const std::string& args,
                const nlohmann::json& state = SaneState()) {
        nlohmann::json s = state;
        s["scene"] = "__SCENE__";
        const std::string command =
            "env STATE='" + s.dump() + "' SCENES='Home Gym Whack CrazyArrow Hungry' " + env +
            " '" QUIB_SOAK "' " + mode + " --game '" + standIn + "' --work '" + dir.Path() +
            "' " + args + " 2>&1";
        Result r;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
        const int status = pclose(pipe);
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    testsupport::TempDir dir;
    std::string standIn;
};

TEST_F(SoakTest, TheMonkeyPassesAGameThatBehaves) {
    const Result r = Soak("monkey", "", "--frames 3000");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("monkey: passed"), std::string::npos) << r.output;
}

TEST_F(SoakTest, EachFaultFailsTheMonkeyAndSaysWhat) {
    nlohmann::json poor = SaneState();
    poor["coins"] = -5;
    nlohmann::json ill = SaneState();
    ill["needs"]["Satiety"]["current"] = 140.0;
    struct Case {
        const char* fault;
        std::string env;
        nlohmann::json state;
        const char* says;
    };
    const Case cases[] = {
        {"crash", "CRASH_AT=40", SaneState(), "killed by signal 11"},
        {"hang", "HANG_AT=40", SaneState(), "the game hangs"},
        {"not ok", "NOTOK_AT=40", SaneState(), "where it must be ok"},
        {"coins below zero", "", poor, "coins = -5, outside 0.."},
        {"a need over 100", "", ill, "needs/Satiety/current = 140.0, outside 0..100"},
    };
    for (const Case& c : cases) {
        const Result r = Soak("monkey", c.env, "--frames 3000 --timeout 2", c.state);
        EXPECT_EQ(r.status, 1) << c.fault << "\n" << r.output;
        EXPECT_NE(r.output.find("SOAK MONKEY FAILED"), std::string::npos) << c.fault;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.fault << "\n" << r.output;
    }
}

TEST_F(SoakTest, TheKillLoopCatchesALostWriteAndACrashedColdStart) {
    // The stand-in acknowledges every write and keeps none.
    Result r = Soak("kill", "", "--kills 40");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("was lost"), std::string::npos) << r.output;

    r = Soak("kill", "CRASH_AT=2", "--kills 3");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("killed by signal 11"), std::string::npos) << r.output;
}

}  // namespace
