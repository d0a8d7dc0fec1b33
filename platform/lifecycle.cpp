/*
 * Takes components through Awake, OnEnable, Start, the frame calls, OnDisable and OnDestroy, using
 * flags on the component so that hooks which trigger further changes do not repeat a step. During
 * a build, attached components only queue up, and the outermost EndBuild wakes them. Enabling puts
 * a component in the live list and queues its Start for the next RunPendingStarts. Destruction is
 * queued as well, and Flush tears down and removes what was collected.
 */
#include "platform/lifecycle.h"

#include <algorithm>

#include "platform/scene.h"

namespace platform {
namespace {
// Counts nested builds; only the end of the outermost one wakes components.
int g_building = 0;
// The weak pointer tells whether the component still exists, so it must be checked before the raw
// pointer is used.
std::vector<std::pair<Component*, std::weak_ptr<void>>> g_pendingWake;
std::vector<std::pair<Component*, std::weak_ptr<void>>> g_pendingStart;
// A component's updateSlot_ is its index here, or -1 when it is not listed. Removal leaves a null
// until Compact.
std::vector<Component*> g_live;
bool g_liveDirty = false;

std::vector<std::pair<GameObject*, std::weak_ptr<void>>> g_destroyObjects;
std::vector<std::pair<Component*, std::weak_ptr<void>>> g_destroyComponents;
}  // namespace

void Lifecycle::BeginBuild() {
    ++g_building;
}

void Lifecycle::EndBuild() {
    if (--g_building > 0) return;
    // Awake for the whole freshly built scene first, then OnEnable, so every Awake runs
    // before any Start (Start waits for the next frame step anyway).
    auto pending = std::move(g_pendingWake);
    g_pendingWake.clear();
    for (auto& [c, life] : pending) {
        // Components on inactive objects are dropped from the queue here; Activate wakes them when
        // their object becomes active.
        if (life.expired() || c->awoken_ || !c->gameObject_->activeInHierarchy()) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (auto& [c, life] : pending) {
        if (life.expired() || !c->awoken_) continue;
        if (c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy())
            EnableComponent(c);
    }
}

bool Lifecycle::Building() {
    return g_building > 0;
}

void Lifecycle::Attached(Component* c) {
    if (g_building > 0) {
        g_pendingWake.emplace_back(c, c->LifeToken());
        return;
    }
    if (!c->gameObject_->activeInHierarchy()) return;
    // Set before the call, so that an Awake which activates its own object again does not run
    // twice.
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && c->gameObject_->activeInHierarchy() && !c->onEnableCalled_)
        EnableComponent(c);
}

void Lifecycle::Activate(GameObject* obj) {
    if (g_building > 0) return;  // the build's end wakes everything
    if (!obj->activeInHierarchy()) return;
    // Copy: a hook may add components or children.
    std::vector<Component*> comps;
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // An earlier hook may have switched the object off, and the remaining components must then
        // stay asleep.
        if (!obj->activeInHierarchy()) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->onEnableCalled_ && obj->activeInHierarchy()) EnableComponent(c);
    }
    std::vector<GameObject*> kids;
    for (auto& ch : obj->children_) kids.push_back(ch.get());
    for (GameObject* k : kids)
        if (k->activeSelf_) Activate(k);
}

void Lifecycle::Deactivate(GameObject* obj) {
    std::vector<Component*> comps;
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (Component* c : comps)
        if (c->onEnableCalled_) DisableComponent(c);
    std::vector<GameObject*> kids;
    for (auto& ch : obj->children_) kids.push_back(ch.get());
    for (GameObject* k : kids) Deactivate(k);
}

void Lifecycle::EnableComponent(Component* c) {
    if (g_building > 0) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or
    // already enabled it.
    if (c->onEnableCalled_ || !c->enabled_ || !c->gameObject_->activeInHierarchy()) return;
    c->onEnableCalled_ = true;
    if (!c->WantsUpdate()) c->noFrameCall_ = Component::kNoFrameCall;
    if (c->updateSlot_ < 0 && c->noFrameCall_ != Component::kNoFrameCall) {
        c->updateSlot_ = static_cast<int>(g_live.size());
        g_live.push_back(c);
    }
    // A component switched off and on before its first Start is queued twice; started_ makes the
    // second entry a no-op.
    if (!c->started_) g_pendingStart.emplace_back(c, c->LifeToken());
    c->OnEnable();
}

void Lifecycle::DisableComponent(Component* c) {
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    if (c->updateSlot_ >= 0) {
        // Nulling the slot instead of erasing it keeps every other index valid, also for a
        // RunFrameCall loop in progress.
        g_live[static_cast<size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        g_liveDirty = true;
    }
    c->StopOwnedWork();
    c->OnDisable();
}

void Lifecycle::TearComponent(Component* c) {
    // Already torn down, or queued without ever having been awake: nothing is left to call.
    if (c->destroyQueued_ && !c->awoken_ && !c->onEnableCalled_) return;
    c->destroyQueued_ = true;
    if (c->onEnableCalled_) DisableComponent(c);
    c->StopOwnedWork();
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
}

void Lifecycle::Tear(GameObject* obj) {
    obj->destroyQueued_ = true;
    // Disables the whole subtree first, so its OnDisable calls come before the OnDestroy calls
    // below. Children are then torn down before this object's own components.
    Deactivate(obj);
    std::vector<GameObject*> kids;
    for (auto& ch : obj->children_) kids.push_back(ch.get());
    for (GameObject* k : kids) Tear(k);
    std::vector<Component*> comps;
    for (auto& c : obj->components_) comps.push_back(c.get());
    for (Component* c : comps) TearComponent(c);
}

void Lifecycle::RunPendingStarts() {
    // The size is read again each pass, so components enabled by a Start get theirs in the same
    // run. The entry is copied because such an addition may reallocate the vector.
    for (size_t i = 0; i < g_pendingStart.size(); ++i) {
        auto [c, life] = g_pendingStart[i];
        if (life.expired() || c->started_ || !c->onEnableCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    g_pendingStart.clear();
}

std::vector<Component*>& Lifecycle::Live() {
    return g_live;
}

// A component found to have none of the three calls leaves the list (it is compacted at the
// frame's end); one that comes or goes meanwhile is handled by the list's own rules (new ones
// wait for the next frame, removed ones leave a null).
template <class F>
void Lifecycle::RunFrameCall(uint8_t skip, F&& call) {
    // Fixing the count keeps components added by a call out of this pass.
    const size_t n = g_live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = g_live[i];
        if (!c || (c->noFrameCall_ & skip) || !Lifecycle::Started(c)) continue;
        call(c);
        // Still in its slot (not disabled or deleted by the call), and with nothing to call.
        if (g_live[i] == c && c->noFrameCall_ == Component::kNoFrameCall) {
            g_live[i] = nullptr;
            c->updateSlot_ = -1;
            g_liveDirty = true;
        }
    }
}

void Lifecycle::RunFixedUpdates() {
    RunFrameCall(Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void Lifecycle::RunUpdates() {
    RunFrameCall(Component::kNoUpdate, [](Component* c) { c->Update(); });
}

void Lifecycle::RunLateUpdates() {
    RunFrameCall(Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Lifecycle::Compact() {
    if (!g_liveDirty) return;
    g_liveDirty = false;
    size_t w = 0;
    for (size_t r = 0; r < g_live.size(); ++r) {
        if (!g_live[r]) continue;
        // Live entries slide down in order, so the calling order is kept, and each slot index must
        // follow its component.
        g_live[r]->updateSlot_ = static_cast<int>(w);
        g_live[w++] = g_live[r];
    }
    g_live.resize(w);
}

// Forgets all queues and the live list without calling any hook; slots are set to -1 so no
// component points into the emptied list.
void Lifecycle::Reset() {
    g_building = 0;
    g_pendingWake.clear();
    g_pendingStart.clear();
    for (Component* c : g_live)
        if (c) c->updateSlot_ = -1;
    g_live.clear();
    g_liveDirty = false;
    g_destroyObjects.clear();
    g_destroyComponents.clear();
}

// ------------------------------------------------------------------ DestroyQueue

void DestroyQueue::Add(GameObject* obj) {
    if (obj->destroyQueued_) return;
    obj->destroyQueued_ = true;
    g_destroyObjects.emplace_back(obj, obj->LifeToken());
}

void DestroyQueue::Add(Component* c) {
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    g_destroyComponents.emplace_back(c, c->LifeToken());
}

void DestroyQueue::Flush() {
    // Teardown hooks may queue more destruction, so this repeats until both queues are empty.
    while (!g_destroyObjects.empty() || !g_destroyComponents.empty()) {
        auto comps = std::move(g_destroyComponents);
        g_destroyComponents.clear();
        for (auto& [c, life] : comps) {
            if (life.expired()) continue;
            c->destroyQueued_ = false;  // let TearComponent run
            Lifecycle::TearComponent(c);
            // OnDisable or OnDestroy may have deleted the component already.
            if (life.expired()) continue;
            c->gameObject()->RemoveComponent(c);
            HierarchyVersion::Bump();
        }
        auto objs = std::move(g_destroyObjects);
        g_destroyObjects.clear();
        for (auto& [o, life] : objs)
            if (!life.expired()) GameObject::DestroyImmediate(o);
    }
}

}  // namespace platform
