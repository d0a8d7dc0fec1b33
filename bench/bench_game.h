// The game as the benchmarks boot and drive it: the headless driver's options they share, and
// the wait for a scene to settle after the loading screen.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/headless_driver.h"

// The command line of a bench's game: the headless driver on `dataDir` at `size` ("WxH"),
// a fixed seed and clock, and the scenes themselves without ad screens over them.
inline std::vector<std::string> BenchGameArgs(const std::string& program,
                                              const std::string& dataDir,
                                              const std::string& size) {
    return {program, "--headless", "--data-dir", dataDir, "--seed", "7", "--clock",
            "2026-06-01T09:00:00", "--size", size, "--set", "root.isTestAD=true", "--set",
            "root.isTestVideoReward=true", "--set", "ads.appopen.fill=nofill"};
}

// Parses `args` (as BenchGameArgs gives them) into `options`; false with `error` set.
inline bool ParseBenchGameArgs(std::vector<std::string> args, app::AppOptions& options,
                               std::string& error) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Steps until the loading screen is gone and a scene of the game shows (at most 30 s of game
// time), then one more second; the scene then showing, or "" if it never settled.
inline std::string Settle(app::HeadlessDriver& driver) {
    for (int i = 0; i < 60; ++i) {
        driver.Handle(R"({"op":"wait","seconds":0.5})");
        const nlohmann::json s = driver.Handle(R"({"op":"state"})");
        const std::string scene = s.value("scene", "");
        if (!s.value("loading", true) && scene != "Loading" && scene != "Plugins") {
            driver.Handle(R"({"op":"wait","seconds":1})");
            return driver.Handle(R"({"op":"state"})").value("scene", "");
        }
    }
    return "";
}
