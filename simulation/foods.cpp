/*
 * Builds the starting food and potion list as a new vector on each call, so a caller may change
 * its copy freely. Row order matters: GameManager::Register sets every entry's Type from its
 * position, so a moved row would lend its name, picture and price to another kind.
 */
#include "simulation/foods.h"

namespace Manager {

// The rows with satiety points cost between 1.25 and 1.5 coins a point: Cockroach is 5 for 4,
// Canned food 60 for 40.
std::vector<Foods> DefaultCatalogue() {
    // Name, picture, price in coins, satiety points. Rewarded kinds cost nothing in coins.
    return {
        {"Grimace shake", FoodType::GrimaceShake, "items/GrimaceShake.png", 0, 0},
        {"Chilli", FoodType::Chilli, "items/Chilli.png", 40, 0},
        {"Fat pills", FoodType::FatPills, "items/FatPills.png", 0, 0},
        {"Slimming pills", FoodType::SlimmingPills, "items/SlimmingPills.png", 0, 0},
        {"Bread", FoodType::Bread, "items/Bread.png", 20, 15},
        {"Cockroach", FoodType::Cockroach, "items/Cockroach.png", 5, 4},
        {"Black fly", FoodType::BlackFly, "items/BlackFly.png", 3, 2},
        {"Spoiled milk", FoodType::SpoiledMilk, "items/SpoiledMilk.png", 8, 6},
        {"Apple", FoodType::Apple, "items/Apple.png", 15, 10},
        {"Biscuit", FoodType::Biscuit, "items/Biscuit.png", 25, 18},
        {"Lizard", FoodType::Lizard, "items/Lizard.png", 30, 22},
        {"Canned food", FoodType::Canned, "items/Canned.png", 60, 40},
        {"Mouse", FoodType::Mouse, "items/Mouse.png", 45, 32},
        {"Fish", FoodType::Fish, "items/Fish.png", 80, 55},
        {"Spoiled meat", FoodType::SpoiledMeat, "items/SpoiledMeat.png", 12, 8},
        {"Sleeping pills", FoodType::SleepingPills, "items/SleepingPills.png", 120, 0},
        {"Toxic", FoodType::Toxic, "items/Toxic.png", 150, 0},
        {"Paracetamol", FoodType::Paracetamol, "items/Paracetamol.png", 200, 0},
        {"Max energy", FoodType::MaxEnergy, "items/MaxEnergy.png", 500, 0},
    };
}

}  // namespace Manager
