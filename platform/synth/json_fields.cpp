#include "platform/synth/json_fields.h"

#include <cstring>

#include "platform/synth/synth_types.h"

namespace Synth {

// Throws a SynthError "<where>: <message>".
void Fail(const std::string& where, const std::string& message) {
    throw SynthError(where + ": " + message);
}

// Throws unless `j` is an object whose keys are all in `allowed` (or in `more`).
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where,
               std::initializer_list<const char*> more) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (const auto& item : j.items()) {
        bool known = false;
        for (const char* k : allowed) known = known || item.key() == k;
        for (const char* k : more) known = known || item.key() == k;
        if (!known) Fail(where, "unknown field \"" + item.key() + "\"");
    }
}

// Reads number `key` of object `j`, or `fallback` when absent; throws outside [lo, hi].
double ReadNumber(const Json& j, const char* key, double fallback, double lo, double hi,
                  const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    double v = it->get<double>();
    if (!(v >= lo && v <= hi)) {
        Fail(where, std::string("\"") + key + "\" = " + std::to_string(v) + " is outside " +
                        std::to_string(lo) + " .. " + std::to_string(hi));
    }
    return v;
}

// Reads whole number `key` of object `j`, or `fallback` when absent; throws outside [lo, hi].
int ReadInt(const Json& j, const char* key, int fallback, int lo, int hi,
            const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer())
        Fail(where, std::string("\"") + key + "\" must be a whole number");
    long long v = it->get<long long>();
    if (v < lo || v > hi) {
        Fail(where, std::string("\"") + key + "\" = " + std::to_string(v) + " is outside " +
                        std::to_string(lo) + " .. " + std::to_string(hi));
    }
    return static_cast<int>(v);
}

// Reads text `key` of object `j`, or `fallback` when absent.
std::string ReadText(const Json& j, const char* key, const std::string& fallback,
                     const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be text");
    return it->get<std::string>();
}

// Reads boolean `key` of object `j`, or `fallback` when absent.
bool ReadBool(const Json& j, const char* key, bool fallback, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return it->get<bool>();
}

}  // namespace Synth
