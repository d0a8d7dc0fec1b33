// CanvasGroup: an alpha that multiplies into every interface element below, and switches
// for whether those elements take input.
#pragma once

#include "platform/routine.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the walk up: groups above this one are not applied.
    bool ignoreParentGroups = false;

    bool WantsUpdate() const override { return false; }

    // Product of the enabled groups' alphas from `obj` up.
    static float AlphaOf(const GameObject* obj);
    // False if an enabled group from `obj` up has interactable off.
    static bool Interactable(const GameObject* obj);
    // False if an enabled group from `obj` up has blocksRaycasts off.
    static bool BlocksRaycasts(const GameObject* obj);
};

}  // namespace platform
