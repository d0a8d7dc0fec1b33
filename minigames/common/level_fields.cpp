/*
 * Parses level JSON and reads typed fields from it, turning the faults it checks for into an error
 * text. Each getter goes through Find, checks the type and returns a fallback or an empty list on
 * failure. Fail keeps the first problem, so a loader can read its fields in a row and check ok()
 * once at the end. LevelFields stores a reference to the JSON object, which must outlive it.
 */
#include "minigames/common/level_fields.h"

#include <cmath>

namespace Minigame {

bool ParseJson(const std::string& text, const std::string& file, nlohmann::json& out,
               std::string& error) {
    // The false argument turns parse exceptions off; bad input yields a discarded value instead,
    // which is tested next.
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        error = file + ": the level is not valid JSON";
        return false;
    }
    return true;
}

LevelFields::LevelFields(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) error_ = where_ + ": a level must be a JSON object";
}

void LevelFields::Fail(const char* key, const std::string& problem) {
    // Later problems are dropped, so the message names the first key that failed.
    if (error_.empty()) error_ = where_ + ": \"" + key + "\" " + problem;
}

const nlohmann::json* LevelFields::Find(const char* key) {
    // The constructor has already recorded that this is not an object, so no missing-key error is
    // added.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
        Fail(key, "is missing");
        return nullptr;
    }
    return &*it;
}

namespace {
// Whether `v` is a number with no fractional part that fits an int.
bool IsWhole(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        auto i = v.get<long long>();
        return i >= INT32_MIN && i <= INT32_MAX;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float is accepted when it is whole: 3.0 passes, 3.5 does not. The range test keeps the
        // later cast to int defined.
        return std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX;
    }
    return false;
}
}  // namespace

int LevelFields::Int(const char* key, int fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!IsWhole(*v)) {
        Fail(key, "must be a whole number");
        return fallback;
    }
    // The value may be stored as an integer or a float; a double holds every int exactly, so one
    // conversion serves both.
    return static_cast<int>(v->get<double>());
}

bool LevelFields::Bool(const char* key, bool fallback) {
    const nlohmann::json* v = Find(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(key, "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::vector<int> LevelFields::IntList(const char* key) {
    const nlohmann::json* v = Find(key);
    if (!v) return {};
    if (!v->is_array()) {
        Fail(key, "must be an array of whole numbers");
        return {};
    }
    std::vector<int> out;
    for (const auto& e : *v) {
        if (!IsWhole(e)) {
            Fail(key, "must be an array of whole numbers");
            // One bad element discards the whole list, so the caller does not get a partial one.
            return {};
        }
        out.push_back(static_cast<int>(e.get<double>()));
    }
    return out;
}

std::vector<float> LevelFields::FloatList(const char* key) {
    const nlohmann::json* v = Find(key);
    if (!v) return {};
    std::vector<float> out;
    bool good = v->is_array();
    if (good)
        for (const auto& e : *v) {
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                good = false;
                break;
            }
            out.push_back(e.get<float>());
        }
    if (!good) {
        Fail(key, "must be an array of numbers");
        return {};
    }
    return out;
}

std::vector<std::vector<float>> LevelFields::PointList(const char* key) {
    const nlohmann::json* v = Find(key);
    if (!v) return {};
    std::vector<std::vector<float>> out;
    bool good = v->is_array();
    if (good)
        for (const auto& p : *v) {
            // The size is checked before p[0] and p[1] are read, so a short pair is rejected
            // rather than indexed past its end.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
                good = false;
                break;
            }
            out.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    if (!good) {
        Fail(key, "must be an array of [x, y] number pairs");
        return {};
    }
    return out;
}

}  // namespace Minigame
