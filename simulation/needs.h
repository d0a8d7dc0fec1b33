// The four needs without the engine: given the time and a store, they catch up, take
// additions and run down, and return which need changed and to what.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/pet_store.h"
#include "simulation/state.h"

namespace Manager {

// A need that moved: its new value as a fraction (current / 100).
struct NeedChange {
    StateType type = StateType::Feeling;
    float fraction = 0;
};

// The needs that stepped in one frame, in list order.
struct NeedSteps {
    NeedChange changes[kStateCount];
    int count = 0;
};

class Needs {
  public:
    std::vector<State> states;  // four, in StateType order

    // Rebuilds the four needs from their saved moments as of `now` (a fresh install starts
    // Alertness at 30 and the others at 0, stopped). Rates at or below 0 are taken as 1.
    void CatchUp(const float (&rates)[kStateCount], int64_t now, PetStore& store);
    // Raises (or lowers) one need and saves its moved reference moment.
    NeedChange Add(StateType type, float count, int64_t now, PetStore& store);
    // One frame of decay; `feelingHeld` / `alertnessHeld` keep that need still this frame.
    NeedSteps Step(float dt, bool feelingHeld, bool alertnessHeld);
    // The whole part of a need (towards zero), 0 for an id out of range.
    float Percent(int id) const;

    // The saved key of a need ("State_Feeling").
    static std::string Key(StateType type);
};

}  // namespace Manager
