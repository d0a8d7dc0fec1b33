// Where the pet's model keeps what outlives a run: saved moments (tick counts), flags, the
// strength level and its experience, and the food stock. The game's store is the profile
// (ProfileStore); the model's own tests use one in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulation/food_type.h"

namespace Manager {

class PetStore {
  public:
    virtual ~PetStore() = default;
    // The moment saved under `key`; nothing if absent or unreadable.
    virtual std::optional<int64_t> Moment(const std::string& key) = 0;
    virtual void SetMoment(const std::string& key, int64_t ticks) = 0;
    // A saved yes/no ("IsAngryDead", "IsDead", "IsFat"); false when absent.
    virtual bool Flag(const std::string& key) = 0;
    virtual void SetFlag(const std::string& key, bool value) = 0;
    // The strength level (0..5) and the experience towards the next one.
    virtual int Strength() = 0;
    virtual void SetStrength(int value) = 0;
    virtual int ExpStrength() = 0;
    virtual void SetExpStrength(int value) = 0;
    // How many of a kind the player holds.
    virtual int Food(FoodType type) = 0;
    virtual void SetFood(FoodType type, int value) = 0;
    // Reports a damaged saved value under `key` once.
    virtual void WarnOnce(const std::string& key, const std::string& message) = 0;
};

// The profile: saved moments through Do::Ticks, the rest through Do::Utils and Do::MyPref.
class ProfileStore final : public PetStore {
  public:
    std::optional<int64_t> Moment(const std::string& key) override;
    void SetMoment(const std::string& key, int64_t ticks) override;
    bool Flag(const std::string& key) override;
    void SetFlag(const std::string& key, bool value) override;
    int Strength() override;
    void SetStrength(int value) override;
    int ExpStrength() override;
    void SetExpStrength(int value) override;
    int Food(FoodType type) override;
    void SetFood(FoodType type, int value) override;
    void WarnOnce(const std::string& key, const std::string& message) override;
};

}  // namespace Manager
