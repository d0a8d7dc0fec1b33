// The gym value, the practices and strength without the engine: given the time and a store,
// they restore, take training, fall back and refill, and return what changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulation/pet_store.h"

namespace Manager {

class Training {
  public:
    static constexpr int PracticeMax = 5;
    static constexpr float kGymPointSeconds = 1800;  // one gym point falls in 30 minutes
    static constexpr float kPracticeSeconds = 600;   // one practice refills in 10 minutes

    float gymCurrent = 1;  // 1..100; 1 is the floor
    float gymTime = 0;     // seconds to the next fall; 0 = not falling
    int practiceCurrent = PracticeMax;
    float practiceTime = 0;   // seconds to the next refill; 0 = nothing to refill
    int intPracticeTime = 0;  // the whole second last reported

    // The gym value and the practices as of `now`.
    void RestoreGym(int64_t now, PetStore& store);
    void RestorePractice(int64_t now, PetStore& store);

    int GymLevel() const;
    // Adds a bout's repetitions to the gym value; returns the new value as a fraction.
    float AddGym(float value, int64_t now, PetStore& store);
    // One frame of the gym clock: the new fraction when a point fell.
    std::optional<float> StepGym(float dt);

    // Takes one practice (the caller checks there is one).
    void UsePractice(int64_t now, PetStore& store);
    // Back to all practices at once.
    void FillPractice(int64_t now, PetStore& store);
    // One frame of the practice clock; true when the texts changed (a refill, or a new
    // whole second). `now` is read only when a practice is refilled.
    bool StepPractice(float dt, int64_t now, PetStore& store);
    // "3/5" and "00:09:59" (empty when nothing is refilling).
    std::string CounterText() const;
    std::string TimeText() const;

    // Strength: the energy of a practice, the progress to the next level, and experience
    // added after a practice (nothing past the top level; otherwise the new experience).
    static float Energy(PetStore& store);
    static float ExpFraction(PetStore& store);
    static std::optional<int> AddExp(int rep, PetStore& store);
};

}  // namespace Manager
