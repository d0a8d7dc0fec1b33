/*
 * Reads the level list into two parallel lists, Levels and errors, with one entry in each per
 * level. A fault inside a level is kept as its error text and reading goes on; only a fault in the
 * list itself makes ParseDataLevel fail. A faulty level stays in place as an empty one, so the
 * others keep their indices.
 */
#include "minigames/hungry/level_data.h"

#include <cmath>

#include "minigames/common/level_fields.h"

namespace Hungry {

namespace {
// Reads one entry of the list into `out`; the first fault goes to `error`.
bool ParseLevel(const nlohmann::json& entry, const std::string& where, Level& out,
                std::string& error) {
    Minigame::LevelFields f(entry, where);
    Level level;
    level.ClosePath = f.Bool("ClosePath");
    for (const auto& p : f.PointList("Points")) level.Points.push_back({p[0], p[1]});
    if (f.ok() && level.Points.empty()) f.Fail("Points", "must hold at least one point");
    if (f.ok() && static_cast<int>(level.Points.size()) > kMaxChickens)
        f.Fail("Points", "must hold at most " + std::to_string(kMaxChickens) + " points");
    // The loop ends at the first point off the field, so that point is the one named.
    for (size_t i = 0; f.ok() && i < level.Points.size(); ++i) {
        const Point& p = level.Points[i];
        // The extra 1e-4 keeps a point on the very edge from failing through float rounding.
        if (std::fabs(p.x) > kFieldHalfWidth + 1e-4f || std::fabs(p.y) > kFieldHalfHeight + 1e-4f)
            f.Fail("Points", "point " + std::to_string(i) + " lies off the field");
    }
    if (!f.ok()) {
        error = f.error();
        return false;
    }
    out = level;
    return true;
}
}  // namespace

bool ParseDataLevel(const std::string& text, const std::string& file, DataLevel& out,
                    std::string& error) {
    out = DataLevel{};
    nlohmann::json doc;
    if (!Minigame::ParseJson(text, file, doc, error)) return false;
    if (!doc.is_object()) {
        error = file + ": the level list must be a JSON object";
        return false;
    }
    auto it = doc.find("Levels");
    if (it == doc.end()) {
        error = file + ": \"Levels\" is missing";
        return false;
    }
    if (!it->is_array()) {
        error = file + ": \"Levels\" must be an array of levels";
        return false;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        Level level;
        std::string fault;
        // Messages count levels from 1, so index 0 is reported as level 1.
        ParseLevel((*it)[i], file + " level " + std::to_string(i + 1), level, fault);
        out.Levels.push_back(level);
        out.errors.push_back(fault);
    }
    return true;
}

}  // namespace Hungry
