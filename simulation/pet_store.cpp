/*
 * Forwards each call straight to the profile helpers and keeps no copy, so a value written here is
 * what the next read asks the profile for. Moments go through tick storage, flags and warnings
 * through the preferences, and strength, experience and food through the utilities. No range is
 * checked on the way, so callers must clamp values before saving them.
 */
#include "simulation/pet_store.h"

#include "foundation/my_pref.h"
#include "foundation/ticks.h"
#include "foundation/utils.h"

namespace Manager {

std::optional<int64_t> ProfileStore::Moment(const std::string& key) {
    return Do::Ticks::Read(key);
}
void ProfileStore::SetMoment(const std::string& key, int64_t ticks) {
    Do::Ticks::Write(key, ticks);
}
bool ProfileStore::Flag(const std::string& key) {
    return Do::MyPref::GetBool(key, false);
}
void ProfileStore::SetFlag(const std::string& key, bool value) {
    Do::MyPref::SetBool(key, value);
}
int ProfileStore::Strength() {
    return Do::Utils::Strength();
}
void ProfileStore::SetStrength(int value) {
    Do::Utils::SetStrength(value);
}
int ProfileStore::ExpStrength() {
    return Do::Utils::ExpStrength();
}
void ProfileStore::SetExpStrength(int value) {
    Do::Utils::SetExpStrength(value);
}
int ProfileStore::Food(FoodType type) {
    return Do::Utils::GetFood(type);
}
void ProfileStore::SetFood(FoodType type, int value) {
    Do::Utils::SetFood(type, value);
}
void ProfileStore::WarnOnce(const std::string& key, const std::string& message) {
    Do::MyPref::WarnOnce(key, message);
}

}  // namespace Manager
