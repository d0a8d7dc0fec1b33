// The 19 kinds of food and potion; the number is also the kind's index in the catalogue.
// Names are part of the saved data ("Food_" + name), so they never change. The kinds live
// here because the saved profile (Utils) keys the stock by them; the pet simulation uses
// them as Manager::FoodType (simulation/food_type.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Do {

enum class FoodType {
    GrimaceShake = 0,
    Chilli = 1,
    FatPills = 2,
    SlimmingPills = 3,
    Bread = 4,
    Cockroach = 5,
    BlackFly = 6,
    SpoiledMilk = 7,
    Apple = 8,
    Biscuit = 9,
    Lizard = 10,
    Canned = 11,
    Mouse = 12,
    Fish = 13,
    SpoiledMeat = 14,
    SleepingPills = 15,
    Toxic = 16,
    Paracetamol = 17,
    MaxEnergy = 18,
};

// How many kinds there are.
constexpr int kFoodTypeCount = 19;

// The enumeration names, in order.
constexpr std::array<std::string_view, kFoodTypeCount> kFoodTypeNames = {
    "GrimaceShake",  "Chilli",   "FatPills",    "SlimmingPills", "Bread",
    "Cockroach",     "BlackFly", "SpoiledMilk", "Apple",         "Biscuit",
    "Lizard",        "Canned",   "Mouse",       "Fish",          "SpoiledMeat",
    "SleepingPills", "Toxic",    "Paracetamol", "MaxEnergy",
};

// The name of a kind ("Bread"); "" for a value outside the enumeration.
constexpr std::string_view FoodTypeName(FoodType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kFoodTypeCount ? kFoodTypeNames[i] : std::string_view();
}

// The kind with the given name, if there is one.
constexpr std::optional<FoodType> FoodTypeFromName(std::string_view name) {
    for (int i = 0; i < kFoodTypeCount; ++i)
        if (kFoodTypeNames[i] == name) return static_cast<FoodType>(i);
    return std::nullopt;
}

}  // namespace Do
