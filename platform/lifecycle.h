// Internal: drives the component lifecycle for GameObject, SceneManager and Engine.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"

namespace platform {

class Lifecycle {
  public:
    // While a scene is being built, Awake and OnEnable wait until the whole scene exists.
    static void BeginBuild();
    static void EndBuild();
    static bool Building();
    // A component was attached to an object: wake it now, or after the build.
    static void Attached(Component* c);
    // Runs Awake/OnEnable for every component under `obj` that is active and not yet awake.
    static void Activate(GameObject* obj);
    // Runs OnDisable for every enabled component under `obj`.
    static void Deactivate(GameObject* obj);
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c);
    // OnDisable and OnDestroy for everything under `obj`, children first.
    static void Tear(GameObject* obj);
    static void TearComponent(Component* c);
    // Calls Start on every component waiting for it.
    static void RunPendingStarts();
    // The components that receive Update calls (nulls are removed ones).
    static std::vector<Component*>& Live();
    // The frame calls: each started live component whose type has the call gets it, in the
    // order the components were enabled.
    static void RunFixedUpdates();
    static void RunUpdates();
    static void RunLateUpdates();
    // Whether the component's Start has run (only started ones get frame calls).
    static bool Started(const Component* c) { return c->started_; }
    static void Compact();
    static void Reset();

  private:
    // One frame call over the live list (`skip`: the bit of a type without the call).
    template <class F>
    static void RunFrameCall(uint8_t skip, F&& call);
};

}  // namespace platform

namespace platform {
// The end-of-frame destroy queue.
class DestroyQueue {
  public:
    static void Add(GameObject* obj);
    static void Add(Component* c);
    // Tears down and deletes everything queued (objects queued meanwhile too).
    static void Flush();
};
}  // namespace platform
