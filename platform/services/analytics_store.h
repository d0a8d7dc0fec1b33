// The local file behind analytics and attribution: every event, user property and
// ad-revenue record of the local network, kept in <data dir>/analytics.db (table
// `analytics`, WAL) with the wall-clock time and the run's session id, and written out as
// NDJSON by `quib analytics export` (docs/services.md gives the schema). A file that cannot
// be read as a database is moved aside (kept, never deleted) with one warning and a fresh
// one is started; a folder that cannot be written keeps the records of the run in memory
// only, said once. Each record also names the scene it was made in and the install's id.
// Main thread only.
#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class AnalyticsStore {
  public:
    static constexpr const char* kFileName = "analytics.db";

    AnalyticsStore() = default;
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;
    ~AnalyticsStore();

    // The store of the game's data folder (opened on the first record).
    static AnalyticsStore& Game();

    // Opens (creating if needed) `dir`/analytics.db. False: nothing is kept on disk this run.
    bool Open(const std::string& dir);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // Appends one record: `kind` "event", "user_property" or "ad_revenue", its name and its
    // parameters (a JSON object). Opens the game's file first if nothing is open.
    void Append(const std::string& kind, const std::string& name,
                const nlohmann::ordered_json& params);
    // The run's session id: 32 hexadecimal digits, new for every run.
    const std::string& Session();
    // Starts a new session id (a cold start).
    void NewSession();
    // How many records the open file holds (-1 when none is open).
    long long Count();

    // This install's id: 32 hexadecimal digits made once and kept in the file (the studio
    // counts devices by it); empty when no file is open.
    std::string DeviceId();

    // The studio's upload queue is the file itself: the oldest `max` records as export
    // lines, and the seq of the last one in `*lastSeq` (0 when there is none).
    std::vector<std::string> OldestLines(int max, long long* lastSeq);
    // Removes every record up to and including `seq` (the collector has stored them).
    bool RemoveUpTo(long long seq);

    // Writes every record of `dir`/analytics.db to `out`, oldest first, one JSON object a
    // line. False with `error` when the file is missing or cannot be read.
    static bool Export(const std::string& dir, std::ostream& out, std::string* error);

  private:
    bool OpenFile(const std::string& path, std::string* failure, bool* damaged);
    void MoveAside(const std::string& path, const std::string& reason);
    void CloseHandles();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::string session_;
    std::string device_;
    bool triedOpen_ = false;
    bool warnedWrite_ = false;
};

}  // namespace platform
