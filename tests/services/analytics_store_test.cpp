// The analytics file: records with time and session, the NDJSON export, a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/services/analytics_store.h"
#include "platform/services/local_network.h"
#include "platform/services/services.h"
#include "platform/system.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Logs events into the analytics store in a temporary folder, then exports that folder and checks
// the text line by line. The store, the clock, the log sink and the data folder are reached
// through static calls and outlive a test, so SetUp and TearDown put them back around each one. A
// manual clock makes the recorded times exact, and the sink gathers warnings so that tests can
// count them.
class AnalyticsStoreTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::vector<std::string> warnings;
    void SetUp() override {
        platform::App::SetDataDir(dir.Path());
        platform::Clock::SetManual(platform::Clock::FromCivil(2026, 12, 23, 7, 0, 0));
        // No test opens the store itself: the first LogEvent after this close does, in the data
        // folder set at that moment.
        platform::AnalyticsStore::Game().Close();
        platform::LocalNetwork::ResetAll();
        platform::Log::SetSink([this](platform::LogLevel l, const std::string& t) {
            if (l == platform::LogLevel::Warning) warnings.push_back(t);
        });
    }
    void TearDown() override {
        platform::AnalyticsStore::Game().Close();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        platform::Log::SetSink(nullptr);
        platform::Clock::SetReal();
        platform::App::SetDataDir("");
    }
    // The exported lines as text, refilled by each Export. Parsed json sorts its keys, so only the
    // text still shows the order they were written in.
    std::vector<std::string> raw;
    std::vector<json> Export() {
        std::ostringstream out;
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(platform::AnalyticsStore::Export(dir.Path(), out, &error)) << error;
        std::vector<json> lines;
        std::istringstream in(out.str());
        raw.clear();
        for (std::string line; std::getline(in, line);) {
            raw.push_back(line);
            // A line that is not one complete JSON value throws here and fails the test.
            lines.push_back(json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsStoreTest, EventsAreKeptWithTimeAndSessionAndExportedAsOneObjectALine) {
    auto& analytics = platform::Services::Analytics();
    analytics.LogEvent("CAT_VER100_SLAP");
    platform::Clock::Advance(1.25);
    analytics.LogEvent("ad_impression", {{"value", 0.0015}, {"ad_platform", std::string("AdMob")}});
    // Closing and then asking for a new session plays the end of one run and the start of the next
    // within one process.
    platform::AnalyticsStore::Game().Close();
    platform::AnalyticsStore::Game().NewSession();  // the next run
    analytics.LogEvent("BUY_VER100_BREAD");
    const std::vector<json> lines = Export();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "CAT_VER100_SLAP");
    EXPECT_EQ(lines[0]["kind"], "event");
    // An event sent without parameters still exports an empty object, not null.
    EXPECT_EQ(lines[0]["params"], json::object());
    EXPECT_EQ(lines[0]["time"], "2026-12-23T07:00:00.000");
    EXPECT_EQ(lines[1]["time"], "2026-12-23T07:00:01.250");
    EXPECT_EQ(lines[1]["params"]["value"], 0.0015);
    EXPECT_LT(raw[1].find("\"value\""), raw[1].find("\"ad_platform\""))
        << "parameters in the order they were sent";
    EXPECT_EQ(lines[0]["session"], lines[1]["session"]);
    EXPECT_NE(lines[0]["session"], lines[2]["session"]) << "a new run, a new session";
    EXPECT_EQ(lines[0]["session"].get<std::string>().size(), 32u);
    EXPECT_LT(lines[0]["seq"].get<long long>(), lines[1]["seq"].get<long long>());
    EXPECT_EQ(lines[0]["app"], platform::App::Identifier());
    EXPECT_EQ(lines[0]["version"], platform::App::Version());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AnalyticsStoreTest, ADamagedFileIsMovedAsideWithOneWarningAndANewOneStarts) {
    {
        // The inner scope closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream f(dir.File("analytics.db"), std::ios::binary);
        f << "this is not a database, only some bytes that happen to be here";
        for (int i = 0; i < 200; ++i) f << static_cast<char>(i * 37);
    }
    platform::Services::Analytics().LogEvent("FIRST");
    platform::Services::Analytics().LogEvent("SECOND");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("damaged"), std::string::npos);
    int aside = 0;
    // Finding the prefix at position 0 means the name starts with it; each match adds 1, whatever
    // follows the prefix.
    for (auto& e : std::filesystem::directory_iterator(dir.Path()))
        aside += e.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1) << "kept, not deleted";
    const std::vector<json> lines = Export();
    // FIRST is the event that met the damaged file, and it must be kept as well as SECOND.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "SECOND");
}

TEST_F(AnalyticsStoreTest, AFolderThatCannotBeWrittenKeepsNothingAndSaysSoOnce) {
    platform::App::SetDataDir(dir.File("missing/and/a/file"));
    // A plain file now has the name of the path's first folder, so the folders below it cannot be
    // created.
    std::ofstream(dir.File("missing")) << "a file where the folder should be";
    platform::Services::Analytics().LogEvent("ONE");
    platform::Services::Analytics().LogEvent("TWO");
    // Two events fail but only the first is reported, so a broken folder does not flood the log.
    EXPECT_EQ(warnings.size(), 1u);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(platform::AnalyticsStore::Export(dir.File("missing/and/a/file"), out, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
