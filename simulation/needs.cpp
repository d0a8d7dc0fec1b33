/*
 * Keeps each need twice: as a live value that drops once a minute, and as a saved moment, the time
 * at which it would have stood at 100. CatchUp has to run first, as it rebuilds the states in the
 * StateType order that Add and Percent index by. Add moves both forms together, while Step lowers
 * only the live value, because the passing of time already ages the saved moment.
 */
#include "simulation/needs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/ticks.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace Manager {

namespace {
constexpr int64_t kTicksPerSecond = platform::Clock::kTicksPerSecond;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;

int64_t Later(int64_t ticks, double seconds) {
    return platform::Clock::AddSeconds(ticks, seconds);
}

void Save(const State& s, int64_t ticks, PetStore& store) {
    store.SetMoment(Needs::Key(s.type), ticks);
}
}  // namespace

const char* StateTypeName(StateType type) {
    // The order must follow StateType. The names are also part of the save keys, so renaming one
    // loses that need's saved moment.
    static const char* kNames[] = {"Feeling", "Satiety", "Dirty", "Alertness"};
    return kNames[static_cast<int>(type)];
}

std::string Needs::Key(StateType type) {
    return std::string("State_") + StateTypeName(type);
}

void Needs::CatchUp(const float (&rates)[kStateCount], int64_t now, PetStore& store) {
    states.clear();
    for (int i = 0; i < kStateCount; ++i) {
        State s;
        s.type = static_cast<StateType>(i);
        s.reduce = rates[i] > 0 ? rates[i] : 1.f;
        if (rates[i] <= 0)
            platform::Log::Warning(std::string("A need's rate must be above 0; using 1 for ") +
                                   StateTypeName(s.type));
        auto saved = store.Moment(Key(s.type));
        if (saved) {
            s.timeSave = Do::Ticks::ToString(*saved);
            int64_t elapsed = platform::Clock::Difference(now, *saved);
            if (elapsed <= 0) {
                s.current = 0;
                s.time = 0;
            } else {
                // With a rate of 0.2 and 125 s elapsed, this gives 2 minutes and 5 s: the need
                // reads 99.6 and its next drop is 55 s away.
                int64_t minutes = elapsed / kTicksPerMinute;
                int64_t sec = (elapsed / kTicksPerSecond) % 60;
                // Far-away moments would overflow a float multiplication only in absurd cases;
                // clamp the minutes to keep the arithmetic finite.
                double m = static_cast<double>(std::min<int64_t>(minutes, int64_t{1} << 40));
                s.current = static_cast<float>(100.0 - m * s.reduce);
                if (sec == 0) {
                    s.time = 60;
                    s.current -= s.reduce;
                }
                if (s.current <= 0) {
                    s.current = 0;
                    s.time = 0;
                } else {
                    s.time = static_cast<float>(60 - sec);
                }
            }
        } else if (s.type == StateType::Alertness) {
            s.time = 60;
            s.current = 30;
            // The moment matches the starting value of 30: the 70 missing points at 0.12 a minute
            // take 35000 s.
            const int64_t at = Later(now, -70.0 / s.reduce * 60.0);
            s.timeSave = Do::Ticks::ToString(at);
            Save(s, at, store);
        } else {
            s.time = 0;
            s.current = 0;
            // 100 / reduce x 60 hours back: far enough that the need reads 0 on every start
            // until it is raised.
            const int64_t at = Later(now, -100.0 / s.reduce * 60.0 * 3600.0);
            s.timeSave = Do::Ticks::ToString(at);
            Save(s, at, store);
        }
        states.push_back(s);
    }
}

NeedChange Needs::Add(StateType type, float count, int64_t now, PetStore& store) {
    State& s = states[static_cast<size_t>(type)];
    int64_t at;
    // A running need is raised from where it is; one that has run out starts afresh from `count`
    // in the other branch.
    if (s.current >= 0 && s.time > 0) {
        s.current += count;
        if (s.current >= 100) {
            // Points above 100 are dropped, so the saved moment becomes now instead of moving into
            // the future.
            s.current = 100;
            s.time = 60;
            s.timeSave = Do::Ticks::ToString(now);
            Save(s, now, store);
            return {type, 1.f};
        }
        const int64_t base = Do::Ticks::Parse(s.timeSave).value_or(now);
        // Raising by 10 at 0.2 a minute moves the moment 50 minutes later. The running minute is
        // left alone.
        at = Later(base, static_cast<double>(count) / s.reduce * 60.0);
    } else {
        s.current = count;
        s.time = 60;
        // Starting at 30 with a rate of 0.2 puts the moment 350 minutes back.
        at = Later(now, (static_cast<double>(count) - 100.0) / s.reduce * 60.0);
    }
    s.timeSave = Do::Ticks::ToString(at);
    Save(s, at, store);
    return {type, s.current / 100.f};
}

NeedSteps Needs::Step(float dt, bool feelingHeld, bool alertnessHeld) {
    NeedSteps out;
    for (State& s : states) {
        if (s.type == StateType::Feeling && feelingHeld) continue;
        if (s.type == StateType::Alertness && alertnessHeld) continue;
        if (s.time <= 0) continue;
        s.time -= dt;
        if (s.time > 0) continue;
        s.current -= s.reduce;
        // The overshoot is dropped, and a long frame takes one step at most. At 0 or below the
        // clock stays stopped until Add; the reported fraction can then be slightly negative, as
        // 0.1 - 0.2 gives -0.001.
        if (s.current > 0) s.time = 60;
        if (out.count < kStateCount) out.changes[out.count++] = {s.type, s.current / 100.f};
    }
    return out;
}

float Needs::Percent(int id) const {
    if (id < 0 || id >= static_cast<int>(states.size())) return 0;
    return std::trunc(states[static_cast<size_t>(id)].current) + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace Manager
