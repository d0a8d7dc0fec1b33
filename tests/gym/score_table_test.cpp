// The judges' score ranges and the show's coin reward.
#include "gym/score_table.h"

#include <gtest/gtest.h>

#include "gym/gym_manager.h"

using Gym::GymManager;
using Gym::JudgeScoreRange;

// Values sit on each bound and just below it: 90 gives {10, 11} and 89.9 gives {8, 11}. The input
// is not rounded first, since 49.5 stays with 40's range instead of rising to 50's.
TEST(GymScoreTable, EachRowsLowerBoundTakesThatRow) {
    struct Case {
        float g;
        int lo, hiExclusive;
    };
    const Case cases[] = {{100, 10, 11}, {95, 10, 11},  {90, 10, 11}, {89.9f, 8, 11}, {80, 8, 11},
                          {79, 7, 9},    {70, 7, 9},    {69, 6, 9},   {60, 6, 9},     {50, 5, 8},
                          {49.5f, 4, 7}, {40, 4, 7},    {30, 3, 6},   {20, 2, 5},     {19, 1, 3},
                          {10, 1, 3},    {9.99f, 0, 1}, {5, 0, 1},    {1, 0, 1}};
    for (const Case& c : cases) {
        Gym::ScoreRange r = JudgeScoreRange(c.g);
        EXPECT_EQ(r.lo, c.lo) << c.g;
        EXPECT_EQ(r.hiExclusive, c.hiExclusive) << c.g;
    }
}

TEST(GymShowCoins, TheAverageScoreTruncatedTimesTenAtLeastTen) {
    struct Case {
        int score, judges, coins;
    };
    // 29 over 3 judges is 9.67, cut to 9 and paid as 90. 2 over 3 cuts to 0, so the floor of 10
    // applies, and no judges at all gives the floor as well.
    const Case cases[] = {{30, 3, 100}, {0, 3, 10},  {13, 3, 40},  {2, 3, 10},
                          {3, 3, 10},   {29, 3, 90}, {10, 1, 100}, {7, 0, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(GymManager::ShowCoins(c.score, c.judges), c.coins) << c.score << "/" << c.judges;
}
