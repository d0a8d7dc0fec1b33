// The food stock over a store: a fresh profile's holdings, a bite, a purchase, a reward.
#include "simulation/stock.h"

#include <gtest/gtest.h>

#include "support/memory_pet_store.h"

using Manager::FoodType;
using Manager::Stock;

namespace {

// Runs a chain of changes on one stock and checks after each that the new count is both returned
// and saved, and that the other kinds keep theirs.
TEST(StockTest, TakeGiveAndGrantChangeOnlyTheirKind) {
    testsupport::MemoryPetStore store;
    Stock stock(store);
    EXPECT_EQ(stock.Count(FoodType::Bread), 3);  // a fresh profile
    EXPECT_EQ(stock.Count(FoodType::Lizard), 1);
    EXPECT_EQ(stock.Count(FoodType::Fish), 0);

    struct Step {
        const char* what;
        void (*act)(Stock&);
        FoodType kind;
        int after;
    };
    // The order matters, as each row builds on the last: fish go from 0 to 1, then 1 + 3 = 4.
    // Grant sets the holding to one instead of adding, so the second leaves 1.
    const Step steps[] = {
        {"a bite of bread", [](Stock& s) { EXPECT_EQ(s.Take(FoodType::Bread), 2); },
         FoodType::Bread, 2},
        {"the last lizard", [](Stock& s) { EXPECT_EQ(s.Take(FoodType::Lizard), 0); },
         FoodType::Lizard, 0},
        {"a fish bought", [](Stock& s) { EXPECT_EQ(s.Give(FoodType::Fish), 1); }, FoodType::Fish,
         1},
        {"three more fish", [](Stock& s) { EXPECT_EQ(s.Give(FoodType::Fish, 3), 4); },
         FoodType::Fish, 4},
        {"fat pills won", [](Stock& s) { s.Grant(FoodType::FatPills); }, FoodType::FatPills, 1},
        {"won again: still one", [](Stock& s) { s.Grant(FoodType::FatPills); }, FoodType::FatPills,
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A copy, since the step changes the store's own map. Kinds without an entry yet are not
        // compared.
        const auto before = store.food;
        step.act(stock);
        EXPECT_EQ(stock.Count(step.kind), step.after);
        EXPECT_EQ(store.food.at(step.kind), step.after);  // saved
        for (const auto& [kind, count] : before)
            if (kind != step.kind) EXPECT_EQ(store.food.at(kind), count);
    }
    EXPECT_EQ(stock.Count(FoodType::Bread), 2);
}

}  // namespace
