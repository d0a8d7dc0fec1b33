/*
 * Keeps analytics records in an SQLite file and reads them back as JSON lines. Append and DeviceId
 * open the game's file on first need; a failed open is remembered, so later records are dropped
 * until Open or Close is called. The upload side reads a batch with OldestLines and hands its last
 * seq to RemoveUpTo, so rows stay in the file until then. Export uses its own read-only
 * connection, but shares LineOf with the upload, so both produce the same line format.
 */
#include "platform/services/analytics_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sqlite_file.h"
#include "platform/system.h"

namespace platform {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using SqliteFile::IsDamage;
using SqliteFile::QueryText;

// AUTOINCREMENT never hands out a seq again after its row is deleted, so numbers keep rising
// across uploads. The scene column is missing here because kAddScene adds it to new files as well.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS analytics ("
    " seq INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " session TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " params TEXT NOT NULL,"
    " version TEXT NOT NULL)";
// Files made before records named their scene get the column on open.
constexpr const char* kAddScene = "ALTER TABLE analytics ADD COLUMN scene TEXT NOT NULL DEFAULT ''";
constexpr const char* kCreateDevice = "CREATE TABLE IF NOT EXISTS device (id TEXT NOT NULL)";
constexpr const char* kInsert =
    "INSERT INTO analytics (time, session, kind, name, params, version, scene)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)";
// LineOf reads these columns by position, so the order must stay the same here, in
// kSelectSceneless and there. OldestLines appends a LIMIT, so ORDER BY has to remain last.
constexpr const char* kSelect =
    "SELECT seq, time, session, kind, name, params, version, scene FROM analytics ORDER BY seq";
// The same of a file made before records named their scene, read without changing it.
constexpr const char* kSelectSceneless =
    "SELECT seq, time, session, kind, name, params, version, '' FROM analytics ORDER BY seq";

// 32 random hexadecimal digits.
std::string RandomId() {
    std::random_device device;
    std::mt19937_64 mix(
        (static_cast<uint64_t>(device()) << 32) ^ device() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Two 64-bit numbers, each padded with zeros to 16 digits, make 32 characters plus the
    // terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(mix()),
                  static_cast<unsigned long long>(mix()));
    return buf;
}

// The wall clock with milliseconds: "YYYY-MM-DDTHH:MM:SS.mmm".
std::string NowText() {
    // Both parts come from one clock reading, so the milliseconds cannot belong to another second.
    // A remainder of 1,234,567 ticks is written as ".123".
    const int64_t ticks = Clock::NowTicks();
    char ms[8];
    std::snprintf(ms, sizeof ms, ".%03d",
                  static_cast<int>((ticks % Clock::kTicksPerSecond) / 10'000));
    return Clock::Format(ticks) + ms;
}

// The text of a column, "" for NULL.
std::string Column(sqlite3_stmt* stmt, int i) {
    const unsigned char* t = sqlite3_column_text(stmt, i);
    return t ? reinterpret_cast<const char*>(t) : "";
}
// The install's id kept in the file, "" when it has none yet.
std::string DeviceOf(sqlite3* db) {
    // Export does not create tables, so an older file may have no device table. The query then
    // fails and the id is "".
    int rc = 0;
    const std::string id = QueryText(db, "SELECT id FROM device LIMIT 1", &rc);
    return rc == SQLITE_OK ? id : "";
}

// One record of kSelect as its export line.
std::string LineOf(sqlite3_stmt* stmt, const std::string& device) {
    // Parsed without exceptions: params that are broken or not an object become {}, so one bad
    // record does not stop the rest.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(Column(stmt, 5), nullptr, false);
    if (params.is_discarded() || !params.is_object()) params = nlohmann::ordered_json::object();
    nlohmann::ordered_json line = {{"seq", sqlite3_column_int64(stmt, 0)},
                                   {"time", Column(stmt, 1)},
                                   {"session", Column(stmt, 2)},
                                   {"kind", Column(stmt, 3)},
                                   {"name", Column(stmt, 4)},
                                   {"params", params},
                                   {"app", App::Identifier()},
                                   {"version", Column(stmt, 6)},
                                   {"device", device},
                                   {"scene", Column(stmt, 7)}};
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced instead of throwing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

AnalyticsStore::~AnalyticsStore() {
    Close();
}

AnalyticsStore& AnalyticsStore::Game() {
    static AnalyticsStore store;
    return store;
}

const std::string& AnalyticsStore::Session() {
    if (session_.empty()) NewSession();
    return session_;
}

void AnalyticsStore::NewSession() {
    session_ = RandomId();
}

bool AnalyticsStore::Open(const std::string& dir) {
    Close();
    // Set before the attempt and after Close, which clears it. Without it, a failed open would be
    // retried and warned about for each record.
    triedOpen_ = true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const std::string path = (fs::path(dir) / kFileName).string();
    if (const std::string unfit = SqliteFile::Unfit(path); !unfit.empty()) {
        Log::Warning("Analytics: " + path + " " + unfit +
                     "; this run's events are not kept on the device");
        return false;
    }
    std::string failure;
    bool damaged = false;
    if (OpenFile(path, &failure, &damaged)) return true;
    // Only a damaged file is moved aside, and the open is then tried once more. After other
    // failures the file stays where it is.
    if (damaged) {
        MoveAside(path, failure);
        if (OpenFile(path, &failure, &damaged)) return true;
    }
    Log::Warning("Analytics: cannot open " + path + " (" + failure +
                 "); this run's events are not kept on the device");
    return false;
}

bool AnalyticsStore::OpenFile(const std::string& path, std::string* failure, bool* damaged) {
    *damaged = false;
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::string check;
    if (rc == SQLITE_OK) {
        // Waits up to a second for a lock held by another connection, such as an export running
        // meanwhile.
        sqlite3_busy_timeout(db_, 1000);
        // An intact file answers "ok". If the query itself fails, its code lands in rc and the
        // common failure branch below handles it.
        check = QueryText(db_, "PRAGMA quick_check", &rc);
    }
    if (rc == SQLITE_OK && check != "ok") {
        *failure = "quick check: " + check.substr(0, 80);
        *damaged = true;
        CloseHandles();
        return false;
    }
    char* message = nullptr;
    // WAL lets a reader work while the game writes. With synchronous NORMAL a power cut may lose
    // the latest records but does not corrupt the file.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreate, nullptr, nullptr, &message);
    // The result is left out of rc because a file that already has the column reports an error
    // here. If the column is really missing, preparing kInsert below fails and catches it.
    if (rc == SQLITE_OK) sqlite3_exec(db_, kAddScene, nullptr, nullptr, nullptr);  // may exist
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kCreateDevice, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr);
    // The message is copied before CloseHandles, since sqlite3_errmsg text belongs to the
    // connection. SQLite can leave a handle even after a failed open, so it is closed here too.
    // The mask reduces an extended code to its primary one: 257 becomes 1, SQLITE_ERROR.
    if (rc != SQLITE_OK) {
        *failure = message ? message : (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // A file whose table has another shape cannot take our records either.
        *damaged = IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR;
        sqlite3_free(message);
        CloseHandles();
        return false;
    }
    return true;
}

void AnalyticsStore::MoveAside(const std::string& path, const std::string& reason) {
    const SqliteFile::SetAside aside = SqliteFile::MoveAside(path);
    // It cannot be moved: the next open fails too and the run keeps nothing.
    if (!aside.moved) return;
    Log::Warning("Analytics: " + path + " is damaged (" + reason + "); kept as " + aside.target +
                 " and starting a new one");
}

// Finalizes the statement before closing its connection. The cached device id goes too, because it
// belongs to this file and the next one may hold another. Nulling the pointers makes a second call
// harmless.
void AnalyticsStore::CloseHandles() {
    if (insert_) sqlite3_finalize(insert_);
    insert_ = nullptr;
    device_.clear();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Clearing triedOpen_ means that the next Append or DeviceId opens the game's data folder again,
// even if the file closed here was in another folder.
void AnalyticsStore::Close() {
    CloseHandles();
    triedOpen_ = false;
    warnedWrite_ = false;
}

void AnalyticsStore::Append(const std::string& kind, const std::string& name,
                            const nlohmann::ordered_json& params) {
    if (!db_ && !triedOpen_) Open(App::DataDir());
    if (!db_) return;
    const std::string time = NowText();
    const std::string text =
        params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // A statement must be reset before it can be bound again. SQLITE_TRANSIENT makes SQLite copy
    // each text, so temporaries may be passed.
    sqlite3_reset(insert_);
    sqlite3_bind_text(insert_, 1, time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, Session().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, kind.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 4, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 5, text.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 6, App::Version().c_str(), -1, SQLITE_TRANSIENT);
    const Scene* scene = SceneManager::GetActiveScene();
    // The column is NOT NULL, so a record made with no active scene stores "".
    sqlite3_bind_text(insert_, 7, scene ? scene->name().c_str() : "", -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(insert_);
    // Resetting right after the step ends the statement, so it holds no lock between records, even
    // after a failure.
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE && !warnedWrite_) {
        warnedWrite_ = true;
        Log::Warning(std::string("Analytics: a record could not be written (") +
                     sqlite3_errmsg(db_) + "); later ones are tried again");
    }
}

long long AnalyticsStore::Count() {
    if (!db_) return -1;
    int rc = 0;
    const std::string n = QueryText(db_, "SELECT COUNT(*) FROM analytics", &rc);
    return rc == SQLITE_OK ? std::atoll(n.c_str()) : -1;
}

std::string AnalyticsStore::DeviceId() {
    if (!db_ && !triedOpen_) Open(App::DataDir());
    if (!db_) return "";
    if (!device_.empty()) return device_;
    device_ = DeviceOf(db_);
    if (device_.empty()) {
        // The id holds only hexadecimal digits, so it can stand in the SQL without escaping. It is
        // cached only once stored; if the insert fails the caller gets "", and the next call tries
        // again with a new id.
        const std::string id = RandomId();
        const std::string sql = "INSERT INTO device (id) VALUES ('" + id + "')";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) device_ = id;
    }
    return device_;
}

std::vector<std::string> AnalyticsStore::OldestLines(int max, long long* lastSeq) {
    *lastSeq = 0;
    std::vector<std::string> lines;
    if (!db_ || max <= 0) return lines;
    const std::string device = DeviceId();
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string(kSelect) + " LIMIT " + std::to_string(max);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return lines;
    // An error ends the loop like the last row does. lastSeq still matches the last line returned,
    // so passing it to RemoveUpTo deletes no record that was left out.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        *lastSeq = sqlite3_column_int64(stmt, 0);
        lines.push_back(LineOf(stmt, device));
    }
    sqlite3_finalize(stmt);
    return lines;
}

bool AnalyticsStore::RemoveUpTo(long long seq) {
    if (!db_) return false;
    // Records appended since the batch was read have a higher seq and stay.
    const std::string sql = "DELETE FROM analytics WHERE seq <= " + std::to_string(seq);
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AnalyticsStore::Export(const std::string& dir, std::ostream& out, std::string* error) {
    const std::string path = (fs::path(dir) / kFileName).string();
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        *error = "there is no " + path;
        return false;
    }
    if (const std::string unfit = SqliteFile::Unfit(path); !unfit.empty()) {
        *error = "cannot read " + path + ": it " + unfit;
        return false;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // Opened read-only, so an export neither creates nor changes records.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr);
        // A file without the scene column fails the first prepare; the second select puts '' in
        // its place, so LineOf still finds eight columns.
        if (rc != SQLITE_OK) rc = sqlite3_prepare_v2(db, kSelectSceneless, -1, &stmt, nullptr);
    }
    if (rc != SQLITE_OK) {
        *error = "cannot read " + path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // Both calls accept null, so this also covers a failed open or prepare. The error text was
        // built above, while the connection was still open.
        sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
        return false;
    }
    const std::string device = DeviceOf(db);
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out << LineOf(stmt, device) << "\n";
    // Any other code means that reading broke off; lines already written to out stay there.
    const bool ok = rc == SQLITE_DONE;
    if (!ok) *error = "reading " + path + " stopped: " + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return ok;
}

}  // namespace platform
