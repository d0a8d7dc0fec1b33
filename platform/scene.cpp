/*
 * Keeps a table of scene builders and swaps the active scene by running one of them. A load asked
 * for mid-frame is only noted; ProcessPendingLoad later hands it to LoadSceneNow, which tears down
 * the old scene, runs the builder against a fresh one and then tells the listeners. A second
 * scene, made on demand, sits outside this swap and goes only in UnloadAll. All state is file-wide
 * and has no lock.
 */
#include "platform/scene.h"

#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/system.h"

namespace platform {
namespace {
std::unique_ptr<Scene> g_active;
std::unique_ptr<Scene> g_kept;
// Non-null only while a builder runs; it then points to the scene g_active owns.
Scene* g_building = nullptr;
std::string g_pending;
bool g_hasPending = false;
int g_loads = 0;
std::vector<std::function<void(const std::string&)>> g_loadedListeners;
}  // namespace

// A function-local static is made on first use, so Register also works from static initialisers of
// other source files.
std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(const std::string& name, Builder builder) {
    Builders()[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return Builders().count(name) > 0;
}

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

// Only the latest request counts: asking for "A" and then "B" before the next ProcessPendingLoad
// loads just "B".
void SceneManager::LoadScene(const std::string& name) {
    g_pending = name;
    g_hasPending = true;
}

bool SceneManager::HasPendingLoad() {
    return g_hasPending;
}

void SceneManager::ProcessPendingLoad() {
    if (!g_hasPending) return;
    // Cleared before the load, so a request made while the scene is being built stays pending for
    // the next call.
    g_hasPending = false;
    LoadSceneNow(g_pending);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    auto it = Builders().find(name);
    // An unknown name returns before any teardown: the active scene stays, the load is not counted
    // and no listener runs.
    if (it == Builders().end()) {
        Log::Error("Scene not found: " + name);
        return;
    }
    KeptScene();
    if (g_active) {
        // Tear the old scene down first, then delete it, so OnDestroy sees a whole scene.
        for (auto& r : g_active->roots_) Lifecycle::Tear(r.get());
        // During Tear the old scene is still the active one; from here g_active is null while the
        // objects' destructors run.
        std::unique_ptr<Scene> old = std::move(g_active);
        old->roots_.clear();
    }
    DestroyQueue::Flush();
    g_active = std::make_unique<Scene>(name);
    HierarchyOrder::Bump();
    g_building = g_active.get();
    Lifecycle::BeginBuild();
    it->second();
    g_building = nullptr;
    Lifecycle::EndBuild();
    // The old scene's pictures that the new one does not show go back to the device, and
    // what the old scene freed goes back to the system.
    Resources::ReleaseUnused();
    System::ReturnFreedMemory();
    ++g_loads;
    for (auto& l : g_loadedListeners) l(name);
}

Scene* SceneManager::GetActiveScene() {
    return g_active.get();
}

Scene* SceneManager::KeptScene() {
    if (!g_kept) g_kept = std::make_unique<Scene>("DontDestroyOnLoad");
    return g_kept.get();
}

Scene* SceneManager::TargetScene() {
    if (g_building) return g_building;
    // Root objects made before any load get a scene too; it is not counted as a load.
    if (!g_active) g_active = std::make_unique<Scene>("Untitled");
    return g_active.get();
}

// The active scene goes first, so the kept objects still exist while it is torn down. Builders,
// listeners and the load count survive.
void SceneManager::UnloadAll() {
    if (g_active) {
        for (auto& r : g_active->roots_) Lifecycle::Tear(r.get());
        g_active->roots_.clear();
        g_active.reset();
    }
    if (g_kept) {
        for (auto& r : g_kept->roots_) Lifecycle::Tear(r.get());
        g_kept->roots_.clear();
        g_kept.reset();
    }
    g_hasPending = false;
    g_building = nullptr;
    HierarchyOrder::Bump();
    Lifecycle::Reset();
}

int SceneManager::loadCount() {
    return g_loads;
}

void SceneManager::AddLoadedListener(std::function<void(const std::string&)> listener) {
    g_loadedListeners.push_back(std::move(listener));
}

}  // namespace platform
