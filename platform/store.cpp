#include "platform/store.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/log.h"
#include "platform/sqlite_file.h"

namespace platform {
namespace {
namespace fs = std::filesystem;
using SqliteFile::Exec;
using SqliteFile::IsDamage;
using SqliteFile::QueryText;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";

// The listener every store tells of its commits.
std::function<void()>& CommitListener() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

Store::~Store() {
    Close();
}

Store& Store::Profile() {
    static Store profile;
    return profile;
}

bool Store::Open(const std::string& dir) {
    if (db_) Close();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("Store: cannot create the data folder " + dir + ": " + ec.message());
    const std::string path = (fs::path(dir) / kFileName).string();

    if (const std::string unfit = SqliteFile::Unfit(path); !unfit.empty()) {
        // Not a file SQLite may open (a pipe would hold the boot for ever): it is left as
        // it is and the run plays with the defaults, keeping its writes in memory.
        readOnly_ = true;
        warnedNoDatabase_ = true;
        Log::Error("Store: " + path + " " + unfit +
                   "; playing with the defaults, but progress cannot be saved");
        return false;
    }
    std::string failure;
    bool corrupt = false;
    if (!OpenFile(path, &failure, &corrupt)) {
        if (!corrupt) {
            // A profile that can still be read (a read-only folder): play with it.
            std::string readFailure;
            if (fs::exists(path, ec) && OpenReadOnly(path, &readFailure)) {
                SayReadOnly(path, failure);
                return false;
            }
            Log::Error("Store: cannot open " + path + ": " + failure +
                       "; saved data is kept in memory only");
            return false;
        }
        MoveAside(path, failure);
        if (!OpenFile(path, &failure, &corrupt)) {
            Log::Error("Store: cannot start a fresh store at " + path + ": " + failure +
                       "; saved data is kept in memory only");
            return false;
        }
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Opened, but only for reading (a write-protected file): the values are loaded.
        CloseHandles();
        SayReadOnly(path, "the file is write-protected");
        return false;
    }
    path_ = path;
    warnedNoDatabase_ = false;
    return true;
}

// Reads every key of a database that cannot be written: first as an ordinary reader (which
// also sees what a killed run left in the -wal file), else as an unchanging file (a
// read-only folder without the -shm file a reader needs).
bool Store::OpenReadOnly(const std::string& path, std::string* failure) {
    std::string uriPath;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uriPath += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uriPath += hex;
        }
    }
    for (const char* query : {"?mode=ro", "?immutable=1"}) {
        const std::string uri = "file:" + uriPath + query;
        int rc =
            sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        std::string check;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db_, 2000);
            check = QueryText(db_, "PRAGMA quick_check", &rc);
        }
        if (rc == SQLITE_OK && check == "ok" && LoadAll(failure)) {
            CloseHandles();
            return true;
        }
        *failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        CloseHandles();
    }
    return false;
}

// Says once for this opening that the profile is read but progress will not be kept.
void Store::SayReadOnly(const std::string& path, const std::string& why) {
    readOnly_ = true;
    warnedNoDatabase_ = true;  // Flush stays quiet: this line has said it
    Log::Error("Store: " + path + " can be read but not written (" + why +
               "); playing with the saved values, but progress cannot be saved");
}

// Checks an existing database file on a read-only connection, so that a damaged file and
// its -wal are left exactly as they are. True if there is no file or it passes quick_check.
bool Store::CheckFile(const std::string& path, std::string* failure, bool* corrupt) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string check;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        check = QueryText(db, "PRAGMA quick_check", &rc);
    }
    if (rc != SQLITE_OK) {
        *failure = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        *corrupt = IsDamage(rc);
    } else if (check != "ok") {
        *failure = "quick check: " + check.substr(0, check.find('\n', 30));
        *corrupt = true;
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK && check == "ok";
}

// Opens one database file for writing and loads its keys under the pending writes.
bool Store::OpenFile(const std::string& path, std::string* failure, bool* corrupt) {
    *corrupt = false;
    failure->clear();
    if (!CheckFile(path, failure, corrupt)) return false;
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *failure = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        *corrupt = IsDamage(rc);
        CloseHandles();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    const std::string mode = QueryText(db_, "PRAGMA journal_mode=WAL", &rc);
    const bool wal = rc == SQLITE_OK && mode == "wal";
    if (!wal)
        Log::Warning("Store: " + path + " could not switch to write-ahead logging (" +
                     (rc != SQLITE_OK ? std::string(sqlite3_errmsg(db_)) : mode) + ")");
    // With the write-ahead log a commit is in the file when it returns and only a power cut
    // can take the last ones back (never the file itself), so commits need not wait for the
    // disk; without it, a power cut at the wrong moment could damage the file unless every
    // commit waits.
    rc = Exec(db_, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", failure);
    if (rc == SQLITE_OK) rc = Exec(db_, kCreateTable, failure);
    if (rc != SQLITE_OK || !LoadAll(failure) || !Prepare()) {
        *corrupt = IsDamage(sqlite3_errcode(db_));
        if (failure->empty()) *failure = sqlite3_errmsg(db_);
        CloseHandles();
        return false;
    }
    return true;
}

// Reads every stored key; pending writes made before opening stay on top.
bool Store::LoadAll(std::string* failure) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        *failure = sqlite3_errmsg(db_);
        return false;
    }
    std::map<std::string, Value> loaded;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(stmt, 0);
        if (!k) continue;
        std::string key(reinterpret_cast<const char*>(k), sqlite3_column_bytes(stmt, 0));
        if (sqlite3_column_type(stmt, 1) == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
            if (v < std::numeric_limits<int32_t>::min() ||
                v > std::numeric_limits<int32_t>::max()) {
                Log::Warning("Store: key '" + key + "' holds " + std::to_string(v) +
                             ", outside the integer range; it reads as absent");
                continue;
            }
            loaded[key] = static_cast<int32_t>(v);
        } else {
            const unsigned char* t = sqlite3_column_text(stmt, 1);
            loaded[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                      static_cast<size_t>(sqlite3_column_bytes(stmt, 1)));
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        *failure = sqlite3_errmsg(db_);
        return false;
    }
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it != values_.end())
            loaded[key] = it->second;
        else
            loaded.erase(key);
    }
    values_ = std::move(loaded);
    return true;
}

// Prepares the two statements a flush uses.
bool Store::Prepare() {
    return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) ==
               SQLITE_OK;
}

// Finalizes the statements and closes the connection, without flushing.
void Store::CloseHandles() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Renames a damaged database and its -wal/-shm companions to profile.db.corrupt-<stamp>.
void Store::MoveAside(const std::string& path, const std::string& reason) {
    const SqliteFile::SetAside aside = SqliteFile::MoveAside(path);
    if (!aside.moved) {
        Log::Error("Store: " + path + " is damaged (" + reason +
                   ") and could not be moved aside: " + aside.error);
        return;
    }
    for (const std::string& why : aside.companionErrors)
        Log::Error("Store: could not move " + why);
    Log::Error("Store: " + path + " is damaged (" + reason + "); kept as " + aside.target +
               " and starting a fresh store");
}

void Store::Close() {
    readOnly_ = false;
    if (!db_) {
        values_.clear();
        dirty_.clear();
        warned_.clear();
        return;
    }
    const size_t pending = dirty_.size();
    if (!Flush()) Log::Error("Store: " + std::to_string(pending) + " unsaved writes lost at close");
    CloseHandles();
    path_.clear();
    values_.clear();
    dirty_.clear();
    warned_.clear();
}

bool Store::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

std::optional<std::variant<int32_t, std::string>> Store::Peek(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Store::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) Log::Warning(message);
}

// Reports once per key that it holds the other kind of value than the one asked for.
void Store::WarnKind(const std::string& key, const char* wanted) {
    WarnOnce(key, "Store: key '" + key + "' does not hold " + wanted + "; using the default");
}

int Store::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int32_t* v = std::get_if<int32_t>(&it->second)) return *v;
    WarnKind(key, "an integer");
    return defaultValue;
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    WarnKind(key, "a text");
    return defaultValue;
}

// Records a write in memory and marks the key for the next flush.
void Store::Write(const std::string& key, Value value) {
    values_[key] = std::move(value);
    dirty_.insert(key);
    warned_.erase(key);
}

void Store::SetInt(const std::string& key, int value) {
    Write(key, static_cast<int32_t>(value));
}
void Store::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void Store::DeleteKey(const std::string& key) {
    if (values_.erase(key)) dirty_.insert(key);
    warned_.erase(key);
}

bool Store::Flush() {
    if (dirty_.empty()) return true;
    if (!db_) {
        if (!warnedNoDatabase_)
            Log::Warning("Store: no database is open; saved data stays in memory only");
        warnedNoDatabase_ = true;
        return false;
    }
    std::string failure;
    if (Exec(db_, "BEGIN IMMEDIATE", &failure) != SQLITE_OK) {
        Log::Error("Store: cannot start a save: " + failure);
        return false;
    }
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        sqlite3_stmt* stmt = it != values_.end() ? upsert_ : delete_;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (it != values_.end()) {
            if (const int32_t* v = std::get_if<int32_t>(&it->second)) {
                sqlite3_bind_int(stmt, 2, *v);
            } else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_text(stmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) {
            Log::Error("Store: saving key '" + key + "' failed: " + sqlite3_errmsg(db_));
            Exec(db_, "ROLLBACK", nullptr);
            return false;
        }
    }
    if (Exec(db_, "COMMIT", &failure) != SQLITE_OK) {
        Log::Error("Store: committing the save failed: " + failure);
        Exec(db_, "ROLLBACK", nullptr);
        return false;
    }
    dirty_.clear();
    if (CommitListener()) CommitListener()();
    return true;
}

void Store::SetCommitListener(std::function<void()> listener) {
    CommitListener() = std::move(listener);
}

}  // namespace platform
