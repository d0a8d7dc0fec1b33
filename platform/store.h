// The saved key-value store: string keys holding a 32-bit integer or a text, kept in SQLite.
// Writes stay in memory until Flush commits them in one transaction; reads see them at once.
// A database that cannot be opened or fails its quick check is moved aside (kept) and a fresh
// one is started, so a damaged file never stops the game and is never deleted. A database
// that can be read but not written (a read-only data folder or file) is read as it stands:
// the game plays with the saved values, says once that progress cannot be saved, and keeps
// its writes in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Store {
  public:
    // The file name of the store inside its data folder.
    static constexpr const char* kFileName = "profile.db";

    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    // Closes the store, which flushes it.
    ~Store();

    // The process's profile store, the one the game's typed access uses.
    static Store& Profile();

    // Opens (creating if needed) `dir`/profile.db and loads its keys; pending writes made
    // before opening are kept and go out with the next flush. Returns false when no database
    // could be opened at all: the store then keeps working in memory only.
    bool Open(const std::string& dir);
    // Flushes pending writes and closes the database (the app's own save at quit).
    void Close();
    // Whether a database file is open behind the store (for writing).
    bool IsOpen() const { return db_ != nullptr; }
    // Whether the saved values were read from a database that cannot be written.
    bool IsReadOnly() const { return readOnly_; }
    // Path of the open database file, empty when none.
    const std::string& Path() const { return path_; }

    // Whether the key holds a value (flushed or not).
    bool HasKey(const std::string& key) const;
    // The value under `key` whatever its kind (the driver's look into the profile); nothing if
    // absent.
    std::optional<std::variant<int32_t, std::string>> Peek(const std::string& key) const;
    // The integer under `key`; `defaultValue` if absent or if it holds text (with a warning).
    int GetInt(const std::string& key, int defaultValue);
    // The text under `key`; `defaultValue` if absent or if it holds an integer (with a warning).
    std::string GetString(const std::string& key, const std::string& defaultValue);
    // Stores an integer; it reaches the disk with the next Flush.
    void SetInt(const std::string& key, int value);
    // Stores a text; it reaches the disk with the next Flush.
    void SetString(const std::string& key, const std::string& value);
    // Removes the key; the removal reaches the disk with the next Flush.
    void DeleteKey(const std::string& key);
    // Commits every pending write in one transaction. Returns false if the commit failed
    // (logged; the writes stay pending for the next try) or if no database is open.
    bool Flush();
    // Logs `message` as a warning unless one was already logged for `key` since it was last
    // written or the store opened (one warning per damaged value, not one per read).
    void WarnOnce(const std::string& key, const std::string& message);
    // Every key and its value as the game sees them now (flushed or not).
    const std::map<std::string, std::variant<int32_t, std::string>>& Values() const {
        return values_;
    }
    // Number of keys written or deleted since the last successful flush.
    size_t PendingCount() const { return dirty_.size(); }
    // Runs after every successful commit of any store (a browser copies the saved files to
    // its persistent storage then); empty to stop.
    static void SetCommitListener(std::function<void()> listener);

  private:
    using Value = std::variant<int32_t, std::string>;

    bool CheckFile(const std::string& path, std::string* failure, bool* corrupt);
    bool OpenFile(const std::string& path, std::string* failure, bool* corrupt);
    bool OpenReadOnly(const std::string& path, std::string* failure);
    void SayReadOnly(const std::string& path, const std::string& why);
    bool Prepare();
    bool LoadAll(std::string* failure);
    void CloseHandles();
    void MoveAside(const std::string& path, const std::string& reason);
    void WarnKind(const std::string& key, const char* wanted);
    void Write(const std::string& key, Value value);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    std::map<std::string, Value> values_;  // every key as the game sees it now
    std::set<std::string> dirty_;          // keys written or deleted since the last flush
    std::set<std::string> warned_;         // keys already reported as unusable as they stand
    bool warnedNoDatabase_ = false;
    bool readOnly_ = false;
};

}  // namespace platform
