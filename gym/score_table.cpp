#include "gym/score_table.h"

namespace Gym {

ScoreRange JudgeScoreRange(float g) {
    struct Row {
        float from;
        ScoreRange range;
    };
    static const Row rows[] = {{90, {10, 11}}, {80, {8, 11}}, {70, {7, 9}},
                               {60, {6, 9}},   {50, {5, 8}},  {40, {4, 7}},
                               {30, {3, 6}},   {20, {2, 5}},  {10, {1, 3}}};
    // The rows run from the highest bound down, so the first match is the right one: 85 fails 90
    // and takes {8, 11}.
    for (const Row& r : rows)
        if (g >= r.from) return r.range;
    return {0, 1};
}

}  // namespace Gym
