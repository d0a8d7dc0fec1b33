/*
 * Advances the game clock and drives every per-frame step in a fixed order, with registered hooks
 * run at four points between the built-in steps. The hook list, the fixed-step accumulator and the
 * in-frame flag are shared by the static methods and outlive a single frame.
 */
#include "platform/engine.h"

#include <algorithm>

#include "platform/lifecycle.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace platform {
namespace {
struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};
std::vector<Hook> g_hooks;
int g_nextHook = 1;
float g_fixedAccumulator = 0;
bool g_inFrame = false;

void RunHooks(FramePhase phase) {
    for (size_t i = 0; i < g_hooks.size(); ++i)
        if (g_hooks[i].phase == phase) g_hooks[i].fn();
}

}  // namespace

void Engine::Frame(float realSeconds) {
    g_inFrame = true;
    if (realSeconds < 0) realSeconds = 0;
    Time::unscaledDeltaTime = realSeconds;
    // The cap comes before the scale, so a long stall cannot turn into one huge game step; the
    // unscaled clock still gets the full time.
    Time::deltaTime = std::min(realSeconds, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += realSeconds;
    ++Time::frameCount;

    RunHooks(FramePhase::Input);
    Lifecycle::RunPendingStarts();

    g_fixedAccumulator += Time::deltaTime;
    int steps = 0;
    float frameDelta = Time::deltaTime;
    Time::inFixedTimeStep = true;
    while (g_fixedAccumulator >= Time::fixedDeltaTime && steps < 8) {
        g_fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        // Code in FixedUpdate that reads deltaTime sees the fixed step; the frame's own value is
        // put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        Lifecycle::RunFixedUpdates();
        ++steps;
    }
    // Drops a backlog the eight steps could not clear. With a step of 0.02 and 0.25 accumulated,
    // 0.16 is used and the remaining 0.09 is cut to 0.02.
    if (steps == 8) g_fixedAccumulator = std::min(g_fixedAccumulator, Time::fixedDeltaTime);
    Time::inFixedTimeStep = false;
    Time::deltaTime = frameDelta;

    Lifecycle::RunUpdates();
    Routines::Step(Time::deltaTime, Time::unscaledDeltaTime);
    Tweens::Advance(Time::deltaTime, Time::unscaledDeltaTime);
    RunHooks(FramePhase::Tweens);
    Lifecycle::RunLateUpdates();
    RunHooks(FramePhase::Render);
    Routines::StepEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    DestroyQueue::Flush();
    // Runs after the flush, so slots emptied by this frame's destroyed components go too.
    Lifecycle::Compact();
    g_inFrame = false;
    SceneManager::ProcessPendingLoad();
}

int Engine::AddHook(FramePhase phase, std::function<void()> fn) {
    g_hooks.push_back({g_nextHook, phase, std::move(fn)});
    return g_nextHook++;
}

void Engine::RemoveHook(int id) {
    g_hooks.erase(
        std::remove_if(g_hooks.begin(), g_hooks.end(), [&](const Hook& h) { return h.id == id; }),
        g_hooks.end());
}

// Routines and tweens are cleared again after the unload to catch any that it started. Hooks stay
// registered.
void Engine::Shutdown() {
    Tweens::KillAll(false);
    Routines::Reset();
    SceneManager::UnloadAll();
    Routines::Reset();
    Tweens::KillAll(false);
    Time::Reset();
    g_fixedAccumulator = 0;
}

bool Engine::InFrame() {
    return g_inFrame;
}

}  // namespace platform
