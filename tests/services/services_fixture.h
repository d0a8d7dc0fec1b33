// The "Plugins" scene built by its real builder and run frame by frame in this process on
// the local ad network, with short latencies from the settings, a fresh data folder and
// every log line collected: the fixture of the service managers' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/root_manager.h"
#include "platform/app_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/display.h"
#include "platform/scene.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/services/service_queue.h"
#include "platform/services/services.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "scenes/plugins_scene.h"
#include "scenes/scene_basics.h"
#include "services/ads_manager.h"
#include "services/handle_analytics.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"
#include "support/temp_dir.h"

namespace servicestest {

// SetUp only prepares and registers the scene; it does not load it. A test can therefore change
// settings, files, network and fill modes first and then call Boot. Most of the state touched here
// belongs to the whole process, which is why both SetUp and TearDown reset it.
class ServicesFixture : public ::testing::Test {
  protected:
    // Destroyed with the fixture, after TearDown has closed the profile store opened inside it.
    testsupport::TempDir dir;
    // Collects from SetUp on and is not emptied by a new boot: a test that boots several times and
    // counts lines clears it itself.
    std::vector<std::pair<platform::LogLevel, std::string>> lines;

    void SetUp() override {
        // Has to come before the settings below, which it would otherwise erase.
        platform::Settings::Clear();
        // Loads take 0.1 s, the services start in 0.1 s, a fetch takes 0.5 s.
        Set("ads.latency=0.1");
        Set("ads.init_latency=0.1");
        Set("remote.delay=0.5");
        // Keeps remote values out of tests that are not about them. Tests of a fetch set another
        // mode before they boot.
        Set("remote.fetch=\"failure\"");
        platform::App::SetDataDir(dir.Path());
        platform::Store::Profile().Open(dir.Path());
        platform::Display::SetOutputSize(540, 960);
        platform::Network::SetReachable(true);
        platform::AppState::SetForeground(true);
        platform::LocalNetwork::ResetAll();
        platform::LocalNetwork::SetRemoteConfigFile(dir.File("remote_config.json"));
        platform::AnalyticsStore::Game().Close();
        // The sink captures this fixture, so TearDown must remove it before the object is gone.
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            lines.emplace_back(level, text);
        });
        // Static values such as RevivalTime outlive the scene and would carry over from one test
        // to the next.
        Manager::GameManager::ResetStatics();
        Plugins::HandleAnalytics::LogRevival.clear();
        // The builder runs at each LoadSceneNow and not here, so one registration serves tests
        // that boot several times.
        platform::SceneManager::Register("Plugins", [] {
            scenes::BuildServices();
            scenes::BuildPluginServices();
        });
    }
    void TearDown() override {
        // Comes first, so the scene is taken down while the store, settings and log sink it worked
        // with are still in place.
        platform::Engine::Shutdown();
        platform::LocalNetwork::ResetAll();
        platform::LocalNetwork::SetRemoteConfigFile("");
        platform::AnalyticsStore::Game().Close();
        platform::Log::SetSink(nullptr);
        platform::Settings::Clear();
        platform::Store::Profile().Close();
        platform::Network::SetReachable(true);
        platform::AppState::SetForeground(true);
        platform::Time::timeScale = 1;
        Plugins::HandleAnalytics::LogRevival.clear();
        Manager::GameManager::ResetStatics();
    }

    // Takes one `key=value` assignment, with text values in their own quotes, as in
    // remote.fetch="auto".
    static void Set(const std::string& assignment) { platform::Settings::Set(assignment); }
    // Builds the "Plugins" scene and runs until the ad services have started and loaded.
    void Boot(float seconds = 1) {
        // The default of one second covers 0.1 s of start-up, 0.1 s of loading and the 0.5 s
        // fetch.
        platform::SceneManager::LoadSceneNow("Plugins");
        Seconds(seconds);
    }
    // Valid only after the scene has been loaded. After a shutdown and a new boot it must be
    // called again, because a kept reference would belong to the old manager.
    Plugins::AdsManager& Ads() { return *Plugins::AdsManager::Instance(); }
    Do::RootManager& Root() { return *Do::RootManager::Instance(); }
    static void Frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) platform::Engine::Frame(dt);
    }
    // Adding 0.5 before the cast rounds to the nearest frame instead of down, so a product just
    // under a whole number loses no frame. 1.5 s gives 90 frames.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // How many lines of `level` were exactly `text`.
    int Count(platform::LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& [l, t] : lines)
            if (l == level && t == text) ++n;
        return n;
    }
    // How many lines of any level begin with `prefix`.
    int CountPrefix(const std::string& prefix) const {
        int n = 0;
        // A search that may start only at position 0 can match only there, so this tests the
        // beginning without scanning the rest of the line.
        for (auto& [l, t] : lines)
            if (t.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Returns a copy in the order of logging, so lines written later do not change it.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> w;
        for (auto& [l, t] : lines)
            if (l == platform::LogLevel::Warning) w.push_back(t);
        return w;
    }
    // The pointer is tested first, so a missing overlay counts as hidden. An overlay under an
    // inactive parent counts as hidden too.
    bool Overlay() { return Ads()._loadingAds && Ads()._loadingAds->activeInHierarchy(); }
    static std::string Showing() { return platform::LocalNetwork::FullScreenShowing(); }
    // A failed ASSERT leaves only this helper: the test is marked as failed but carries on after
    // the call. The same holds for Act.
    static void Fill(const char* format, const char* mode) {
        platform::LocalNetwork::AdFormat f;
        ASSERT_TRUE(platform::LocalNetwork::ParseFormat(format, f));
        std::string error;
        ASSERT_TRUE(platform::LocalNetwork::SetFill(f, mode, &error)) << error;
    }
    static void Act(const char* action) {
        std::string error;
        ASSERT_TRUE(platform::LocalNetwork::Act(action, &error)) << error;
    }
};

constexpr auto kError = platform::LogLevel::Error;
constexpr auto kInfo = platform::LogLevel::Info;
constexpr auto kWarning = platform::LogLevel::Warning;

}  // namespace servicestest
