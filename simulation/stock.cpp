#include "simulation/stock.h"

namespace Manager {

Stock ProfileStock() {
    static ProfileStore profile;  // holds nothing of its own: every call reads the profile
    return Stock(profile);
}

int Stock::Take(FoodType type) {
    const int left = _store.Food(type) - 1;
    _store.SetFood(type, left);
    return left;
}

int Stock::Give(FoodType type, int count) {
    const int held = _store.Food(type) + count;
    _store.SetFood(type, held);
    return held;
}

}  // namespace Manager
