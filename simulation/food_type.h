// The 19 kinds of food and potion in the simulation's namespace. They are defined with the
// saved profile (foundation/food_type.h), which keys the stock by them.
#pragma once

#include "foundation/food_type.h"

namespace Manager {
using Do::FoodType;
using Do::FoodTypeFromName;
using Do::FoodTypeName;
using Do::kFoodTypeCount;
using Do::kFoodTypeNames;
}  // namespace Manager
