/*
 * Keeps the game's settings in one JSON object, filled from a file and then from key=value
 * assignments, which override it. The typed getters look a key up through Find and convert what
 * they find. An absent key quietly gives the caller's default, while a value of the wrong kind
 * gives the default and one warning.
 */
#include "platform/settings.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/file_check.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/system.h"

namespace platform::Settings {
namespace {
using nlohmann::json;

json g_settings = json::object();
std::set<std::string> g_warned;

// The setting under `key`: the key as written, else a dotted path; null when absent.
const json* Find(const std::string& key) {
    // The whole key is tried first, so a key stored as "studio.url" wins over a "url" inside a
    // "studio" object. Otherwise each part steps one object deeper: "studio", then "url". The
    // pointer returned points into g_settings and holds only until the settings change.
    auto it = g_settings.find(key);
    if (it != g_settings.end()) return &*it;
    const json* node = &g_settings;
    size_t start = 0;
    while (start <= key.size()) {
        const size_t dot = key.find('.', start);
        const std::string part = key.substr(start, dot == std::string::npos ? dot : dot - start);
        if (!node->is_object()) return nullptr;
        auto child = node->find(part);
        if (child == node->end()) return nullptr;
        node = &*child;
        if (dot == std::string::npos) return node;
        start = dot + 1;
    }
    return nullptr;
}

// Logs once per key that its value cannot be read as the wanted kind.
void WarnKind(const std::string& key, const json& value, const char* wanted) {
    // insert reports false for a key already in the set, which ends the call. Without the replace
    // handler below, dump would throw on text that is not valid UTF-8.
    if (!g_warned.insert(key).second) return;
    Log::Warning("Settings: '" + key + "' is " +
                 value.dump(-1, ' ', false, json::error_handler_t::replace) + ", not " + wanted +
                 "; using the default");
}

// A whole number in a text, or nothing.
bool ParseInt(const std::string& text, long long* out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // Requiring ptr to reach the end refuses texts with a tail, such as "12px". A number too large
    // for long long fails through ec.
    return ec == std::errc() && ptr == end && !text.empty();
}

// A number in a whole text, or nothing (strtod: the web toolchain's library has no
// from_chars for floating point). Leading blanks and a '+' are refused, as from_chars would.
bool ParseDouble(const std::string& text, double* out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
    // refuse a good number. "1e999" is refused this way.
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return false;
    *out = d;
    return true;
}
}  // namespace

bool Load(const std::string& file, const std::vector<std::string>& sets) {
    Clear();
    bool ok = true;
    if (!file.empty()) {
        ok = LoadFile(file);
    } else {
        // Only this default path may be missing without a word; a file named by the caller goes
        // straight to LoadFile, where its absence is an error.
        const std::string path = App::DataDir() + "/settings.json";
        // No file is the usual case and says nothing; anything else in its place is read or
        // refused by LoadFile with its reason.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) ok = LoadFile(path);
    }
    // Set stands before ok in the expression so that it runs for every assignment, even after one
    // has failed. Running after the file is what lets an assignment override it.
    for (const std::string& assignment : sets) ok = Set(assignment) && ok;
    return ok;
}

bool LoadFile(const std::string& path) {
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kJsonCap, &text);
    if (!file.ok) {
        Log::Error("Settings: " + path + " " +
                   (file.absent ? std::string("cannot be read: there is no such file") : file.why) +
                   "; using the defaults");
        return false;
    }
    if (file.empty) {
        Log::Error("Settings: " + path + " is empty; using the defaults");
        return false;
    }
    const std::string refusal = JsonText::Refusal(text);
    if (!refusal.empty()) {
        Log::Error("Settings: " + path + " cannot be read: " + refusal + "; using the defaults");
        return false;
    }
    // The false turns exceptions off: bad JSON comes back as a discarded value, tested on the next
    // line.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Settings: " + path + " is not a JSON object of settings; using the defaults");
        return false;
    }
    // Reached only when every check has passed, so a refused file leaves the settings as they
    // were. The merge is by top-level key: a "studio" object replaces the whole earlier one, not
    // just the members it names.
    for (auto& [key, value] : parsed.items()) g_settings[key] = value;
    g_warned.clear();
    return true;
}

bool Set(const std::string& assignment) {
    // The first '=' splits, so "a=b=c" sets "a" to "b=c".
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        Log::Error("Settings: --set expects key=value, got '" + assignment + "'");
        return false;
    }
    const std::string key = assignment.substr(0, eq), text = assignment.substr(eq + 1);
    json value = JsonText::Refusal(text).empty() ? json::parse(text, nullptr, false)
                                                 : json(json::value_t::discarded);
    // Text that parses as JSON keeps its JSON type, and the rest is stored as a string, so plain
    // words need no quotes. A dotted key is stored whole, which makes Find prefer it to the nested
    // value from a file.
    g_settings[key] = value.is_discarded() ? json(text) : value;
    // Lets the new value be warned about in its turn.
    g_warned.erase(key);
    return true;
}

std::string Snapshot() {
    return g_settings.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool Restore(const std::string& snapshot) {
    json parsed = json::parse(snapshot, nullptr, false);
    // Checked before anything is replaced, so a bad snapshot leaves the current settings alone. A
    // good one replaces them entirely, without merging.
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    g_settings = std::move(parsed);
    g_warned.clear();
    return true;
}

void Clear() {
    g_settings = json::object();
    g_warned.clear();
}

bool Has(const std::string& key) {
    return Find(key) != nullptr;
}

bool GetBool(const std::string& key, bool defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    // Only the whole numbers 0 and 1 count as booleans; 2 or 1.0 gets the warning and the default.
    // The words below must match in lower case.
    if (v->is_number_integer() && (*v == 0 || *v == 1)) return *v == 1;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "true" || s == "yes" || s == "on" || s == "1") return true;
        if (s == "false" || s == "no" || s == "off" || s == "0") return false;
    }
    WarnKind(key, *v, "a boolean");
    return defaultValue;
}

int GetInt(const std::string& key, int defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    long long n = 0;
    bool ok = false;
    if (v->is_number_integer()) {
        n = v->get<long long>();
        ok = true;
    } else if (v->is_number_float()) {
        const double d = v->get<double>();
        // A float is accepted only when it is whole: 3.0 gives 3, 3.5 the default. The 1e18 bound
        // keeps the cast within the range of long long.
        ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e18;
        n = ok ? static_cast<long long>(d) : 0;
    } else if (v->is_string()) {
        ok = ParseInt(v->get_ref<const std::string&>(), &n);
    }
    // A value outside int is not clamped: 3000000000 gives the default and a warning.
    if (ok && n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    WarnKind(key, *v, "an integer");
    return defaultValue;
}

double GetDouble(const std::string& key, double defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        double d = 0;
        if (ParseDouble(s, &d)) return d;
    }
    WarnKind(key, *v, "a number");
    return defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    const json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    // An assignment such as "id=42" may have been stored as a number, so it is turned back into
    // text here: "42". Null, arrays and objects get the warning.
    if (v->is_number() || v->is_boolean()) return v->dump();
    WarnKind(key, *v, "a text");
    return defaultValue;
}

}  // namespace platform::Settings
