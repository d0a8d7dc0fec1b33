// What the pet's model shows of itself (the driver's `state`): the four needs, anger and
// revival, the run-wide flags, the gym values, the food stock and the catalogue.
#include "foundation/utils.h"
#include "simulation/game_manager.h"
#include "simulation/stock.h"

namespace Manager {

void GameManager::Describe(platform::Reporter& out) const {
    platform::Reporter& needs = out.Part("needs");
    // The rate shown is the one in use, so a need configured with 0 shows 1.
    for (const State& st : states)
        needs.Part(StateTypeName(st.type))
            .Set("current", st.current)
            .Set("time", st.time)
            .Set("reduce", st.reduce);
    out.Part("anger").Set("current", angryCurrent).Set("time", angryTime);
    // This is the time left of the present death; "RevivalTime" below, different only in its
    // capital, is the length of a whole one.
    out.Set("revivalTime", revivalTime)
        .Set("IsAngryDead", _anger.angryDead)
        .Set("IsDead", _isDead)
        .Set("IsFat", _isFat)
        .Set("belugaTime", _belugaTime);
    out.Part("flags")
        .Set("IsAction", IsAction)
        .Set("IsPlaying", IsPlaying)
        .Set("IsContinue", IsContinue)
        .Set("IsSleeping", IsSleeping)
        .Set("IsGyming", IsGyming)
        .Set("IsRecord", IsRecord)
        .Set("IsMicrophonePermission", IsMicrophonePermission);
    out.Set("RevivalTime", RevivalTime);
    out.Part("gym")
        .Set("gymCurrent", gymCurrent)
        .Set("gymTime", gymTime)
        .Set("level", GymLevel())
        .Set("practiceCurrent", practiceCurrent)
        .Set("practiceTime", practiceTime)
        .Set("Strength", Do::Utils::Strength())
        .Set("ExpStrength", Do::Utils::ExpStrength())
        .Set("Energy", Energy());
    // The store is mutable, which lets this const method pass it on as a non-const one.
    const Stock stock(_store);
    platform::Reporter& food = out.Part("food");
    // The food part is still written to after this list is added, so references handed out by the
    // reporter must stay valid as it grows.
    platform::Reporter& catalogue = out.List("catalogue");
    for (const Foods& f : foods) {
        // Counts are keyed by type name. Register gives each entry its own type; two entries
        // sharing one would write to the same key.
        food.Set(FoodTypeName(f.Type), stock.Count(f.Type));
        catalogue.Part()
            .Set("Name", f.Name)
            .Set("Type", static_cast<int>(f.Type))
            .Set("Price", f.Price)
            .Set("Ability", f.Ability);
    }
}

}  // namespace Manager
