// Run settings: test switches and service behaviour, from a JSON object in a file
// (<data dir>/settings.json or --settings FILE) with --set key=value flags on top.
// Keys are looked up as written ("ads.fill"), then as a dotted path into nested objects.
// Anything malformed is logged and the caller's default is used.
#pragma once

#include <string>
#include <vector>

namespace platform {

namespace Settings {
// Replaces the settings with those of `file` (empty: <data dir>/settings.json, if there is
// one) and then each "key=value" of `sets`. Returns false if something was malformed.
bool Load(const std::string& file, const std::vector<std::string>& sets);
// Adds the keys of the JSON object in `path` over the current ones; false if unreadable or
// malformed (nothing of it is used then).
bool LoadFile(const std::string& path);
// Adds one "key=value"; the value is read as JSON (true, 12, "x", {...}) or else as text.
bool Set(const std::string& assignment);
// Every setting as one JSON object (what a session record keeps).
std::string Snapshot();
// Replaces every setting with a Snapshot's; false (nothing changed) if it is not one.
bool Restore(const std::string& snapshot);
// Forgets every setting.
void Clear();
// Whether a setting exists for `key`.
bool Has(const std::string& key);
// A boolean setting: true/false, 1/0, or the texts "true"/"false"/"yes"/"no"/"on"/"off".
bool GetBool(const std::string& key, bool defaultValue);
// An integer setting: a whole number, or a text holding one.
int GetInt(const std::string& key, int defaultValue);
// A number setting (seconds, rates), or a text holding one.
double GetDouble(const std::string& key, double defaultValue);
// A text setting; a number or boolean gives its JSON text.
std::string GetString(const std::string& key, const std::string& defaultValue);
}  // namespace Settings

}  // namespace platform
