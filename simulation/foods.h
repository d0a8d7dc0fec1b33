// One entry of the food and potion catalogue, and the catalogue the game ships with.
#pragma once

#include <string>
#include <vector>

#include "simulation/food_type.h"

namespace Manager {

struct Foods {
    std::string Name;    // display name (English); the interface translates through the string table
    FoodType Type = FoodType::GrimaceShake;  // set to the entry's index at creation
    std::string Sprite;  // picture, a path under the art folder
    int Price = 0;       // coins, for the kinds bought with coins
    int Ability = 0;     // satiety points, for the ordinary foods
};

// The shipped catalogue: 19 entries in FoodType order (see docs/economy.md for the reasoning).
std::vector<Foods> DefaultCatalogue();

}  // namespace Manager
