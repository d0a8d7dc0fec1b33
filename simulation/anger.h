// Anger, the anger death and its revival countdown without the engine: given the time and
// a store, they restore, rise, calm and count down, and return what changed.
#pragma once

#include <cstdint>
#include <optional>

#include "simulation/pet_store.h"

namespace Manager {

class Anger {
  public:
    float current = 0;      // 0..100
    float time = 0;         // seconds to the next calming step; 0 = not calming
    float revivalTime = 0;  // seconds left of an anger death
    bool angryDead = false;

    // Restores the death or the anger as of `now`; `revivalLength` is a whole death's length.
    void Restore(float revivalLength, int64_t now, PetStore& store);
    // Adds `count` (negative calms), clamped to 0..100; returns the new anger. Remember()
    // then saves it and arms the calming clock (the anger's listener runs between the two).
    float Add(float count);
    void Remember(float count, int64_t now, PetStore& store);
    // Starts an anger death of `revivalLength` seconds.
    void Die(float revivalLength, int64_t now, PetStore& store);
    void SetAngryDead(bool value, PetStore& store);

    // One frame while alive: the new anger when a calming step fell due.
    std::optional<float> Calm(float dt);
    // One frame while dead of anger: the seconds left (may be slightly below 0); End()
    // then revives the pet if the countdown is over (the revival listener runs between).
    float CountDown(float dt);
    void EndIfOver(PetStore& store);
};

}  // namespace Manager
