// The player's stock of each food and potion, over a store: what is held, a bite taken, a
// purchase, a rewarded kind granted.
#pragma once

#include "simulation/pet_store.h"

namespace Manager {

class Stock {
  public:
    explicit Stock(PetStore& store) : _store(store) {}
    int Count(FoodType type) const { return _store.Food(type); }
    // One eaten: saves and returns the stock less one.
    int Take(FoodType type);
    // `count` bought: saves and returns the new stock.
    int Give(FoodType type, int count = 1);
    // A rewarded kind won: the stock becomes exactly one.
    void Grant(FoodType type) { _store.SetFood(type, 1); }

  private:
    PetStore& _store;
};

// The player's stock as the profile holds it.
Stock ProfileStock();

}  // namespace Manager
