/*
 * Plays the white-out in simulated 10 ms frames and checks its two halves: the fade to white that
 * ends in the complete callback or a scene change, and the fade back that hides or removes the
 * cover. Most cases start from a small scene A holding the fade group, its root and a timer pool,
 * and step the engine to just before or after the moment under test. The last case builds a fuller
 * interface to see what survives the move to scene B.
 */
#include "foundation/flash_manager.h"

#include <gtest/gtest.h>

#include "foundation/loading_manager.h"
#include "foundation/my_tween.h"
#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/rect_transform.h"
#include "platform/scene.h"

using namespace platform;

namespace {
// A white-out whose fade group sits under a root object, in a scene with a timer pool.
class FlashTest : public ::testing::Test {
protected:
    Do::FlashManager* flash = nullptr;
    GameObject* root = nullptr;
    void SetUp() override {
        SceneManager::Register("A", [this] {
            Do::MyTween::Create();
            root = GameObject::Create("flashRoot");
            GameObject* g = GameObject::Create("fade", root);
            g->AddComponent<RectTransform>();
            auto* group = g->AddComponent<CanvasGroup>();
            flash = GameObject::Create("FlashManager")->AddComponent<Do::FlashManager>();
            flash->fade = group;
            root->SetActive(false);
        });
        SceneManager::Register("B", [] { Do::MyTween::Create(); });
        SceneManager::LoadSceneNow("A");
        // The pool becomes MyTween::Instance only once it has started, which takes a frame.
        Engine::Frame(0.01f);
    }
    void TearDown() override { Engine::Shutdown(); }
    void Run(float seconds) {
        // The added 0.5 rounds to the nearest frame: 0.25 s gives 25.5, cut to 25. Without it, a
        // product just under a whole number would lose a frame.
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5f); i < n; ++i) Engine::Frame(0.01f);
    }
};
}  // namespace

TEST_F(FlashTest, FadesInCallsCompleteFadesOutThenHides) {
    int completed = 0, hidden = 0;
    flash->Flash([&] { ++completed; }, [&] { ++hidden; });
    EXPECT_TRUE(root->activeSelf());
    // 0.24 s is one frame short of the halfway point, 0.25 s of the 0.5 s Timer; the next run ends
    // one frame past it.
    Run(0.24f);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(flash->fade->alpha, 0.5f);
    Run(0.02f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hidden, 0);
    // Brings the total to 0.51 s, one frame past the whole Timer.
    Run(0.25f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_NEAR(Do::FlashManager::Timer, 0.5f, 1e-6);
}

TEST_F(FlashTest, FlashSceneChangesSceneBehindTheWhiteAndRunsTheLoadingCallbacks) {
    GameObject* lmObj = GameObject::Create("LoadingManager");
    auto* lm = lmObj->AddComponent<Do::LoadingManager>();
    std::string order;
    flash->FlashScene("B");
    Run(0.26f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
    // Registered only after B is active, as a new scene's objects would do, so the manager has to
    // outlive scene A and hold its passes back until now.
    lm->AddCallBackLoadData([&] { order += "L"; });
    lm->AddCallBackEndLoading([&] { order += "E"; });
    Run(0.3f);
    EXPECT_EQ(order, "LE");
    EXPECT_NE(GameObject::Find("flashRoot"), nullptr) << "the white stays over the new scene while it fades";
    Run(0.32f);
    EXPECT_EQ(GameObject::Find("flashRoot"), nullptr) << "the white-out leaves with its fade";
    EXPECT_EQ(GameObject::Find("FlashManager"), nullptr);
}

// The white-out sits in a scene's interface beside a singleton; the scene change must keep
// only the white-out, or the old singleton lives on and, when it finally goes, unregisters
// the new scene's one.
TEST(FlashSceneChange, KeepsOnlyTheWhiteOutAndLeavesTheNewScenesSingletonsAlone) {
    Do::FlashManager* flash = nullptr;
    SceneManager::Register("A", [&flash] {
        GameObject* ui = GameObject::Create("Interface");
        ui->AddComponent<RectTransform>();
        auto* canvas = ui->AddComponent<Canvas>();
        // A distinct value, so the check below can tell that the cover's own canvas took over this
        // order.
        canvas->sortingOrder = 40;
        // Puts the pool under the same interface as the white-out, so keeping the whole interface
        // would keep A's pool too.
        Do::MyTween::Create(ui);
        GameObject* root = GameObject::Create("flashRoot", ui);
        root->AddComponent<RectTransform>();
        GameObject* g = GameObject::Create("fade", root);
        g->AddComponent<RectTransform>();
        flash = GameObject::Create("FlashManager", ui)->AddComponent<Do::FlashManager>();
        flash->fade = g->AddComponent<CanvasGroup>();
        root->SetActive(false);
    });
    SceneManager::Register("B", [] { Do::MyTween::Create(); });
    SceneManager::LoadSceneNow("A");
    Engine::Frame(0.01f);
    ASSERT_NE(Do::MyTween::Instance(), nullptr);
    flash->FlashScene("B");
    // 0.4 s: past the scene change at about 0.25 s, with the cover still fading.
    for (int i = 0; i < 40; ++i) Engine::Frame(0.01f);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "B");
    GameObject* cover = GameObject::Find("flashRoot");
    ASSERT_NE(cover, nullptr) << "the white stays over the new scene while it fades";
    EXPECT_EQ(cover->parent(), nullptr);
    ASSERT_NE(cover->GetComponent<Canvas>(), nullptr) << "it draws on a canvas of its own";
    EXPECT_EQ(cover->GetComponent<Canvas>()->sortingOrder, 40);
    EXPECT_EQ(GameObject::Find("Interface"), nullptr) << "the old interface went with its scene";
    for (int i = 0; i < 60; ++i) Engine::Frame(0.01f);
    EXPECT_EQ(GameObject::Find("flashRoot"), nullptr) << "the white-out leaves with its fade";
    ASSERT_NE(Do::MyTween::Instance(), nullptr) << "the new scene's timer pool is still there";
    // A non-null instance could still be A's pool; its scene shows that it is B's.
    EXPECT_EQ(Do::MyTween::Instance()->gameObject()->scene(), SceneManager::GetActiveScene());
    Engine::Shutdown();
}
