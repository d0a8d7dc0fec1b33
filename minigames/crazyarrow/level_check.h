// Whether a CrazyArrow level can be won by a player: a patient thrower, who can tap at most
// every `tapGap` seconds with `timing` seconds of error, plays the level by the game's own
// rules (the spin, the flight of each arrow, the boxes that must not touch) and throws
// whenever the arrow would land with room to spare on both sides. The level is winnable
// when every arrow sticks. Plain code: the build runs it over every level file.
#pragma once

#include <string>
#include <vector>

#include "minigames/crazyarrow/level_data.h"

namespace CrazyArrow {

struct CheckRules {
    float tapGap = 0.25f;    // seconds between two throws a finger manages
    float timing = 0.04f;    // seconds a throw may come early or late
    float frame = 1.f / 60;  // the game's frame
    float targetY = 1.6f;    // world y of the target's centre (the arrow's flight ends there)
    float timeLimit = 120;   // seconds the thrower plays before giving up
};

struct CheckResult {
    bool winnable = false;
    std::string reason;             // why not, when not
    std::vector<float> throwTimes;  // seconds after the start, one per arrow
    std::vector<float> landAngles;  // degrees on the target, one per arrow
    float tightest = 0;             // the smallest room to spare found, degrees
};

// The smallest turn (degrees, about the target's centre) between a stuck arrow and another
// arrow (trap = false) or a trap (trap = true) at which their boxes do not touch.
float ClearanceDegrees(bool trap);
// Whether two boxes (centre, half sizes, turn in degrees) overlap; touching counts.
bool BoxesOverlap(float ax, float ay, float ahw, float ahh, float aDeg, float bx, float by,
                  float bhw, float bhh, float bDeg);
// Plays `level` as the patient thrower does.
CheckResult CheckLevel(const LevelData& level, const CheckRules& rules = {});

}  // namespace CrazyArrow
