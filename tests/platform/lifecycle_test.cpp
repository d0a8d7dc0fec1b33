/*
 * Checks when the callbacks of a component run, from Awake to OnDestroy, and when its routines
 * end. Probes append "tag.Callback" to a shared list, while the tests build objects directly or
 * through registered scenes and step the engine with Engine::Frame. The list is then compared as a
 * whole where the exact sequence matters, or by position through IndexOf where only the order of
 * two calls does. Routine tests count ticks instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/scene.h"

using namespace platform;

namespace {
std::vector<std::string> g_calls;

class Probe : public Behaviour {
  public:
    // Tests set this after AddComponent returns, so a callback that ran inside AddComponent would
    // log an empty tag.
    std::string tag;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class Ticker : public Behaviour {
  public:
    int ticks = 0;
    // The tick is counted before the wait, so the count is one more than the number of waits that
    // have ended.
    Routine Tick() {
        while (true) {
            ++ticks;
            co_await WaitSeconds(0.1f);
        }
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    // Clearing here and not at the end also drops whatever calls the shutdown of the test before
    // may have logged.
    void SetUp() override { g_calls.clear(); }
    void TearDown() override { Engine::Shutdown(); }
    // A missing entry gives SIZE_MAX, which is above any real index: it fails a "less than" check
    // on the left side but passes one on the right.
    static size_t IndexOf(const std::string& s) {
        for (size_t i = 0; i < g_calls.size(); ++i)
            if (g_calls[i] == s) return i;
        return SIZE_MAX;
    }
};
}  // namespace

TEST_F(LifecycleTest, EveryAwakeOfAFreshSceneRunsBeforeAnyStart) {
    SceneManager::Register("Two", [] {
        // The tag is set only after AddComponent, and "a.Awake" is still expected in the list, so
        // Awake has to wait until the scene's function has gone past that assignment.
        auto* a = GameObject::Create("a")->AddComponent<Probe>();
        a->tag = "a";
        auto* b = GameObject::Create("b")->AddComponent<Probe>();
        b->tag = "b";
    });
    SceneManager::LoadSceneNow("Two");
    Engine::Frame(1 / 60.f);
    // Without this check a missing "b.Awake" would read as SIZE_MAX and the next comparison would
    // pass.
    ASSERT_NE(IndexOf("b.Awake"), SIZE_MAX);
    EXPECT_LT(IndexOf("a.Awake"), IndexOf("b.Awake"));
    EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Update"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    auto* obj = GameObject::Create("sleeper");
    // The object is made inactive before the component is added, which is what holds back Awake
    // and all later calls.
    obj->SetActive(false);
    obj->AddComponent<Probe>()->tag = "p";
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(g_calls.empty());
    obj->SetActive(true);
    Engine::Frame(1 / 60.f);
    // The whole list is compared, so one frame after activation must give each call once and
    // nothing else.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                                 "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsAtTheEndOfTheFrameAndUnloadSparesKeptObjects) {
    SceneManager::Register("A", [] {
        GameObject::Create("scene-only")->AddComponent<Probe>()->tag = "s";
        auto* kept = GameObject::Create("kept");
        kept->AddComponent<Probe>()->tag = "k";
        GameObject::DontDestroyOnLoad(kept);
    });
    SceneManager::Register("B", [] {});
    SceneManager::LoadSceneNow("A");
    Engine::Frame(1 / 60.f);
    // Leaves only the calls caused by the unload.
    g_calls.clear();
    // LoadScene only asks for the change, unlike LoadSceneNow used above, so the old scene is
    // intact until the next frame.
    SceneManager::LoadScene("B");
    EXPECT_TRUE(g_calls.empty()) << "a load waits for the frame's safe point";
    Engine::Frame(1 / 60.f);
    EXPECT_NE(IndexOf("s.OnDestroy"), SIZE_MAX);
    EXPECT_EQ(IndexOf("k.OnDestroy"), SIZE_MAX);
    EXPECT_NE(GameObject::Find("kept"), nullptr);
    EXPECT_EQ(GameObject::Find("scene-only"), nullptr);
}

TEST_F(LifecycleTest, RoutineStopsWithItsOwnerAndWaitsScaledTime) {
    auto* obj = GameObject::Create("t");
    auto* t = obj->AddComponent<Ticker>();
    t->StartRoutine(t->Tick());
    EXPECT_EQ(t->ticks, 1) << "a routine runs at once up to its first wait";
    // Twelve frames pass the first wait of 0.1 s but not a second one, so exactly one tick is
    // added.
    for (int i = 0; i < 12; ++i) Engine::Frame(0.01f);  // 0.12 s
    EXPECT_EQ(t->ticks, 2);
    obj->SetActive(false);
    // These 0.3 s would be enough for further ticks if the routine were still alive.
    for (int i = 0; i < 30; ++i) Engine::Frame(0.01f);
    EXPECT_EQ(t->ticks, 2) << "disabling the owner stops its routines";
    EXPECT_EQ(Routines::Count(), 0u);
    obj->SetActive(true);
    t->StartRoutine(t->Tick());
    GameObject::Destroy(obj);
    // Destroy takes effect at the end of a frame, so one frame must run before the new routine is
    // gone from the count.
    Engine::Frame(0.01f);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(LifecycleTest, WaitOfATenthEndsAfterSixFramesAtSixtyPerSecond) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    t->StartRoutine(t->Tick());  // waits 0.1 s between ticks
    for (int i = 0; i < 5; ++i) Engine::Frame(1 / 60.f);
    EXPECT_EQ(t->ticks, 1);
    // Six floats of 1/60 s may add up to slightly less than 0.1 s, so the wait has to end despite
    // a tiny remainder.
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(t->ticks, 2) << "the rounding of six 1/60 s steps must not cost a seventh frame";
}

namespace {
// Enables a fresh probe from its Update: the newcomer must not get frame calls before Start.
class Spawner : public Behaviour {
  public:
    bool spawned = false;
    void Update() override {
        // The flag keeps the second frame from making another probe with the same tag.
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Probe>()->tag = "n";
    }
};
}  // namespace

TEST_F(LifecycleTest, AComponentMadeDuringUpdateStartsBeforeItsFirstFrameCall) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Engine::Frame(1 / 60.f);
    // The probe is made in the Update of the first frame, so a second frame is run to give it its
    // Start and first frame calls.
    Engine::Frame(1 / 60.f);
    ASSERT_NE(IndexOf("n.Start"), SIZE_MAX);
    EXPECT_LT(IndexOf("n.Start"), IndexOf("n.Update"));
    EXPECT_LT(IndexOf("n.Start"), IndexOf("n.LateUpdate"))
        << "no LateUpdate in the frame it was made";
}
