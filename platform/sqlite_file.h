// What the two SQLite files of the game (the profile store and the analytics record) do the
// same way: run a statement, read a one-row answer, tell a damaged file from other failures,
// and set a damaged file aside with its companions so that a fresh one can start.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

namespace platform::SqliteFile {

// Why SQLite must not open `path` ("is a named pipe", "symlink loop", "is larger than 1 GB",
// ...; said of the -wal or -shm companion when that is the odd one), or "" when it is absent
// or a regular file SQLite may open: SQLite's own open would wait on a pipe for ever.
std::string Unfit(const std::string& path);

// Whether an SQLite result code means the file is damaged or is no database at all.
bool IsDamage(int code);

// Runs one statement without results; on failure fills `failure` (when given) and returns
// the code.
int Exec(sqlite3* db, const char* sql, std::string* failure);

// The first column of the first row of `sql` as text ("" for none or NULL); the outcome in
// `rc` (SQLITE_OK when the statement ran, whether or not it gave a row).
std::string QueryText(sqlite3* db, const char* sql, int* rc);

// The outcome of setting a file aside.
struct SetAside {
    bool moved = false;
    std::string target;                        // PATH.corrupt-YYYYMMDD-HHMMSS[-N]
    std::string error;                         // why the file itself could not be moved
    std::vector<std::string> companionErrors;  // "PATH-wal aside: why" for each that stayed
};

// Renames `path` to a name beside it that no file has yet (PATH.corrupt-<local time>, with
// -2, -3... when taken), and its -wal and -shm companions to the same name with their
// suffixes.
SetAside MoveAside(const std::string& path);

}  // namespace platform::SqliteFile
