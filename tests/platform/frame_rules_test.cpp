// The rules of the frame: the order of its steps, the fixed-step and frame-time caps, and
// the routines' waits (real time at a time scale of 0, waiting on a condition) and ends
// (stopped, or their owner disabled).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/tween.h"

using namespace platform;

namespace {
// Entries from components, engine hooks and a tween callback go into this one list, so their order
// across systems can be compared. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_log;

// Records its frame calls, and runs two routines that record where they resume.
class FrameProbe : public Behaviour {
  public:
    // Counts the calls since the start or since a test last set it to 0.
    int fixedSteps = 0;
    float fixedDelta = 0;
    // Set by a test to have this object destroyed from inside the next Update. Update clears it
    // after use, so the request is made once.
    GameObject* destroyInUpdate = nullptr;
    void Start() override {
        StartRoutine(EveryFrame());
        StartRoutine(AtTheEndOfEveryFrame());
    }
    void FixedUpdate() override {
        ++fixedSteps;
        // The delta is sampled inside the step because Time::deltaTime holds the fixed value only
        // there; after the frame it reads as the frame's own delta again.
        fixedDelta = Time::deltaTime;
        g_log.push_back("fixed");
    }
    void Update() override {
        g_log.push_back("update");
        if (destroyInUpdate) GameObject::Destroy(destroyInUpdate);
        destroyInUpdate = nullptr;
    }
    void LateUpdate() override { g_log.push_back("late"); }

  private:
    Routine EveryFrame() {
        while (true) {
            // The wait comes before the log entry, so an entry marks a resume and never the start
            // of the routine.
            co_await NextFrame();
            g_log.push_back("routine");
        }
    }
    Routine AtTheEndOfEveryFrame() {
        while (true) {
            co_await WaitEndOfFrame();
            g_log.push_back("end of frame");
        }
    }
};

class Mortal : public Behaviour {
  public:
    void OnDestroy() override { g_log.push_back("destroyed"); }
};

// Counts its frames and runs whatever routine a test gives it.
class Host : public Behaviour {
  public:
    // Serves as the clock of the routines below. Update runs before routines resume, so a routine
    // resumed in the nth frame reads n here.
    int frames = 0;
    void Update() override { ++frames; }
};

class FrameRulesTest : public ::testing::Test {
  protected:
    // Ids returned by Engine::AddHook, kept so that TearDown can remove the hooks before it shuts
    // the engine down.
    std::vector<int> hooks;
    void SetUp() override { g_log.clear(); }
    void TearDown() override {
        for (int h : hooks) Engine::RemoveHook(h);
        Engine::Shutdown();
    }
    // The lambda copies the pointer and not the text, so the name must outlive the hook. The
    // callers pass string literals, which do.
    void Hook(FramePhase phase, const char* name) {
        hooks.push_back(Engine::AddHook(phase, [name] { g_log.push_back(name); }));
    }
    static Host* NewHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};
}  // namespace

TEST_F(FrameRulesTest, OneFrameRunsItsStepsInOrder) {
    Hook(FramePhase::Input, "input");
    Hook(FramePhase::Render, "render");
    auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Mortal>();
    float value = 0;
    // Only the OnUpdate entry matters here; the animated value itself is not checked.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 100)
        .OnUpdate([] { g_log.push_back("tween"); });
    Engine::Frame(0);  // starts the probe (no fixed time owed)
    // Drops what the starting frame logged, so the list compared below holds exactly one frame.
    g_log.clear();
    probe->destroyInUpdate = victim;
    Engine::Frame(0.045f);  // owes two fixed steps of 0.02 s
    // The victim is destroyed by a call made during "update", yet its OnDestroy entry comes last:
    // destruction is put off until even the end-of-frame routines have run.
    const std::vector<std::string> want = {"input", "fixed",   "fixed",  "update",
                                           "routine", "tween", "late",   "render",
                                           "end of frame", "destroyed"};
    EXPECT_EQ(g_log, want);
    EXPECT_EQ(probe->fixedDelta, Time::fixedDeltaTime) << "a fixed step sees the fixed delta";
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.045f) << "and the frame its own afterwards";
}

TEST_F(FrameRulesTest, FixedStepsAndTheFrameTimeAreCapped) {
    // The field real is what Engine::Frame is given; deltaTime and fixedSteps are what the frame
    // should make of it after the cap and the time scale.
    struct Case {
        const char* what;
        float real, timeScale;
        int fixedSteps;
        float deltaTime;
    };
    // With steps of 0.02 s, 0.105 s owes five and leaves 0.005 s over. At double speed 0.0525 s
    // becomes the same 0.105 s, so again five. Two seconds are first cut to a third of a second,
    // which owes 16 steps, and the step cap then lets 8 run.
    const Case cases[] = {
        {"a short frame", 0.105f, 1, 5, 0.105f},
        {"a third of a second owes 16 steps: 8 run", 1.f / 3, 1, 8, 1.f / 3},
        {"two seconds count as a third", 2, 1, 8, 1.f / 3},
        {"double speed", 0.0525f, 2, 5, 0.105f},
        {"paused", 0.5f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Engine::Shutdown();  // no fixed time left over from the case before
        auto* probe = GameObject::Create("probe")->AddComponent<FrameProbe>();
        Engine::Frame(0);  // starts it
        probe->fixedSteps = 0;
        Time::timeScale = c.timeScale;
        // Only the difference is compared, so a case does not depend on where the game clock
        // stands when it begins.
        const float before = Time::time;
        Engine::Frame(c.real);
        EXPECT_EQ(probe->fixedSteps, c.fixedSteps) << c.what;
        EXPECT_FLOAT_EQ(Time::deltaTime, c.deltaTime) << c.what;
        // The unscaled delta keeps the full real time: the two-second case expects 2 here,
        // although its deltaTime is cut to a third.
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, c.real) << c.what;
        EXPECT_FLOAT_EQ(Time::time - before, c.deltaTime) << c.what;
    }
}

TEST_F(FrameRulesTest, RealTimeWaitsIgnoreTheTimeScaleAndGameTimeWaitsFollowIt) {
    struct Case {
        float timeScale;
        // A value of -1 means the wait has not ended within the 60 frames that are run.
        int realFrames, gameFrames;  // frames of 1/60 s until each wait of 0.5 s ends
    };
    // Half a second is 30 frames of 1/60 s. At a time scale of 2 each frame adds 1/30 s of game
    // time, so the game wait ends after 15, and at 0 it gains nothing and never ends.
    for (Case c : {Case{0, 30, -1}, Case{1, 30, 30}, Case{2, 30, 15}}) {
        Engine::Shutdown();
        Host* host = NewHost();
        int realAt = -1, gameAt = -1;
        // A coroutine lambda keeps its captures in the closure object and not in the coroutine
        // frame, so the closure must stay alive for as long as the routine can resume.
        host->StartRoutine([&]() -> Routine {
            co_await WaitRealtime(0.5f);
            realAt = host->frames;
        });
        host->StartRoutine([&]() -> Routine {
            co_await WaitSeconds(0.5f);
            gameAt = host->frames;
        });
        Time::timeScale = c.timeScale;
        for (int i = 0; i < 60; ++i) Engine::Frame(1 / 60.f);
        EXPECT_EQ(realAt, c.realFrames) << "time scale " << c.timeScale;
        EXPECT_EQ(gameAt, c.gameFrames) << "time scale " << c.timeScale;
    }
}

TEST_F(FrameRulesTest, WaitUntilResumesInTheFirstFrameItsConditionHolds) {
    Host* host = NewHost();
    bool ready = true;
    int resumedAt = -1, counterAt = -1;
    host->StartRoutine([&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        resumedAt = host->frames;
        // The counter is 1 when this wait begins. It reads 2 and 3 in the next two frames, which
        // is too low, and the fourth frame brings it to 4.
        co_await WaitUntil([&] { return host->frames >= 4; });
        counterAt = host->frames;
    });
    EXPECT_EQ(resumedAt, -1) << "a condition already true still waits for the next frame";
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(resumedAt, 1);
    for (int i = 0; i < 2; ++i) Engine::Frame(1 / 60.f);
    EXPECT_EQ(counterAt, -1);
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(counterAt, 4) << "checked after Update, in the frame it turned true";
    // A routine that runs off its end leaves the count without being stopped.
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(FrameRulesTest, AStoppedRoutineOrADisabledOwnerEndsItsRoutinesForGood) {
    Host* host = NewHost();
    int ticks = 0, childTicks = 0;
    // The closure is a named local, so the references it holds stay reachable each time the nested
    // routine resumes.
    auto child = [&]() -> Routine {
        while (true) {
            ++childTicks;
            co_await NextFrame();
        }
    };
    RoutineHandle ticking = host->StartRoutine([&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    });
    // This outer routine does nothing but wait on the child, which makes the child a nested
    // routine that must end together with it.
    host->StartRoutine([&]() -> Routine { co_await child(); });
    Engine::Frame(1 / 60.f);
    // One tick comes from the start, which runs up to the first wait, and one from the frame.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(childTicks, 2);

    host->StopRoutine(ticking);
    EXPECT_FALSE(ticking) << "the handle is cleared";
    for (int i = 0; i < 3; ++i) Engine::Frame(1 / 60.f);
    EXPECT_EQ(ticks, 2) << "a stopped routine never resumes";
    // Two ticks from before plus one for each of the three frames make five, so stopping one
    // routine leaves its sibling running.
    EXPECT_EQ(childTicks, 5) << "the others go on";

    host->SetEnabled(false);
    for (int i = 0; i < 3; ++i) Engine::Frame(1 / 60.f);
    EXPECT_EQ(childTicks, 5) << "disabling the owner ends its routines, nested ones too";
    EXPECT_EQ(Routines::Count(), 0u);
    host->SetEnabled(true);
    for (int i = 0; i < 3; ++i) Engine::Frame(1 / 60.f);
    EXPECT_EQ(childTicks, 5) << "enabling it again does not bring them back";
    // An empty handle would mean that nothing was started, so the comparison shows that the owner
    // accepts routines again.
    EXPECT_FALSE(host->StartRoutine([&]() -> Routine { co_await NextFrame(); }) == RoutineHandle{})
        << "but new ones start";
}
