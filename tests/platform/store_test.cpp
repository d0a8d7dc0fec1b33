/*
 * Puts a Store through writes, flushes, closes and reopenings in temporary folders, and checks
 * what is then found in memory, on disk and in the log. Many tests write in an inner block, whose
 * end destroys the Store, and then open the same folder with a new one, so the values read back
 * must have come from disk. Others put bad bytes into profile.db before an opening and look for
 * those bytes under a profile.db.corrupt- name. Log lines are gathered by a sink that stays set
 * for as long as its LogCapture lives.
 */
#include "platform/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using platform::Store;
using testsupport::RunThenDie;
using testsupport::TempDir;
namespace fs = std::filesystem;

namespace {

// Collects the warning and error lines logged while it lives.
class LogCapture {
  public:
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor takes the sink away.
    LogCapture() {
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            if (level != platform::LogLevel::Info) lines.push_back(text);
        });
    }
    // Runs before `lines` is destroyed, so no later log call can reach it. An earlier sink is not
    // put back: of two nested captures, the outer one would hear nothing after the inner one ends.
    ~LogCapture() { platform::Log::SetSink(nullptr); }
    // How many captured lines contain `part`.
    int Count(const std::string& part) const {
        int n = 0;
        // Adds 0 or 1 per line, so a line that holds `part` twice still counts once.
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;
};

// A file that cannot be opened reads as an empty string, which then fails a comparison with
// non-empty bytes.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files in `dir` whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory order is unspecified. Sorting also puts a name before its own longer forms: X,
    // X-shm, X-wal, so the main file comes first.
    std::sort(names.begin(), names.end());
    return names;
}

// The result of PRAGMA integrity_check on a database file, opened directly.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a new, empty database. SQLite
    // reads the file lazily, so a file that is no database can pass here and fail at the prepare
    // or step below.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            result = sqlite3_errmsg(db);
        // The statement must be finalized before the close, or sqlite3_close refuses with
        // SQLITE_BUSY. The result text was copied into a string first, since SQLite frees its own
        // copy here.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

}  // namespace

TEST(StoreTest, ReadsSeeUnflushedWritesAndReopenSeesFlushedOnes) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        EXPECT_FALSE(s.HasKey("Coin"));
        EXPECT_EQ(s.GetInt("Coin", 500), 500);
        s.SetInt("Coin", 120);
        // A text made only of digits must come back as a text, not turned into a number.
        s.SetString("State_Feeling", "638000000000000000");
        // The lowest 32-bit value, written as a subtraction because 2147483648 alone does not fit
        // an int.
        s.SetInt("Negative", -2147483647 - 1);
        EXPECT_TRUE(s.HasKey("Coin"));
        EXPECT_EQ(s.GetInt("Coin", 500), 120);
        EXPECT_EQ(s.PendingCount(), 3u);
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(s.PendingCount(), 0u);
        s.SetInt("Coin", 130);  // left for Close, the save at quit
    }
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    EXPECT_EQ(s.GetInt("Coin", 0), 130);
    EXPECT_EQ(s.GetString("State_Feeling", ""), "638000000000000000");
    EXPECT_EQ(s.GetInt("Negative", 0), -2147483647 - 1);
}

TEST(StoreTest, UnflushedWritesVanishWhenTheProcessDiesFlushedOnesSurvive) {
    TempDir dir;
    ASSERT_TRUE(RunThenDie([&] {
        Store* s = new Store;  // never destroyed: the process dies holding it
        s->Open(dir.Path());
        s->SetInt("Kept", 1);
        s->SetString("KeptText", "yes");
        s->Flush();
        // An overwrite, a new key and a deletion all follow the flush, so each kind of pending
        // change must be lost with the process.
        s->SetInt("Kept", 2);
        s->SetInt("Lost", 3);
        s->DeleteKey("KeptText");
    }));
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    EXPECT_EQ(s.GetInt("Kept", 0), 1);
    EXPECT_EQ(s.GetString("KeptText", ""), "yes");
    EXPECT_FALSE(s.HasKey("Lost"));
}

TEST(StoreTest, DeleteKeyReachesTheDiskWithTheFlush) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        s.SetInt("a", 1);
        s.SetInt("b", 2);
        ASSERT_TRUE(s.Flush());
        s.DeleteKey("a");
        // Deleting an absent key must add nothing to save: the count below is 1, for "a" alone.
        s.DeleteKey("never-there");
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.PendingCount(), 1u);
        ASSERT_TRUE(s.Flush());
    }
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b", 0), 2);
}

TEST(StoreTest, KeysAndTextsAreStoredVerbatim) {
    // Keys come from outside; none of these may be read as SQL or mangled.
    const std::vector<std::string> keys = {"plain",
                                           "it's",
                                           "a\"b",
                                           "x'); DROP TABLE prefs; --",
                                           "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t",
                                           std::string("nul\0inside", 10),
                                           ""};
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        // Each value carries its key and index, so two keys that ran together, say by a cut at the
        // zero byte, would show up as a wrong value. The empty key gets "#6".
        for (size_t i = 0; i < keys.size(); ++i)
            s.SetString(keys[i], keys[i] + "#" + std::to_string(i));
        ASSERT_TRUE(s.Flush());
    }
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(s.GetString(keys[i], "absent"), keys[i] + "#" + std::to_string(i)) << i;
}

TEST(StoreTest, ValueOfTheWrongKindGivesTheDefaultAndOneWarningNamingTheKey) {
    TempDir dir;
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    s.SetString("Coin", "lots");
    s.SetInt("State_Angry", 7);
    // Starts after the writes, so only warnings from the reads are counted.
    LogCapture log;
    EXPECT_EQ(s.GetInt("Coin", 500), 500);
    // The repeated read gives the default again but must not log a second warning.
    EXPECT_EQ(s.GetInt("Coin", 500), 500);
    EXPECT_EQ(s.GetString("State_Angry", "none"), "none");
    EXPECT_EQ(log.Count("'Coin'"), 1);
    EXPECT_EQ(log.Count("'State_Angry'"), 1);
    // The value itself is untouched.
    EXPECT_EQ(s.GetString("Coin", ""), "lots");
    EXPECT_EQ(s.GetInt("State_Angry", 0), 7);
}

TEST(StoreTest, WritesBeforeOpenGoOutWithTheFirstFlushOverStoredValues) {
    TempDir dir;
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        s.SetInt("a", 1);
        s.SetInt("b", 1);
    }
    Store s;
    s.SetInt("a", 2);
    EXPECT_FALSE(s.Flush());  // nothing open yet: stays pending
    ASSERT_TRUE(s.Open(dir.Path()));
    // The pending 2 wins over the stored 1, while "b", not written here, still comes from the
    // file.
    EXPECT_EQ(s.GetInt("a", 0), 2);
    EXPECT_EQ(s.GetInt("b", 0), 1);
    s.Close();
    ASSERT_TRUE(s.Open(dir.Path()));
    EXPECT_EQ(s.GetInt("a", 0), 2);
}

TEST(StoreTest, CreatesTheDataFolderAndUsesWriteAheadLogging) {
    TempDir dir;
    const std::string nested = dir.File("a/b");
    Store s;
    ASSERT_TRUE(s.Open(nested));
    EXPECT_EQ(s.Path(), nested + "/profile.db");
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Flush());
    // Checked while the store is open, because SQLite normally deletes the -wal file when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(nested + "/profile.db-wal"));
}

// A database file that is no database, or whose pages are damaged, is kept under another
// name together with its -wal/-shm files, and the game starts on a fresh store.
class StoreDamageTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Initialized from `dir`, so it must stay declared after it.
    std::string db = dir.File("profile.db");

    // Opens, checks that the damaged files were moved aside intact, and that the fresh store
    // works. `expected` is the bytes of profile.db before the open.
    void ExpectMovedAsideAndFresh(const std::string& expected) {
        LogCapture log;
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        EXPECT_EQ(log.Count("damaged"), 1) << (log.lines.empty() ? "" : log.lines[0]);
        const auto kept = FilesStartingWith(dir.Path(), "profile.db.corrupt-");
        ASSERT_FALSE(kept.empty());
        // The first name in sorted order is the main file, without -shm or -wal.
        EXPECT_EQ(ReadBytes(dir.File(kept[0])), expected);
        EXPECT_FALSE(s.HasKey("Coin"));
        s.SetInt("Coin", 42);
        ASSERT_TRUE(s.Flush());
        s.Close();
        ASSERT_TRUE(s.Open(dir.Path()));
        EXPECT_EQ(s.GetInt("Coin", 0), 42);
    }
};

TEST_F(StoreDamageTest, FileThatIsNoDatabaseIsMovedAsideWithItsCompanions) {
    const std::string junk(8192, 'q');
    WriteBytes(db, junk);
    WriteBytes(db + "-wal", "wal junk");
    WriteBytes(db + "-shm", "shm junk");
    ExpectMovedAsideAndFresh(junk);
    const auto kept = FilesStartingWith(dir.Path(), "profile.db.corrupt-");
    ASSERT_EQ(kept.size(), 3u);
    // The -shm is only an index that SQLite rebuilds; the -wal must be untouched.
    EXPECT_EQ(ReadBytes(dir.File(kept[2])), "wal junk");
    EXPECT_EQ(kept[1], kept[0] + "-shm");
    EXPECT_EQ(kept[2], kept[0] + "-wal");
}

TEST_F(StoreDamageTest, DatabaseWithDamagedPagesIsMovedAside) {
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        // The values take 400 * 40 = 16000 bytes and the keys 2290 more, enough to pass the size
        // check of 16384 below.
        for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(s.Flush());
    }  // closing checkpoints everything into profile.db
    std::string bytes = ReadBytes(db);
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Overwrites bytes 4096 to 12287. The first 4096 stay, so the file still begins with a valid
    // SQLite header and the damage lies further in.
    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(db, bytes);
    ExpectMovedAsideAndFresh(bytes);
}

TEST_F(StoreDamageTest, SecondDamageInTheSameSecondKeepsBoth) {
    WriteBytes(db, std::string(4096, 'a'));
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
    }
    WriteBytes(db, std::string(4096, 'b'));
    Store s;
    ASSERT_TRUE(s.Open(dir.Path()));
    const auto kept = FilesStartingWith(dir.Path(), "profile.db.corrupt-");
    // Had the second file taken the first one's name, only one would be left.
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(dir.File(kept[0])),
                                         ReadBytes(dir.File(kept[1]))};
    // The names need not sort in the order of the damage, so the contents are compared in sorted
    // order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], std::string(4096, 'a'));
    EXPECT_EQ(contents[1], std::string(4096, 'b'));
}

TEST_F(StoreDamageTest, HealthyDatabaseIsNeverMovedAside) {
    {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        s.SetInt("Coin", 9);
    }
    // Opens and closes repeatedly, so files left by one clean close must not look like damage to
    // the next open.
    for (int i = 0; i < 3; ++i) {
        Store s;
        ASSERT_TRUE(s.Open(dir.Path()));
        EXPECT_EQ(s.GetInt("Coin", 0), 9);
    }
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "profile.db.corrupt-").empty());
    EXPECT_EQ(IntegrityCheck(db), "ok");
}

TEST(StoreTest, UnopenableFolderKeepsWorkingInMemory) {
    TempDir dir;
    WriteBytes(dir.File("file"), "x");
    LogCapture log;
    Store s;
    EXPECT_FALSE(s.Open(dir.File("file")));  // a file where the folder should be
    EXPECT_FALSE(s.IsOpen());
    s.SetInt("Coin", 5);
    EXPECT_EQ(s.GetInt("Coin", 0), 5);
    EXPECT_FALSE(s.Flush());
    EXPECT_FALSE(s.Flush());
    EXPECT_GE(log.Count("Store:"), 2);
    EXPECT_EQ(log.Count("in memory only"), 2);  // the open, and the first flush only
    // The failed open must leave the file in the folder's place as it was.
    EXPECT_EQ(ReadBytes(dir.File("file")), "x");
}
