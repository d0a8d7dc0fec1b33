// One CrazyArrow level, read from its text resource ("CrazyArrow/1", ...): a JSON object
// with the spin speed (the target turns 10 x Speed degrees a second), the number of arrows
// and the trap angles. Plain code over nlohmann/json: the build's level check reads levels
// with it too.
#pragma once

#include <string>
#include <vector>

namespace CrazyArrow {

struct LevelData {
    int Speed = 0;
    int Length = 0;
    std::vector<int> Traps;
};

// The most arrows a level may have (the arrow counter's room on screen).
constexpr int kMaxArrows = 30;

// Reads `text` (the content of `file`) into `out`; false with `error` naming the file and
// the key when it does not parse, misses a key, has a wrong type, or holds a value no level
// can be played with (Speed below 1, Length outside 1..kMaxArrows).
bool ParseLevel(const std::string& text, const std::string& file, LevelData& out,
                std::string& error);

}  // namespace CrazyArrow
