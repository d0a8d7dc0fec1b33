// A pet store in memory for the simulation's rule tests: moments, flags, strength and stock
// in maps, the once-only warnings collected.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/utils.h"
#include "platform/clock.h"
#include "simulation/pet_store.h"

namespace testsupport {

// A second in ticks, and the moment the rule tests start at.
constexpr int64_t kTicksPerSecond = platform::Clock::kTicksPerSecond;
// `inline` gives all the files that include this header one shared object instead of a copy each.
inline const int64_t kStartMoment = platform::Clock::FromCivil(2026, 12, 23, 12, 0, 0);

// Tests fill and read the public fields directly, while the simulation's rules go through the
// PetStore methods; both see the same values.
class MemoryPetStore : public Manager::PetStore {
  public:
    std::map<std::string, int64_t> moments;
    std::map<std::string, bool> flags;
    std::map<Manager::FoodType, int> food;
    int strength = 0;
    int expStrength = 0;
    std::vector<std::string> warnings;
    // Counts calls, not changes: setting a value to what it already was adds one too. Filling the
    // fields directly does not count.
    int writes = 0;  // every Set... call

    // A key that was not set gives nullopt, which keeps it apart from a stored moment of 0 ticks.
    std::optional<int64_t> Moment(const std::string& key) override {
        auto it = moments.find(key);
        if (it == moments.end()) return std::nullopt;
        return it->second;
    }
    void SetMoment(const std::string& key, int64_t ticks) override {
        ++writes;
        moments[key] = ticks;
    }
    // A missing flag reads as false, the same as one set to false.
    bool Flag(const std::string& key) override {
        auto it = flags.find(key);
        return it != flags.end() && it->second;
    }
    void SetFlag(const std::string& key, bool value) override {
        ++writes;
        flags[key] = value;
    }
    int Strength() override { return strength; }
    void SetStrength(int value) override {
        ++writes;
        strength = value;
    }
    int ExpStrength() override { return expStrength; }
    void SetExpStrength(int value) override {
        ++writes;
        expStrength = value;
    }
    // Food that was not set reads as the game's default stock and is not entered in the map; a
    // stock set to 0 stays 0.
    int Food(Manager::FoodType type) override {
        auto it = food.find(type);
        return it == food.end() ? Do::Utils::DefaultFood(type) : it->second;
    }
    void SetFood(Manager::FoodType type, int value) override {
        ++writes;
        food[type] = value;
    }
    // Keeps repeats of the same key as well, so a test sees each call the rules made.
    void WarnOnce(const std::string& key, const std::string& message) override {
        warnings.push_back(key + ": " + message);
    }
};

}  // namespace testsupport
