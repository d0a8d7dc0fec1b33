// The studio's pipeline end to end on real ClickHouse servers: the collector (in this
// process) in front of the two shards that ./studio.sh test starts, and the game sending
// its records. Without the servers (QUIB_STUDIO_CLICKHOUSE unset) the tests are skipped.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "batch.h"
#include "drawn_values.h"
#include "collector.h"
#include "dashboard.h"
#include "support/driver_process.h"

namespace {
using nlohmann::json;

// An unset variable counts as empty. The null that getenv returns for it must not reach
// std::string, whose constructor needs a real text.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Makes a 32-digit id from the tag and the number in hex, padded with zeros: 11 with tag 'a'
// starts with a and ends in 0b. The tags used, 'a' and 'd', are hex digits themselves, so the ids
// pass the collector's check, and a session never equals a device.
std::string Hex32(int n, char tag) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%c%031x", tag, n);
    return buf;
}

// A line as the game exports it.
json Line(int device, int session, uint64_t seq, const std::string& time, const std::string& kind,
          const std::string& name, json params, const std::string& scene = "Home") {
    // In this braced list each element is a pair that starts with a string, so nlohmann::json
    // builds an object from it and not an array.
    return {{"seq", seq},     {"time", time},     {"session", Hex32(session, 'a')},
            {"kind", kind},   {"name", name},     {"params", params},
            {"app", "com.quib.pet"}, {"version", "1.0.0"}, {"device", Hex32(device, 'd')},
            {"scene", scene}};
}

json Impression(int device, int session, uint64_t seq, const std::string& time,
                const std::string& unit, double value, const std::string& scene) {
    return Line(device, session, seq, time, "event", "ad_impression",
                {{"ad_platform", "ironSource"}, {"ad_unit_name", unit}, {"currency", "USD"},
                 {"value", value}},
                scene);
}

// Two ways lead to the servers. The collector under test writes and answers over HTTP, while
// `clickhouse` goes to the database directly to prepare the tables and to check what was really
// stored. Each test gets its own collector, so the counts in its health answer start from zero.
class StudioPipeline : public ::testing::Test {
  protected:
    std::vector<studio::ClickHouseServer> servers;
    std::unique_ptr<studio::ClickHouse> clickhouse;
    std::unique_ptr<studio::Collector> collector;
    std::thread serving;
    std::string configFile;

    void SetUp() override {
        // Skipping here also keeps the test body from running, but GoogleTest still calls
        // TearDown, so StopCollector has to cope with a collector that was never made.
        if (Env("QUIB_STUDIO_CLICKHOUSE").empty())
            GTEST_SKIP() << "no ClickHouse: ./studio.sh test runs these";
        ASSERT_TRUE(studio::ParseServers(Env("QUIB_STUDIO_CLICKHOUSE"), &servers));
        clickhouse = std::make_unique<studio::ClickHouse>(servers, 30);
        std::string error;
        ASSERT_TRUE(studio::Collector::ApplySchema(
            *clickhouse, std::string(QUIB_SOURCE_DIR) + "/studio/clickhouse/schema.sql", &error))
            << error;
        // The local table is emptied on each server, so that rows of an earlier test on either
        // shard cannot enter the counts.
        ASSERT_TRUE(clickhouse->RunOnEach("TRUNCATE TABLE quib.analytics_local", &error)) << error;
        configFile = testsupport::FreshTempDir("studio-config") + "/remote_config.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the collector starts.
        std::ofstream(configFile) << R"({"KEY_REVIVAL_TIME": 90, "AdSetting_time_normal": 45})";
        StartCollector(servers);
    }
    void TearDown() override { StopCollector(); }

    // Starts a collector on the given servers, which need not be the real ones. The previous one
    // must have been stopped: assigning to a std::thread that is still joinable ends the process.
    void StartCollector(const std::vector<studio::ClickHouseServer>& to) {
        studio::CollectorOptions options;
        options.clickhouse = to;
        options.configFile = configFile;
        // Two separate caps, 256 KiB for the body as sent and 1 MiB after inflating, small enough
        // for the tests to pass either with little data.
        options.limits.maxBodyBytes = 256 * 1024;
        options.limits.maxInflatedBytes = 1024 * 1024;
        collector = std::make_unique<studio::Collector>(options);
        // Binding comes before the thread starts, so a failure is reported here and the port is
        // known to the test. The assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(collector->Bind());
        // Serve holds its thread until it is stopped, so it gets one of its own. The lambda uses
        // the `collector` member, which therefore has to outlive the thread.
        serving = std::thread([this] { collector->Serve(); });
        collector->WaitUntilServing();
    }
    // The order matters: Stop lets Serve return, join waits until it has, and then the collector
    // can be destroyed without a thread still inside it. A second call does nothing, which the
    // test that swaps collectors needs, since TearDown calls this again.
    void StopCollector() {
        if (collector) collector->Stop();
        if (serving.joinable()) serving.join();
        collector.reset();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(collector->Port()); }

    // Sends a body as the game would, gzipped unless told otherwise. The result is empty when no
    // answer came at all, so callers check it before they read the status.
    httplib::Result Post(const std::string& body, bool gzip = true) {
        httplib::Client client("127.0.0.1", collector->Port());
        client.set_read_timeout(60, 0);
        httplib::Headers headers;
        if (gzip) headers.emplace("Content-Encoding", "gzip");
        return client.Post("/v1/events", headers, gzip ? studio::Gzip(body) : body,
                           "application/x-ndjson");
    }
    static std::string Lines(const std::vector<json>& lines) {
        std::string text;
        for (const json& l : lines) text += l.dump() + "\n";
        return text;
    }
    json Get(const std::string& path, int* status = nullptr) {
        httplib::Client client("127.0.0.1", collector->Port());
        client.set_read_timeout(60, 0);
        auto r = client.Get(path.c_str());
        // Status 0 stands for no answer, which no HTTP reply can have.
        if (status) *status = r ? r->status : 0;
        // Parsing runs with exceptions off: an answer that is not JSON becomes a discarded value,
        // and the caller can still look at the status.
        return r ? json::parse(r->body, nullptr, false) : json();
    }
    double Scalar(const std::string& sql) {
        std::vector<json> rows;
        std::string error;
        EXPECT_TRUE(clickhouse->Select(sql, &rows, &error)) << error;
        // Anything but a single row gives -1, a value no count can have, so a failed query does
        // not pass for an empty table.
        return rows.size() == 1 ? studio::AsNumber(rows[0][0]) : -1;
    }
};

TEST_F(StudioPipeline, BadLinesAreRefusedAndCountedTheGoodOnesStoredAndAResendCountsOnce) {
    std::vector<json> good = {
        Impression(1, 1, 1, "2026-12-01T08:00:00.100", "banner", 0.0004, "Home"),
        Line(1, 1, 2, "2026-12-01T08:00:02.000", "event", "CAT_VER100_SLAP", json::object()),
        Line(1, 1, 3, "2026-12-01T08:00:03.000", "user_property", "sign_up_method", {{"value", "Google"}}),
    };
    // Both bad lines are copies of a good one with another seq and one fault each: a year outside
    // 2000 to 2100, and a seq sent as text.
    json badTime = good[1];
    badTime["seq"] = 9;
    badTime["time"] = "1970-01-01T00:00:00.000";
    json badType = good[1];
    badType["seq"] = "10";
    const std::string text = Lines({good[0]}) + "this is no JSON\n" + Lines({good[1], badTime}) +
                             Lines({badType, good[2]});
    auto first = Post(text);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const json answer = json::parse(first->body);
    EXPECT_EQ(answer["stored"], 3);
    EXPECT_EQ(answer["refused"], 3);
    EXPECT_EQ(answer["errors"][0]["line"], 2);

    // The same batch again (its answer was lost on the way): stored again, counted once.
    auto again = Post(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    const json stats = Get("/v1/stats");
    EXPECT_EQ(stats["records"], 3);
    EXPECT_EQ(stats["sessions"], 1);
    EXPECT_EQ(stats["devices"], 1);
    EXPECT_DOUBLE_EQ(stats["revenue"].get<double>(), 0.0004);
    const double raw = Scalar("SELECT count() FROM quib.analytics");
    // The resend leaves up to six raw rows, and ClickHouse merges duplicates in the background at
    // a time of its own choosing. Just the lower bound can be relied on; the exact count of 3 is
    // checked through the stats above.
    EXPECT_GE(raw, 3);
    std::printf("rows without FINAL: %.0f (6 until a merge), with FINAL: 3\n", raw);

    const json health = Get("/v1/health");
    // Refusals are counted per line received, not per distinct line: three from each of the two
    // posts, one of them not JSON each time.
    EXPECT_EQ(health["refused_lines"], 6);
    EXPECT_EQ(health["reasons"]["not JSON"], 2);
}

TEST_F(StudioPipeline, HostileBodiesAreRefusedAndTheCollectorStaysUp) {
    // A gzip bomb: a small body that inflates far past the cap.
    const std::string bomb = studio::Gzip(std::string(64 << 20, '\n'));
    // The compressed body has to stay under the body cap. Otherwise the 413 below could come from
    // that cap and would say nothing about the one on inflated size, which the 64 MiB of line
    // feeds exceed.
    ASSERT_LT(bomb.size(), 256u * 1024);
    httplib::Client client("127.0.0.1", collector->Port());
    client.set_read_timeout(60, 0);
    auto r = client.Post("/v1/events", {{"Content-Encoding", "gzip"}}, bomb, "application/x-ndjson");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 413);
    // Sent without gzip, so the 300 KiB count as they are against the 256 KiB body cap.
    auto big = Post(std::string(300 * 1024, 'x'), false);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413) << "over the body cap";
    auto broken = client.Post("/v1/events", {{"Content-Encoding", "gzip"}}, "not gzip at all",
                              "application/x-ndjson");
    ASSERT_TRUE(broken);
    // A body that cannot be inflated is a bad request, unlike the two before it, which were too
    // large.
    EXPECT_EQ(broken->status, 400);

    auto after = Post(Lines({Line(2, 2, 1, "2026-12-01T09:00:00.000", "event", "BUY_VER100_BREAD", json::object())}));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200) << "still up";
    EXPECT_EQ(Get("/v1/stats")["records"], 1);
    // The three bodies above count as whole batches refused; the good post adds none.
    EXPECT_EQ(Get("/v1/health")["refused_batches"], 3);
}

TEST_F(StudioPipeline, WithoutItsStoreTheCollectorAnswers503AndKeepsNothing) {
    // The collector from SetUp has to be gone before another takes its place in the same members.
    StopCollector();
    StartCollector({{"127.0.0.1", 1}});  // nobody listens there
    auto r = Post(Lines({Line(3, 3, 1, "2026-12-01T09:00:00.000", "event", "X", json::object())}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    // The query goes through the fixture's own connection, which still points at the real servers,
    // so it shows that the refused batch reached neither of them.
    EXPECT_EQ(Scalar("SELECT count() FROM quib.analytics"), 0);
}

TEST_F(StudioPipeline, RemoteValuesComeFromTheStudiosFile) {
    int status = 0;
    EXPECT_EQ(Get("/v1/config", &status), json::parse(R"({"KEY_REVIVAL_TIME": 90, "AdSetting_time_normal": 45})"));
    EXPECT_EQ(status, 200);
    // The file is replaced while the collector runs, and the next request has to notice it without
    // a restart.
    std::ofstream(configFile) << "{ broken";
    Get("/v1/config", &status);
    EXPECT_EQ(status, 503) << "a file being edited is no set of values";
}


TEST_F(StudioPipeline, EveryFigureOfTheDashboardEqualsItsSqlAndWhatWasSent) {
    // Three devices: 1 plays days 1, 2 and 8; 2 plays day 1 only; 3 starts on day 2.
    std::vector<json> lines;
    lines.push_back(Impression(1, 11, 1, "2026-12-01T08:00:00.000", "banner", 0.0004, "Home"));
    lines.push_back(Impression(1, 11, 2, "2026-12-01T08:01:00.000", "rewarded", 0.012, "Gym"));
    lines.push_back(Line(1, 11, 3, "2026-12-01T08:02:00.000", "event", "CAT_VER100_SLAP", json::object()));
    lines.push_back(Line(1, 12, 4, "2026-12-02T08:00:00.000", "event", "CAT_VER100_SLAP", json::object()));
    lines.push_back(Line(1, 13, 5, "2026-12-08T08:00:00.000", "event", "BUY_VER100_BREAD", json::object()));
    lines.push_back(Impression(2, 21, 1, "2026-12-01T10:00:00.000", "banner", 0.0004, "Whack"));
    // This record repeats the 0.0004 of the impression before it. The revenue expected below
    // counts impressions alone, 0.0008 for both banners of that day; adding this one would give
    // 0.0012.
    lines.push_back(Line(2, 21, 2, "2026-12-01T10:00:05.000", "ad_revenue", "ironsource_sdk",
                         {{"source", "ironsource_sdk"}, {"revenue", 0.0004}, {"currency", "USD"}}));
    lines.push_back(Impression(3, 31, 1, "2026-12-02T11:00:00.000", "interstitial", 0.004, "Home"));
    lines.push_back(Line(3, 31, 2, "2026-12-02T11:00:01.000", "event", "CAT_VER100_SLAP", json::object()));
    ASSERT_EQ(Post(Lines(lines))->status, 200);
    // The two lines sent again are the first banner and the interstitial. Both carry money, so
    // counting them twice would show in the revenue as well as in the impressions.
    ASSERT_EQ(Post(Lines({lines[0], lines[7]}))->status, 200) << "a resend of two lines";

    int status = 0;
    httplib::Client client("127.0.0.1", collector->Port());
    client.set_read_timeout(60, 0);
    auto page = client.Get("/dashboard");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    const std::map<std::string, double> drawn = studiotest::DrawnValues(page->body);

    // Each figure's rows, straight from its SQL, against what the page drew.
    std::map<std::string, double> queried;
    for (const studio::Figure& f : studio::Figures()) {
        std::vector<json> rows;
        std::string error;
        ASSERT_TRUE(clickhouse->Select(f.sql, &rows, &error)) << f.id << ": " << error;
        for (const json& r : rows) {
            const std::string x = studio::AsText(r[0]);
            // The shape decides how a row is read. Stacked rows are x, series and value; retention
            // rows are the first day, its devices and those back on day 1 and day 7, turned into
            // percent here as on the page; the others are x and value, with the unit as the series
            // name.
            if (f.shape == studio::Shape::Stacked) {
                queried[f.id + "|" + x + "|" + studio::AsText(r[1])] = studio::AsNumber(r[2]);
            } else if (f.shape == studio::Shape::Retention) {
                queried[f.id + "|" + x + "|day 1"] = 100 * studio::AsNumber(r[2]) / studio::AsNumber(r[1]);
                queried[f.id + "|" + x + "|day 7"] = 100 * studio::AsNumber(r[3]) / studio::AsNumber(r[1]);
            } else {
                queried[f.id + "|" + x + "|" + f.unit] = studio::AsNumber(r[1]);
            }
        }
    }
    // Equal sizes together with the lookup of each queried key below mean that both maps have the
    // same keys, so the page draws no mark that the SQL did not return.
    ASSERT_EQ(drawn.size(), queried.size());
    for (auto& [key, value] : queried) {
        ASSERT_EQ(drawn.count(key), 1u) << key;
        EXPECT_NEAR(drawn.at(key), value, 1e-9) << key;
    }

    // And the figures against what was sent, each record once.
    const std::map<std::string, double> expected = {
        {"revenue|2026-12-01|banner", 0.0008},
        {"revenue|2026-12-01|rewarded", 0.012},
        {"revenue|2026-12-02|interstitial", 0.004},
        {"devices|2026-12-01|devices", 2},
        {"devices|2026-12-02|devices", 2},
        {"devices|2026-12-08|devices", 1},
        {"sessions|2026-12-01|sessions", 2},
        {"sessions|2026-12-02|sessions", 2},
        {"sessions|2026-12-08|sessions", 1},
        {"retention|2026-12-01|day 1", 50},
        {"retention|2026-12-01|day 7", 50},
        {"retention|2026-12-02|day 1", 0},
        {"impressions_format|banner|impressions", 2},
        {"impressions_format|rewarded|impressions", 1},
        {"impressions_format|interstitial|impressions", 1},
        {"impressions_scene|Home|impressions", 2},
        {"impressions_scene|Gym|impressions", 1},
        {"impressions_scene|Whack|impressions", 1},
        {"events|ad_impression|events", 4},
        {"events|CAT_VER100_SLAP|events", 3},
        {"events|BUY_VER100_BREAD|events", 1},
    };
    // Retention goes by a device's first day. Devices 1 and 2 start on 1 December and just device
    // 1 is back on the 2nd and the 8th, so both shares are 50. Device 3 starts on the 2nd and does
    // not return the next day, so its day 1 is drawn as 0 and not left out.
    for (auto& [key, value] : expected) {
        ASSERT_EQ(drawn.count(key), 1u) << key;
        EXPECT_NEAR(drawn.at(key), value, 1e-9) << key;
    }
    const json stats = Get("/v1/stats", &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(stats["records"], 9);
    EXPECT_EQ(stats["sessions"], 5);
    EXPECT_EQ(stats["devices"], 3);
    // The four impressions add up: 0.0004 + 0.012 + 0.0004 + 0.004 = 0.0168.
    EXPECT_NEAR(stats["revenue"].get<double>(), 0.0168, 1e-12);
    EXPECT_NE(page->body.find("data-stat=\"records\" data-value=\"9\""), std::string::npos);
}

// studio.sh's own commands on the studio the test runs on.
int StudioCommand(const std::string& command) {
    // The script's path is quoted for the shell, while the command is not, so that "stop-shard 2"
    // arrives as two arguments. The output is dropped; callers judge by the exit status, 0 for
    // success.
    const std::string line = "'" + Env("QUIB_STUDIO_SCRIPT") + "' " + command + " >/dev/null 2>&1";
    return std::system(line.c_str());
}

TEST_F(StudioPipeline, AStoppedShardRefusesTheBatchUntilItIsBackThenItCountsOnce) {
    if (Env("QUIB_STUDIO_SCRIPT").empty()) GTEST_SKIP() << "needs studio.sh";
    std::vector<json> lines;
    // Each line has its own device and session, so 40 distinct records are expected however they
    // fall on the shards.
    for (int s = 0; s < 40; ++s)  // sessions on both shards
        lines.push_back(Line(s, 100 + s, 1, "2026-12-03T08:00:00.000", "event", "CAT_VER100_SLAP", json::object()));
    ASSERT_EQ(StudioCommand("stop-shard 2"), 0);
    auto during = Post(Lines(lines));
    ASSERT_TRUE(during);
    EXPECT_EQ(during->status, 503) << "half the batch cannot be stored: the device keeps it all";
    ASSERT_EQ(StudioCommand("start-shard 2"), 0);
    // The very same lines go again, including those the running shard may have stored already,
    // just as a device does that got no success answer.
    auto after = Post(Lines(lines));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200) << after->body;
    EXPECT_EQ(Get("/v1/stats")["records"], 40) << "what shard 1 took the first time counts once";
}

// The game's records of a data folder that are still waiting to leave it.
std::vector<json> Waiting(const std::string& dataDir) {
    std::vector<json> lines;
    const std::string command = std::string("'") + QUIB_BINARY + "' analytics export --data-dir '" + dataDir + "'";
    FILE* out = popen(command.c_str(), "r");
    // If the command cannot be started the result is empty, the same as when nothing waits.
    if (!out) return lines;
    std::string text;
    char buf[4096];
    // The output is read to its end before pclose, so the export can finish writing without a
    // closed pipe.
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) text.append(buf, n);
    pclose(out);
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(json::parse(l));
    return lines;
}

TEST_F(StudioPipeline, TheGameSendsItsRecordsOnceThroughAKillAndTakesItsRemoteValues) {
    const std::string data = testsupport::FreshTempDir("studio-game");
    // Both runs use these arguments. The shared data folder is what lets the second run find the
    // records and the device id that the first one left behind.
    const std::vector<std::string> args = {"--data-dir", data, "--studio", Url(),
                                           "--clock", "2026-12-23T07:00:00"};
    {
        testsupport::DriverProcess game(args, data + "/run1.log");
        testsupport::WaitForHome(game);
        for (int i = 0; i < 5; ++i) game.Send({{"op", "tap"}, {"x", 540}, {"y", 1200}});
        // The first batch leaves at once; the rest waits for 60 s of play or 500 lines.
        game.Send({{"op", "wait"}, {"seconds", 65}});
        // The answers come in real time, the frames as fast as they run: play on until the
        // remote values and the first batch are in (up to a minute on a busy machine).
        json state;
        for (int i = 0; i < 120; ++i) {
            // The condition never holds, so this call serves to play on for a while and bring back
            // the state. The loop pauses half a second each time, 120 times at most, which gives
            // the minute of real time.
            state = testsupport::StepUntilState(game, [](const json&) { return false; }, 30, 30);
            if (state["RevivalTime"] == 90 && Get("/v1/stats")["records"].get<int>() > 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        EXPECT_EQ(state["RevivalTime"], 90) << "the studio's remote value";
        game.Send({{"op", "click"}, {"target", "ButtonGame(1)"}});
        game.Send({{"op", "wait"}, {"seconds", 2}});
        game.Kill();  // whatever was in flight or waiting stays on the device
    }
    // This number depends on where the kill fell, so it is not asserted and just appears in the
    // message of the last check.
    const size_t leftAfterKill = Waiting(data).size();
    const json storedBefore = Get("/v1/stats");
    EXPECT_GT(storedBefore["records"].get<int>(), 0) << "batches went out while it played";
    {
        testsupport::DriverProcess game(args, data + "/run2.log");
        testsupport::WaitForHome(game);
        game.Send({{"op", "wait"}, {"seconds", 3}});
        // What waited goes at the start of the run: play on until it is in.
        for (int i = 0; i < 120 && Get("/v1/stats")["sessions"] != 2; ++i) {
            game.Send({{"op", "wait"}, {"seconds", 0.5}});
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        // Unlike the kill, this is an orderly end, and the exit code has to be 0.
        EXPECT_EQ(game.Quit(), 0);
    }
    // What is left now was made in the last seconds of the second run.
    const std::vector<json> left = Waiting(data);
    const json stats = Get("/v1/stats");
    // Session and seq together name a record. Counting distinct pairs over the raw rows ignores
    // resends, so the stats, which count each record once, must give the same number.
    const double distinct = Scalar("SELECT uniqExact(session, seq) FROM quib.analytics");
    EXPECT_EQ(stats["records"].get<double>(), distinct) << "nothing counted twice";
    EXPECT_EQ(stats["sessions"], 2);
    // The device id survived the kill: both sessions belong to one device.
    EXPECT_EQ(stats["devices"], 1);
    // A line still on the device may have been stored already (its answer was on the way
    // at the quit): it goes again and counts once. Either way it is not lost.
    double leftUnstored = 0;
    // Adds 1 for a waiting line that has no row in the table and 0 for one that was stored
    // already, so the latter is not counted a second time below.
    for (const json& l : left)
        leftUnstored += Scalar("SELECT count() FROM quib.analytics WHERE session = '" +
                               l["session"].get<std::string>() + "' AND seq = " + l["seq"].dump()) == 0;
    // Every seq of the device from 1 up is either stored or still waiting: none lost.
    const double maxSeq = Scalar("SELECT max(seq) FROM quib.analytics");
    // A waiting line can carry a higher seq than any stored one, so the top is sought in both
    // places.
    double highest = maxSeq;
    for (const json& l : left) highest = std::max(highest, l["seq"].get<double>());
    // The numbering runs on across both sessions without gaps, so the count of known records must
    // equal the highest seq. With 47 stored and 5 waiting, 2 of them stored as well, that is 47 +
    // 3 = 50; a highest seq of 51 would mean that one was lost.
    EXPECT_EQ(distinct + leftUnstored, highest)
        << leftAfterKill << " lines were waiting after the kill";
}

}  // namespace
