/*
 * Helpers around a SQLite file that keep no state between calls. Unfit looks at the paths before
 * any connection exists, Exec and QueryText work on the caller's open connection and report a
 * result code, and IsDamage sorts such codes. MoveAside works on paths alone, so a caller can then
 * create a new database under the old name.
 */
#include "platform/sqlite_file.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "platform/file_check.h"

namespace platform::SqliteFile {
namespace {
namespace fs = std::filesystem;

// A file-name-safe stamp of the real local time: YYYYMMDD-HHMMSS.
std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}
}  // namespace

std::string Unfit(const std::string& path) {
    // The empty suffix checks the database itself first; an absent companion is fine.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const FileCheck::Verdict v = FileCheck::Check(path + suffix, FileCheck::kDatabaseCap);
        if (v.ok || v.absent) continue;
        return *suffix ? std::string("has a companion ") + suffix + " that " + v.why : v.why;
    }
    return "";
}

bool IsDamage(int code) {
    // Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

int Exec(sqlite3* db, const char* sql, std::string* failure) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && failure) *failure = message ? message : sqlite3_errstr(rc);
    // SQLite allocated the message, so it is copied above and freed here; null is a no-op.
    sqlite3_free(message);
    return rc;
}

std::string QueryText(sqlite3* db, const char* sql, int* rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    *rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(stmt);
        if (*rc == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(stmt, 0);
            // Copied now because finalizing the statement invalidates the pointer.
            text = t ? reinterpret_cast<const char*>(t) : "";
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        } else {
            *rc = sqlite3_errcode(db);
        }
    }
    sqlite3_finalize(stmt);
    return text;
}

SetAside MoveAside(const std::string& path) {
    SetAside out;
    std::string target = path + ".corrupt-" + Stamp();
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n)
        target = path + ".corrupt-" + Stamp() + "-" + std::to_string(n);
    out.target = target;
    fs::rename(path, target, ec);
    if (ec) {
        out.error = ec.message();
        return out;
    }
    out.moved = true;
    // A -wal must keep its database's name to be found with it. A failure here is only recorded;
    // moved stays true.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) out.companionErrors.push_back(path + suffix + " aside: " + ec.message());
    }
    return out;
}

}  // namespace platform::SqliteFile
