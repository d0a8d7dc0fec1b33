// Hungry's levels as content: the level list of the scene (`DataLevel`), read from one JSON
// file {"Levels": [{"ClosePath": true, "Points": [[x, y], ...]}, ...]}. Points are world
// offsets from the food's starting place, in the order of the hint's path. Plain code over
// nlohmann/json: the build's level check reads the file with it too.
#pragma once

#include <string>
#include <vector>

#include "minigames/hungry/level_rules.h"

namespace Hungry {

struct Point {
    float x = 0, y = 0;
};

struct Level {
    // The stroke must come back to the first chicken.
    bool ClosePath = false;
    // The chickens, in the order of the hint's path.
    std::vector<Point> Points;
};

struct DataLevel {
    // The levels in play order; level n is entry n - 1.
    std::vector<Level> Levels;
    // Per entry: "" when it reads, else the first fault, naming the file, the level and the key.
    std::vector<std::string> errors;

    int Count() const { return static_cast<int>(Levels.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count() && errors[index].empty(); }
};

// Reads the level list `text` (the content of `file`). False, with `error` naming the file
// and the key, when the file does not parse or has no "Levels" array; then `out` is empty.
// Otherwise every entry is read on its own: a faulty one (a missing or mistyped key, no
// points, more than kMaxChickens, a point off the field) keeps its error in `out.errors`
// and leaves the others playable.
bool ParseDataLevel(const std::string& text, const std::string& file, DataLevel& out,
                    std::string& error);

}  // namespace Hungry
