#include "simulation/anger.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/clock.h"
#include "platform/log.h"

namespace Manager {

namespace {
constexpr int64_t kTicksPerSecond = platform::Clock::kTicksPerSecond;
}

void Anger::Restore(float revivalLength, int64_t now, PetStore& store) {
    angryDead = store.Flag("IsAngryDead");
    current = 0;
    time = 0;
    revivalTime = 0;
    if (angryDead) {
        auto end = store.Moment("State_Revival");
        if (!end) {
            platform::Log::Warning("Anger death without a readable end moment: it ends now");
            return;
        }
        // Whole seconds, towards zero; a death never lasts longer than a whole one (a clock
        // set back, or a damaged moment, would otherwise keep the pet dead for years).
        const int64_t left = platform::Clock::Difference(*end, now) / kTicksPerSecond;
        // A death that ended while the game was closed reads 0 (it ends on the first frame).
        revivalTime = static_cast<float>(std::clamp<int64_t>(left, 0, int64_t{1} << 40));
        if (revivalTime > revivalLength) {
            store.WarnOnce("State_Revival",
                           "Saved moment 'State_Revival' leaves " + std::to_string(left) +
                               " s of an anger death, more than the whole " +
                               std::to_string(static_cast<int>(revivalLength)) + " s; using " +
                               std::to_string(static_cast<int>(revivalLength)));
            revivalTime = revivalLength;
        }
        return;
    }
    if (auto until = store.Moment("State_Angry")) {
        double r = static_cast<double>(platform::Clock::Difference(*until, now)) / kTicksPerSecond;
        if (r >= 100) return;
        current = static_cast<float>(std::trunc(r));
        time = 1;
        if (current < 0) {
            current = 0;
            time = 0;
        }
    }
}

float Anger::Add(float count) {
    current = std::clamp(current + count, 0.f, 100.f);
    return current;
}

void Anger::Remember(float count, int64_t now, PetStore& store) {
    // The moment the anger will have calmed away, with a 5-second grace.
    const double ahead = current > 0 ? current + 5.0 : 0.0;
    store.SetMoment("State_Angry", platform::Clock::AddSeconds(now, ahead));
    if (current > 0)
        time = count > 0 ? 6.f : 1.f;
    else
        time = 0;
}

void Anger::Die(float revivalLength, int64_t now, PetStore& store) {
    SetAngryDead(true, store);
    revivalTime = revivalLength;
    store.SetMoment("State_Revival", platform::Clock::AddSeconds(now, revivalTime));
}

void Anger::SetAngryDead(bool value, PetStore& store) {
    angryDead = value;
    store.SetFlag("IsAngryDead", value);
}

std::optional<float> Anger::Calm(float dt) {
    if (time <= 0) return std::nullopt;
    time -= dt;
    if (time > 0) return std::nullopt;
    current = std::max(0.f, current - 1);
    time = current > 0 ? 1.f : 0.f;
    return current;
}

float Anger::CountDown(float dt) {
    revivalTime -= dt;
    return revivalTime;
}

void Anger::EndIfOver(PetStore& store) {
    if (revivalTime > 0) return;
    revivalTime = 0;  // over: the timer reads 0, not the last frame's overshoot
    SetAngryDead(false, store);
}

}  // namespace Manager
