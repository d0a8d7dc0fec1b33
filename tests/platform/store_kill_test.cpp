// A process writing and flushing the store in a loop is killed with SIGKILL at random moments;
// every time, the database must open, pass the integrity check and hold the last commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <random>
#include <string>

#include "platform/store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using platform::Store;
using testsupport::ReportingChild;
using testsupport::TempDir;

namespace {

// Integrity check result and the stored counter, label and mirror, read with SQLite directly.
struct Snapshot {
    std::string integrity;
    long long counter = -1;
    std::string label;
    long long mirror = 0;
};

Snapshot ReadDirectly(const std::string& path) {
    Snapshot snap;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        snap.integrity = "cannot open";
        sqlite3_close(db);
        return snap;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        snap.integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    else
        snap.integrity = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (key == "counter") snap.counter = sqlite3_column_int64(stmt, 1);
            if (key == "mirror") snap.mirror = sqlite3_column_int64(stmt, 1);
            if (key == "label")
                snap.label = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return snap;
}

// The child: from the stored counter on, write counter, label and mirror, flush, report.
void WriteAndFlushForever(const std::string& dir, const std::function<void(int32_t)>& report) {
    Store s;
    if (!s.Open(dir)) _exit(2);
    int32_t c = s.GetInt("counter", 0);
    for (;;) {
        ++c;
        s.SetInt("counter", c);
        s.SetString("label", "commit " + std::to_string(c) + std::string(c % 200, '.'));
        s.SetInt("mirror", -c);
        if (!s.Flush()) _exit(3);
        report(c);
    }
}

}  // namespace

TEST(StoreKillTest, KilledWriterLeavesAnIntactDatabaseWithTheLastCommit) {
    TempDir dir;
    const std::string db = dir.File("profile.db");
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMs(1, 80);
    long long previous = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int delay = delayMs(rng);
        ReportingChild child([&](const std::function<void(int32_t)>& report) {
            WriteAndFlushForever(dir.Path(), report);
        });
        child.Collect(5000, 1);  // running: at least one commit made
        ASSERT_FALSE(child.Reports().empty()) << "the writer never committed";
        child.Collect(delay);
        const int status = child.KillAndDrain();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const long long last = child.Reports().back();
        ASSERT_GT(last, previous);

        const Snapshot snap = ReadDirectly(db);
        ASSERT_EQ(snap.integrity, "ok");
        // The kill may land between a commit and its report, never before a reported one.
        EXPECT_TRUE(snap.counter == last || snap.counter == last + 1)
            << "stored " << snap.counter << ", last reported " << last;
        // The three writes of a flush are one transaction.
        EXPECT_EQ(snap.mirror, -snap.counter);
        EXPECT_EQ(snap.label,
                  "commit " + std::to_string(snap.counter) + std::string(snap.counter % 200, '.'));

        Store reopened;
        ASSERT_TRUE(reopened.Open(dir.Path()));
        EXPECT_EQ(reopened.GetInt("counter", -1), snap.counter);
        reopened.Close();
        previous = snap.counter;
    }
}
