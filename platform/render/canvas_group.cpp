// CanvasGroup queries: walk the enabled groups from an object up.
#include "platform/render/canvas_group.h"

#include "platform/object.h"

namespace platform {

// Each query climbs the parent chain and folds in the enabled groups it meets. With no such group,
// or a null object, alpha is 1 and both switches read true.
float CanvasGroup::AlphaOf(const GameObject* obj) {
    float a = 1;
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        a *= g->alpha;
        // Tested after the multiply, so the group itself still counts: 0.5 under 0.8 gives 0.4,
        // but 0.5 when the lower group stops the walk.
        if (g->ignoreParentGroups) break;
    }
    return a;
}

bool CanvasGroup::Interactable(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* obj) {
    for (const GameObject* o = obj; o; o = o->parent()) {
        auto* g = o->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->blocksRaycasts) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace platform
