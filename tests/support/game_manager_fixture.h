// A pet simulation on a fresh profile in a temporary folder, with the clock held still:
// the fixture of the simulation's tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/my_pref.h"
#include "foundation/ticks.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/permission.h"
#include "platform/store.h"
#include "simulation/game_manager.h"

namespace testsupport {

constexpr int64_t kSec = platform::Clock::kTicksPerSecond;

// A pet simulation on a fresh profile in a temporary folder, with the clock held still.
class GameManagerFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    int64_t t0 = platform::Clock::FromCivil(2026, 12, 23, 12, 0, 0);
    std::vector<std::string> warnings;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quib-gm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(platform::Store::Profile().Open(dir.string()));
        platform::Clock::SetManual(t0);
        Manager::GameManager::ResetStatics();
        platform::Permission::Reset();
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Engine::Shutdown();
        platform::Store::Profile().Close();
        platform::Clock::SetReal();
        std::filesystem::remove_all(dir);
    }

    // Creates the simulation with all four rates = `reduce` (as a scene would configure it).
    Manager::GameManager* Create(float reduce = 1) {
        platform::Lifecycle::BeginBuild();
        auto* gm =
            platform::GameObject::Create("GameManager")->AddComponent<Manager::GameManager>();
        for (float& r : gm->reduceRates) r = reduce;
        platform::Lifecycle::EndBuild();
        return gm;
    }
    // Ends the run (objects gone, store closed) and starts a new one on the same profile.
    Manager::GameManager* Restart(float reduce = 1) {
        platform::Engine::Shutdown();
        platform::Store::Profile().Close();
        Manager::GameManager::ResetStatics();
        EXPECT_TRUE(platform::Store::Profile().Open(dir.string()));
        return Create(reduce);
    }
    // Runs frames of `step` seconds (at most the engine's 1/3 s cap) with the clock moving along.
    void Run(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) {
            platform::Clock::Advance(step);
            platform::Engine::Frame(step);
        }
    }
    static std::string Key(Manager::StateType t) {
        return std::string("State_") + Manager::StateTypeName(t);
    }
};

}  // namespace testsupport
