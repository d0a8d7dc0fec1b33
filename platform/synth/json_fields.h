// Checked reads of recipe fields: every wrong type, range or unknown key is a SynthError that
// says where in the recipe it is.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace Synth {

using Json = nlohmann::json;

// Throws unless `j` is an object whose keys are all in `allowed` (or in `more`).
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where,
               std::initializer_list<const char*> more = {});

// Reads number `key` of object `j`, or `fallback` when absent; throws outside [lo, hi].
double ReadNumber(const Json& j, const char* key, double fallback, double lo, double hi,
                  const std::string& where);

// Reads whole number `key` of object `j`, or `fallback` when absent; throws outside [lo, hi].
int ReadInt(const Json& j, const char* key, int fallback, int lo, int hi, const std::string& where);

// Reads text `key` of object `j`, or `fallback` when absent.
std::string ReadText(const Json& j, const char* key, const std::string& fallback,
                     const std::string& where);

// Reads boolean `key` of object `j`, or `fallback` when absent.
bool ReadBool(const Json& j, const char* key, bool fallback, const std::string& where);

// Throws a SynthError "<where>: <message>".
[[noreturn]] void Fail(const std::string& where, const std::string& message);

}  // namespace Synth
