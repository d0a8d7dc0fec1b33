/*
 * Runs two clocks over a store: a gym value that falls over time and practices that refill. Each
 * saves one moment ahead, when the value will have settled (gym at 1, practices at 5), and
 * restoring turns the distance from now into a value and a countdown. Restore comes before the
 * per-frame steps; adding or using then moves the saved moment along with the value. Strength is
 * read from the store on each call.
 */
#include "simulation/training.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "foundation/time_text.h"
#include "platform/clock.h"

namespace Manager {

namespace {
constexpr int64_t kTicksPerSecond = platform::Clock::kTicksPerSecond;

int64_t Later(int64_t ticks, double seconds) {
    return platform::Clock::AddSeconds(ticks, seconds);
}
}  // namespace

// A moment 4500 s ahead holds two whole steps and 900 s, so the value is 4 with 900 s to the next
// fall. With no moment, or one already passed, the gym rests at 1 with its clock stopped.
void Training::RestoreGym(int64_t now, PetStore& store) {
    gymCurrent = 1;
    gymTime = 0;
    auto saved = store.Moment("State_Gym");
    if (!saved) {
        store.SetMoment("State_Gym", now);
        return;
    }
    int64_t r = platform::Clock::Difference(*saved, now);
    if (r <= 0) return;
    int64_t s = r / kTicksPerSecond;
    int64_t points = 1 + s / 1800 + 1;
    gymTime = static_cast<float>(s % 1800);
    // On an exact multiple no step has begun yet: 3600 s gives 4 - 1 = 3 with a full 1800 s to
    // run.
    if (gymTime == 0) {
        points -= 1;
        if (points > 1) gymTime = kGymPointSeconds;
    }
    // The value lives in 1..100: a moment further ahead than a full gym (a clock set back,
    // a damaged moment) counts as full.
    if (points > 100) {
        store.WarnOnce("State_Gym", "Saved moment 'State_Gym' gives a gym value of " +
                                        std::to_string(points) + ", outside 1..100; using 100");
        points = 100;
    }
    gymCurrent = static_cast<float>(points);
}

void Training::RestorePractice(int64_t now, PetStore& store) {
    practiceCurrent = PracticeMax;
    practiceTime = 0;
    auto saved = store.Moment("State_Practice");
    if (!saved) {
        store.SetMoment("State_Practice", now);
        return;
    }
    int64_t r = platform::Clock::Difference(*saved, now);
    if (r <= 0) return;
    // 1500 s ahead gives 4 - 2 = 2 practices and 300 s to the next; 1200 s gives 3 and a full 600
    // s.
    int64_t s = r / kTicksPerSecond;
    practiceTime = static_cast<float>(s % 600);
    practiceCurrent = static_cast<int>(std::max<int64_t>(0, 4 - s / 600));
    if (practiceTime == 0) {
        practiceCurrent += 1;
        if (practiceCurrent < PracticeMax) practiceTime = kPracticeSeconds;
    }
    intPracticeTime = static_cast<int>(std::nearbyint(practiceTime));
}

int Training::GymLevel() const {
    if (gymCurrent >= 80) return 3;
    if (gymCurrent >= 50) return 2;
    if (gymCurrent >= 10) return 1;
    return 0;
}

float Training::AddGym(float value, int64_t now, PetStore& store) {
    if (gymCurrent > 1) {
        gymCurrent += value;
        if (gymCurrent >= 100) {
            gymCurrent = 100;
            gymTime = kGymPointSeconds;
            // The 99 points above the floor take 30 minutes each, 2970 in all. Counting from now
            // drops what went past 100.
            store.SetMoment("State_Gym", Later(now, 2970 * 60.0));
        } else {
            // A fall under way keeps its countdown; 3 points push the saved moment 5400 s further.
            int64_t base = store.Moment("State_Gym").value_or(now);
            store.SetMoment("State_Gym", Later(base, value * 1800.0));
        }
    } else {
        gymTime = kGymPointSeconds;
        gymCurrent += value;
        store.SetMoment("State_Gym", Later(now, value * 1800.0));
    }
    return gymCurrent / 100.f;
}

std::optional<float> Training::StepGym(float dt) {
    if (gymTime <= 0) return std::nullopt;
    gymTime -= dt;
    if (gymTime > 0) return std::nullopt;
    // The overshoot is dropped, so a call takes off one point at most. Nothing is saved, because
    // the stored moment is absolute and stays right as time passes.
    gymTime = 0;
    gymCurrent -= 1;
    const float fraction = gymCurrent / 100.f;
    if (gymCurrent > 1) gymTime += kGymPointSeconds;
    return fraction;
}

void Training::UsePractice(int64_t now, PetStore& store) {
    int64_t base;
    // Leaving a full set starts the countdown. Later uses let it run on and only put the moment of
    // being full 600 s further away.
    if (practiceCurrent >= PracticeMax) {
        base = now;
        practiceTime = kPracticeSeconds;
    } else {
        base = store.Moment("State_Practice").value_or(now);
    }
    practiceCurrent -= 1;
    store.SetMoment("State_Practice", Later(base, kPracticeSeconds));
}

void Training::FillPractice(int64_t now, PetStore& store) {
    practiceCurrent = PracticeMax;
    practiceTime = 0;
    store.SetMoment("State_Practice", now);
}

bool Training::StepPractice(float dt, int64_t now, PetStore& store) {
    if (practiceTime <= 0) return false;
    practiceTime -= dt;
    bool refilled = false;
    if (practiceTime <= 0) {
        refilled = true;
        practiceCurrent += 1;
        // Going from 3 to 4 leaves one practice to refill, so the moment becomes now + 600 s. The
        // countdown below keeps its overshoot by adding to it.
        store.SetMoment("State_Practice",
                        Later(now, (PracticeMax - practiceCurrent) * kPracticeSeconds));
        if (practiceCurrent <= 4) practiceTime += kPracticeSeconds;
    }
    int r = static_cast<int>(std::nearbyint(practiceTime));
    // A refill always reaches the listener: the last one ends at a whole second that was
    // already reported ("00:00:00"), and the counter must still move to 5/5.
    if (r == intPracticeTime && !refilled) return false;
    intPracticeTime = r;
    return true;
}

std::string Training::CounterText() const {
    return std::to_string(practiceCurrent) + "/" + std::to_string(PracticeMax);
}

std::string Training::TimeText() const {
    return practiceTime <= 0 ? std::string() : Do::FormatHms(practiceTime);
}

float Training::Energy(PetStore& store) {
    return static_cast<float>(store.Strength() * 25 + 100);
}

float Training::ExpFraction(PetStore& store) {
    return static_cast<float>(store.ExpStrength()) / static_cast<float>(store.Strength() * 10 + 10);
}

std::optional<int> Training::AddExp(int rep, PetStore& store) {
    int strength = store.Strength();
    if (strength > 4) return std::nullopt;
    // Summed in 64 bits and kept within an int: a huge saved experience cannot wrap.
    int64_t exp = int64_t{store.ExpStrength()} + rep + 10;
    int threshold = strength * 10 + 10;
    // At strength 2 the threshold is 30: 15 saved + 8 + 10 = 33 gives strength 3 with 3 left over.
    // One call raises one level at most.
    if (exp >= threshold) {
        exp -= threshold;
        store.SetStrength(strength + 1);
    }
    exp = std::clamp<int64_t>(exp, 0, INT32_MAX);
    store.SetExpStrength(static_cast<int>(exp));
    return static_cast<int>(exp);
}

}  // namespace Manager
