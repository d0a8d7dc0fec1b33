// A mini-game scene built by its real builder and run frame by frame in this process, with
// a fresh profile, a fixed seed, and the analytics events and error lines collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/audio_manager.h"
#include "foundation/button_scale_animation.h"
#include "foundation/loading_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"
#include "support/temp_dir.h"

namespace minigametest {

// Runs the click listeners of the button at `path` under `root`, as a tap on it would; false
// when there is no such button.
inline bool ClickButton(platform::GameObject* root, const std::string& path) {
    platform::Transform* t = root ? root->transform().Find(path) : nullptr;
    auto* b = t ? t->gameObject()->GetComponent<Do::ButtonScaleAnimation>() : nullptr;
    if (!b) return false;
    for (auto& fn : Do::ButtonScaleAnimation::ClickListeners(b->onPointerClick))
        if (fn) fn();
    return true;
}

// Whether the bottom-anchored buttons `a` and `b` under `root` stand side by side, `a` left
// of `b` without overlapping.
inline bool SideBySide(platform::GameObject* root, const std::string& a, const std::string& b) {
    auto rect = [&](const std::string& path) -> const platform::RectTransform* {
        platform::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    };
    const platform::RectTransform *ra = rect(a), *rb = rect(b);
    if (!ra || !rb) return false;
    const float aRight = ra->anchoredPosition.x + ra->sizeDelta.x * (1 - ra->pivot.x);
    const float bLeft = rb->anchoredPosition.x - rb->sizeDelta.x * rb->pivot.x;
    return aRight <= bLeft;
}

class SceneFixture : public ::testing::Test {
  protected:
    struct Analytics : Plugins::AnalyticsBackend {
        std::vector<std::string> events;
        void LogEventWithString(const std::string& name) override { events.push_back(name); }
    };

    // Records what gameplay asks of the advertising service; rewards answer `reward`.
    struct Ads : Plugins::MonetizationBackend {
        std::vector<std::string> calls;
        bool reward = true;
        void ShowVideoReward(Do::Callback<bool> action) override {
            calls.push_back("reward");
            Do::Invoke(action, reward);
        }
        bool IsAvailableVideo() override { return true; }
        void ShowInterstitial(bool waitTime, Do::Callback<> onClose) override {
            calls.push_back(waitTime ? "interstitial(true)" : "interstitial(false)");
            Do::Invoke(onClose);
        }
        void ShowBanner() override { calls.push_back("showBanner"); }
        void HideBanner() override { calls.push_back("hideBanner"); }
        bool IsAdAvailable() override { return false; }
        void ShowAdIfAvailable() override {}
    };

    testsupport::TempDir dir;
    Analytics analytics;
    Ads ads;
    std::vector<std::string> errors;

    void SetUp() override {
        platform::Store::Profile().Open(dir.Path());
        platform::Display::SetOutputSize(540, 960);
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& t) {
            if (level == platform::LogLevel::Error) errors.push_back(t);
        });
        Plugins::SetAnalyticsBackend(&analytics);
        Plugins::SetMonetizationBackend(&ads);
        Manager::GameManager::ResetStatics();
        platform::SceneManager::Register("Home", [] {});
    }
    void TearDown() override {
        platform::Engine::Shutdown();
        Plugins::SetAnalyticsBackend(nullptr);
        Plugins::SetMonetizationBackend(nullptr);
        platform::Log::SetSink(nullptr);
        platform::Store::Profile().Close();
        platform::Time::timeScale = 1;
    }
    // Builds `scene` with `build` and runs until the loading cover is gone.
    void Open(const std::string& scene, void (*build)(), uint64_t seed = 5) {
        platform::Random::Seed(seed);
        platform::SceneManager::Register(scene, build);
        platform::SceneManager::LoadSceneNow(scene);
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            auto* lm = Do::LoadingManager::Instance();
            if (i > 5 && (!lm || !lm->Showing())) break;
        }
    }
    // Runs `n` frames of 1/60 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Frame(1.f / 60.f);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Whether the effect started within its repeat interval (it was just played).
    static bool JustPlayed(Do::SoundType type) {
        auto* a = Do::AudioManager::Instance();
        return a && a->TimeLeft(type) > 0;
    }
    bool Logged(const std::string& event) const {
        for (auto& e : analytics.events)
            if (e == event) return true;
        return false;
    }
};

}  // namespace minigametest
