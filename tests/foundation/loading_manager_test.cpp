#include "foundation/loading_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "foundation/my_tween.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "support/temp_dir.h"

using namespace platform;
using Do::LoadingManager;

namespace {

// A loading screen with a bar, in a scene of its own, and stage targets drawn from a queue.
class LoadingTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::vector<std::string> log;
    std::deque<float> draws;
    LoadingManager* lm = nullptr;

    void SetUp() override {
        Store::Profile().Open(dir.Path());
        Log::SetSink([this](LogLevel, const std::string& t) { log.push_back(t); });
        SceneManager::Register("Loading", [this] { Build(); });
        SceneManager::Register("Next", [] { Do::MyTween::Create(); });
        SceneManager::Register("Second", [] { Do::MyTween::Create(); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Engine::Shutdown();
        Store::Profile().Close();
    }
    void Build() {
        Do::MyTween::Create();
        GameObject* obj = GameObject::Create("LoadingManager");
        lm = obj->AddComponent<LoadingManager>();
        GameObject* root = GameObject::Create("root", obj);
        root->AddComponent<RectTransform>();
        lm->root = root;
        GameObject* bar = GameObject::Create("sliderFill", root);
        bar->AddComponent<RectTransform>();
        lm->sliderFill = bar->AddComponent<Image>();
        lm->randomRange = [this](float lo, float hi) {
            if (draws.empty()) return (lo + hi) / 2;
            float v = draws.front();
            draws.pop_front();
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
            return v;
        };
    }
    // Runs frames of 10 ms until `seconds` have passed.
    void Run(float seconds) {
        int n = static_cast<int>(seconds * 100 + 0.5f);
        for (int i = 0; i < n; ++i) Engine::Frame(0.01f);
    }
    std::string Scene() { return SceneManager::GetActiveScene()->name(); }
    size_t IndexOf(const std::string& line) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == line) return i;
        return SIZE_MAX;
    }
};

}  // namespace

TEST_F(LoadingTest, CallbackPassesRunInTheirOrders) {
    SceneManager::LoadSceneNow("Loading");
    std::string order;
    for (char c : std::string("XYZ")) lm->AddCallBackLoadData([&order, c] { order += c; });
    for (char c : std::string("xyz")) lm->AddCallBackEndLoading([&order, c] { order += c; });
    lm->AddCallBackLoadData(nullptr);  // empty callbacks are skipped
    lm->CallEventEndLoading();
    EXPECT_EQ(order, "ZYXxyz");
    order.clear();
    lm->CallEventEndLoading();
    EXPECT_EQ(order, "") << "both lists are cleared";
}

TEST_F(LoadingTest, SingleLoadFillsInStagesThenRunsBothPasses) {
    SceneManager::LoadSceneNow("Loading");
    Engine::Frame(0.01f);
    draws = {0.3f, 0.8f};
    lm->LoadScene("Next");
    EXPECT_TRUE(lm->Showing());
    Run(0.29f);
    EXPECT_EQ(lm->progress(), 0) << "stage A waits DelayTime first";
    Run(0.03f);
    EXPECT_GT(lm->progress(), 0);
    EXPECT_LT(lm->progress(), 0.3f);
    Run(0.42f);  // 0.74 s: stage A (0.45 s) is nearly done
    EXPECT_EQ(Scene(), "Loading");
    Run(0.03f);
    EXPECT_EQ(Scene(), "Next");
    EXPECT_NEAR(lm->progress(), 0.3f, 0.02f);
    EXPECT_NE(IndexOf("Loading Scene End Fill"), SIZE_MAX);

    // The new scene's objects register when they start; their passes come later.
    std::string order;
    lm->AddCallBackLoadData([&] { order += "L"; });
    lm->AddCallBackEndLoading([&] { order += "E"; });
    // Stage B: 0.25 s then (0.8 - 0.3) * 1.5 = 0.75 s; stage C: 0.2 * 1.5 = 0.3 s.
    Run(0.95f);
    EXPECT_EQ(order, "");
    Run(0.1f);
    EXPECT_EQ(order, "L") << "load data runs after stage B";
    Run(0.25f);
    EXPECT_NE(IndexOf("Call Data Events"), SIZE_MAX);
    // A load-data callback registered during the end pause still runs before the end pass.
    lm->AddCallBackLoadData([&] { order += "l"; });
    EXPECT_TRUE(lm->Showing());
    Run(0.25f);
    EXPECT_EQ(order, "LlE");
    EXPECT_FALSE(lm->Showing());
    EXPECT_LT(IndexOf("Call Data Events"), IndexOf("Call End Loading Events"));
}

TEST_F(LoadingTest, DoubleLoadBringsBothScenesInTurn) {
    SceneManager::LoadSceneNow("Loading");
    Engine::Frame(0.01f);
    draws = {0.15f, 0.4f, 0.5f, 0.65f, 0.9f};
    lm->LoadScene("Next", "Second");
    // Stage A: 0.6 s delay, then 0.15 * 3 = 0.45 s.
    Run(1.04f);
    EXPECT_EQ(Scene(), "Loading");
    Run(0.03f);
    EXPECT_EQ(Scene(), "Next");
    int loadData = 0, endLoading = 0;
    lm->AddCallBackLoadData([&] { ++loadData; });
    // 0.25 + 0.75 (to B) + 0.3 (to C) + 0.6 + 1.95 (to D, the whole D counts).
    Run(3.8f);
    EXPECT_EQ(Scene(), "Next");
    EXPECT_EQ(loadData, 1);
    Run(0.1f);
    EXPECT_EQ(Scene(), "Second");
    lm->AddCallBackEndLoading([&] { ++endLoading; });
    // 0.25 + 0.75 (to E) + 0.3 (to 1) + the 0.2 s end pause.
    Run(1.45f);
    EXPECT_EQ(endLoading, 1);
    EXPECT_FALSE(lm->Showing());
    EXPECT_NEAR(lm->progress(), 1.f, 1e-4f);
}

TEST_F(LoadingTest, AScreenOpenedInAnotherSceneFillsWithoutLoading) {
    SceneManager::Register("Direct", [this] { Build(); });
    SceneManager::LoadSceneNow("Direct");
    bool ended = false;
    lm->AddCallBackEndLoading([&] { ended = true; });
    Run(0.05f);
    EXPECT_NE(IndexOf("Loading Auto"), SIZE_MAX);
    Run(3.5f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Scene(), "Direct");
    EXPECT_NE(IndexOf("Loading None Load Scene"), SIZE_MAX);
}

TEST_F(LoadingTest, TitleCountsDotsWhileShown) {
    SceneManager::LoadSceneNow("Loading");
    GameObject* t = GameObject::Create("text", lm->root);
    t->AddComponent<RectTransform>();
    lm->text = t->AddComponent<Text>();
    Engine::Frame(0.01f);
    lm->LoadScene("Next");
    std::vector<std::string> seen;
    for (int i = 0; i < 250; ++i) {
        Engine::Frame(0.01f);
        if (seen.empty() || seen.back() != lm->text->text()) seen.push_back(lm->text->text());
    }
    // The whole load takes 2.25 s: three writes, 0.75 s apart, then the cover is gone and
    // the routine ends at its next check without writing again.
    EXPECT_FALSE(lm->Showing());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "Loading.");
    EXPECT_EQ(seen[1], "Loading..");
    EXPECT_EQ(seen[2], "Loading...");
}

// A browser still fetching the game's files: the screen holds, its bar shows the arrival, and
// the staged fill starts from there once everything is in.
TEST_F(LoadingTest, TheBootWaitsForFilesStillArriving) {
    SceneManager::LoadSceneNow("Loading");
    Engine::Frame(0.01f);
    platform::Content::SetArrived(0.f);
    draws = {0.15f, 0.4f, 0.5f, 0.65f, 0.9f};
    lm->LoadScene("Next", "Second");
    Run(3.f);
    EXPECT_EQ(Scene(), "Loading") << "no scene is built before its files are there";
    EXPECT_EQ(lm->progress(), 0.f);
    platform::Content::SetArrived(0.5f);
    Run(0.02f);
    EXPECT_NEAR(lm->progress(), 0.05f, 1e-4f);
    platform::Content::SetArrived(1.f);
    // Then the boot's stages as usual, from the bar's place: 0.6 s delay, 0.45 s of fill.
    Run(1.04f);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_GE(lm->progress(), 0.05f) << "the bar never runs backwards";
    Run(0.04f);
    EXPECT_EQ(Scene(), "Next");
    EXPECT_NE(IndexOf("Loading: waiting for the game's files"), SIZE_MAX);

    // A later single load waits the same way.
    Run(8.f);
    platform::Content::SetArrived(0.25f);
    lm->LoadScene("Next");
    Run(2.f);
    EXPECT_EQ(Scene(), "Second");
    EXPECT_NEAR(lm->progress(), 0.05f, 1e-4f);
    platform::Content::SetArrived(1.f);
    Run(1.f);
    EXPECT_EQ(Scene(), "Next");
}
