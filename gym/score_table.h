// How the show's judges score: each judge's score is drawn from a range that rises with the
// gym value.
#pragma once

namespace Gym {

// One judge's score range for gym value `g`: [lo, hiExclusive) for the platform's integer
// draw (so 10 to 11 means exactly 10).
struct ScoreRange {
    int lo;
    int hiExclusive;
};
// 90 and up: 10; 80: 8-10; 70: 7-8; 60: 6-8; 50: 5-7; 40: 4-6; 30: 3-5; 20: 2-4; 10: 1-2;
// below 10: 0. A value on a row's lower bound takes that row.
ScoreRange JudgeScoreRange(float g);

}  // namespace Gym
