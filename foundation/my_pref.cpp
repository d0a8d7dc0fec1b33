/*
 * Puts each game key under the application's prefix and passes it to the profile store. The
 * integer and string setters end in Commit, which flushes at once or, while a Batch lives, only
 * notes that a flush is due; the last Batch to go then does it. SetBool bypasses Commit, and Save
 * flushes directly even inside a batch.
 */
#include "foundation/my_pref.h"

#include <climits>

#include "platform/store.h"
#include "platform/system.h"

namespace Do {
namespace {
platform::Store& Store() {
    return platform::Store::Profile();
}
int g_batches = 0;        // Batch objects alive
bool g_heldBack = false;  // a flush they hold back
// Commits the writes, or leaves that to the batch around them.
void Commit() {
    if (g_batches > 0)
        g_heldBack = true;
    else
        Store().Flush();
}
}  // namespace

MyPref::Batch::Batch() {
    ++g_batches;
}

MyPref::Batch::~Batch() {
    // Batches nest by count, so an inner one ending flushes nothing. A batch that saw only SetBool
    // calls has no flush held back and ends without one.
    if (--g_batches > 0 || !g_heldBack) return;
    g_heldBack = false;
    Store().Flush();
}

std::string MyPref::StoreKey(const std::string& key) {
    return platform::App::Identifier() + key;
}

bool MyPref::HasKey(const std::string& key) {
    return Store().HasKey(StoreKey(key));
}

int MyPref::GetInt(const std::string& key, int defaultValue) {
    return Store().GetInt(StoreKey(key), defaultValue);
}

void MyPref::SetInt(const std::string& key, int value) {
    Store().SetInt(StoreKey(key), value);
    Commit();
}

std::string MyPref::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(StoreKey(key), defaultValue);
}

void MyPref::SetString(const std::string& key, const std::string& value) {
    Store().SetString(StoreKey(key), value);
    Commit();
}

bool MyPref::GetBool(const std::string& key, bool defaultValue) {
    const std::string k = StoreKey(key);
    // Checked first so that an absent key gives the default while a stored 0 gives false.
    if (!Store().HasKey(k)) return defaultValue;
    return Store().GetInt(k, 0) == 1;
}

void MyPref::SetBool(const std::string& key, bool value) {
    Store().SetInt(StoreKey(key), value ? 1 : 0);
}

bool MyPref::Save() {
    return Store().Flush();
}

int MyPref::GetIntInRange(const std::string& key, int defaultValue, int lo, int hi) {
    const int v = GetInt(key, defaultValue);
    if (v >= lo && v <= hi) return v;
    // The nearer bound is used: 140 in 0..100 gives 100. A default outside the range is clamped
    // and reported too, and the stored value itself stays as it was.
    const int in = v < lo ? lo : hi;
    const std::string range = hi == INT_MAX ? std::to_string(lo) + " or more"
                                            : std::to_string(lo) + ".." + std::to_string(hi);
    WarnOnce(key, "Saved value '" + key + "' is " + std::to_string(v) + ", outside " + range +
                      "; using " + std::to_string(in));
    return in;
}

void MyPref::WarnOnce(const std::string& key, const std::string& message) {
    // Uses the same prefixed key as the setters, so writing the value matches its warning.
    Store().WarnOnce(StoreKey(key), message);
}

}  // namespace Do
