/*
 * Turns one level's JSON text into numbers, reading all the fields first and checking their ranges
 * after that.
 */
#include "minigames/crazyarrow/level_data.h"

#include "minigames/common/level_fields.h"

namespace CrazyArrow {

bool ParseLevel(const std::string& text, const std::string& file, LevelData& out,
                std::string& error) {
    nlohmann::json doc;
    if (!Minigame::ParseJson(text, file, doc, error)) return false;
    Minigame::LevelFields f(doc, file);
    LevelData level;
    level.Speed = f.Int("Speed");
    level.Length = f.Int("Length");
    level.Traps = f.IntList("Traps");
    if (f.ok() && level.Speed < 1) f.Fail("Speed", "must be 1 or more");
    if (f.ok() && (level.Length < 1 || level.Length > kMaxArrows))
        f.Fail("Length", "must be 1 to " + std::to_string(kMaxArrows));
    if (!f.ok()) {
        error = f.error();
        return false;
    }
    // The caller's level is written only here, so a failed read leaves it as it was.
    out = level;
    return true;
}

}  // namespace CrazyArrow
