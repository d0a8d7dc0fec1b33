// The collector's checks without a server: a line against the export's shape, a batch of
// good and bad lines, the ids kept out of the log, the dashboard's drawing of its rows.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "batch.h"
#include "drawn_values.h"
#include "collector.h"
#include "dashboard.h"
#include "record_check.h"

namespace {
using nlohmann::json;

// The tests below start from this accepted line and change what they examine, so a refusal can be
// put down to that change. It is parsed anew on each call, and editing one copy leaves the others
// alone.
json GoodLine() {
    return json::parse(R"({"seq":3,"time":"2026-12-23T07:00:01.750",
        "session":"2a1a540473590f9503d5a5c5f6e3cfb1","kind":"event","name":"ad_impression",
        "params":{"ad_unit_name":"banner","currency":"USD","value":0.0004},
        "app":"com.quib.pet","version":"1.0.0","device":"0123456789abcdef0123456789abcdef",
        "scene":"Home"})");
}

TEST(StudioRecordCheck, AGoodLineBecomesTheTablesRow) {
    const studio::CheckedLine c = studio::CheckLine(GoodLine().dump());
    ASSERT_TRUE(c.ok) << c.reason;
    // The device's time is split for the table: the T becomes a space, and the fraction .750 goes
    // to its own field as 750 ms.
    EXPECT_EQ(c.row["time"], "2026-12-23 07:00:01");
    EXPECT_EQ(c.row["ms"], 750);
    EXPECT_EQ(c.row["seq"], 3);
    EXPECT_EQ(c.row["scene"], "Home");
    // params travel as the JSON text the studio's queries read with visitParamExtract*.
    EXPECT_EQ(c.row["params"], R"({"ad_unit_name":"banner","currency":"USD","value":0.0004})");
    // The scene is optional: a line without it is accepted and gets an empty text, while a missing
    // device or app is refused.
    json noScene = GoodLine();
    noScene.erase("scene");
    EXPECT_EQ(studio::CheckLine(noScene.dump()).row["scene"], "");
}

TEST(StudioRecordCheck, EachWayALineCanBeWrongIsRefusedWithItsReason) {
    struct Case {
        const char* field;
        json value;  // null: the field is left out
        const char* reason;
    };
    // A time of the wrong type or shape is refused as "time"; one of the right shape that names no
    // real moment, such as 29 February 2026 or 24:00, gets the range reason. `params` has to be an
    // object, not its JSON text, and its values may not be objects themselves; that reason names
    // the inner key.
    const Case cases[] = {
        {"seq", "3", "seq"},
        {"seq", 0, "seq"},
        {"seq", -4, "seq"},
        {"seq", 1.5, "seq"},
        {"time", 20261223, "time"},
        {"time", "2026-12-23 07:00:01", "time"},
        {"time", "1999-12-31T23:59:59.999", "years 2000-2100"},
        {"time", "2101-01-01T00:00:00.000", "years 2000-2100"},
        {"time", "2026-02-29T10:00:00.000", "years 2000-2100"},
        {"time", "2026-12-23T24:00:00.000", "years 2000-2100"},
        {"session", "2a1a5404", "session"},
        {"session", "zz1a540473590f9503d5a5c5f6e3cfb1", "session"},
        {"device", nullptr, "device"},
        {"kind", "click", "kind"},
        {"name", "", "name"},
        {"name", 7, "name"},
        {"params", "{}", "params"},
        {"params", json{{"nested", {{"a", 1}}}}, "nested"},
        {"app", nullptr, "app"},
        {"version", json::array(), "version"},
        {"scene", 3, "scene"},
    };
    for (const Case& c : cases) {
        json line = GoodLine();
        if (c.value.is_null()) line.erase(c.field);
        else line[c.field] = c.value;
        const studio::CheckedLine checked = studio::CheckLine(line.dump());
        EXPECT_FALSE(checked.ok) << c.field << " = " << c.value;
        // The reason is searched for the expected word, not compared whole, so its wording may
        // change as long as it still names the field or the range.
        EXPECT_NE(checked.reason.find(c.reason), std::string::npos)
            << c.field << " = " << c.value << ": " << checked.reason;
    }
    EXPECT_EQ(studio::CheckLine("{\"seq\":").reason, "not JSON");
    // An array is valid JSON, so it passes the parser and needs its own check before fields are
    // looked up.
    EXPECT_EQ(studio::CheckLine("[1,2]").reason, "not a JSON object");
    json huge = GoodLine();
    // The padding alone is as long as the cap, so the line with its other fields is surely over
    // it.
    huge["params"]["pad"] = std::string(studio::kMaxLineBytes, 'x');
    EXPECT_EQ(studio::CheckLine(huge.dump()).reason, "line over the size cap");
}

TEST(StudioRecordCheck, TheYearsAtTheEdgesAndALeapDayAreTaken) {
    std::string dateTime;
    int ms = -1;
    // The fraction may be left out, as the third time shows. The outputs are overwritten on each
    // pass, so the checks after the loop see the last time, with its single millisecond.
    for (const char* t : {"2000-01-01T00:00:00.000", "2100-12-31T23:59:59.999",
                          "2028-02-29T12:00:00", "2000-02-29T12:00:00.001"})
        EXPECT_TRUE(studio::ParseDeviceTime(t, &dateTime, &ms)) << t;
    EXPECT_EQ(dateTime, "2000-02-29 12:00:00");
    EXPECT_EQ(ms, 1);
    // A century year is a leap year when 400 divides it: 2000 is one, 2100 is not, though both lie
    // in the accepted range.
    EXPECT_FALSE(studio::ParseDeviceTime("2100-02-29T12:00:00", &dateTime, &ms)) << "not a leap year";
}

TEST(StudioBatch, TheGoodLinesOfABatchAreKeptAroundTheBadOnes) {
    const std::string good = GoodLine().dump();
    json second = GoodLine();
    second["seq"] = 4;
    const std::string text = good + "\nnot json\n\n" + second.dump() + "\r\n{\"seq\":1}\n";
    const studio::Batch batch = studio::ReadBatch(text, {});
    EXPECT_EQ(batch.stored, 2u);
    ASSERT_EQ(batch.refused.size(), 2u);
    EXPECT_EQ(batch.refused[0].line, 2u);
    EXPECT_EQ(batch.refused[0].reason, "not JSON");
    EXPECT_EQ(batch.refused[1].line, 5u) << "an empty line still counts as a line";
    std::istringstream rows(batch.rows);
    std::string row;
    std::vector<uint64_t> seqs;
    while (std::getline(rows, row)) seqs.push_back(json::parse(row)["seq"].get<uint64_t>());
    // The rows come out one JSON object to a line, in the order the batch had them.
    EXPECT_EQ(seqs, (std::vector<uint64_t>{3, 4}));

    studio::Limits limits;
    // With a cap of one line the second is refused although it is good, and the first is still
    // stored.
    limits.maxLines = 1;
    const studio::Batch capped = studio::ReadBatch(good + "\n" + second.dump() + "\n", limits);
    EXPECT_EQ(capped.stored, 1u);
    ASSERT_EQ(capped.refused.size(), 1u);
    EXPECT_EQ(capped.refused[0].reason, "over the batch's line cap");
}

TEST(StudioCollectorLog, IdsNeverReachTheLog) {
    EXPECT_EQ(studio::ScrubIds("Cannot parse 2a1a540473590f9503d5a5c5f6e3cfb1 at row 3"),
              "Cannot parse <id> at row 3");
    // The first run has 37 hex digits, more than the 32 of an id. Replacing just 32 of them would
    // leave a tail of the id in the log; the 8 digits of the other word are below the limit.
    EXPECT_EQ(studio::ScrubIds("a0123456789abcdef0123456789abcdef0123 and deadbeef"),
              "<id> and deadbeef")
        << "a longer run of digits is hidden whole; short ones stay";
}


TEST(StudioDashboard, EveryRowIsDrawnWithItsValueAndDeviceTextsAreEscaped) {
    std::vector<studio::FigureData> figures;
    for (const studio::Figure& f : studio::Figures()) {
        studio::FigureData d;
        // The pointer is read after this loop, when the page is drawn, so the list Figures() hands
        // out has to live until then.
        d.figure = &f;
        if (f.id == "revenue")
            d.rows = {json::array({"2026-12-01", "banner", 0.0012}),
                      json::array({"2026-12-01", "rewarded", 0.024}),
                      json::array({"2026-12-02", "banner", 0.0004})};
        // Counts come as texts here, as ClickHouse writes 64-bit integers in JSON by default. The
        // row is the first day, its 4 devices, 3 back on day 1 and 1 on day 7, drawn as 75 and 25
        // percent.
        if (f.id == "retention") d.rows = {json::array({"2026-12-01", "4", "3", "1"})};
        if (f.id == "events")
            d.rows = {json::array({"<script>alert(1)</script>", "12"}),
                      json::array({"CAT_VER100_SLAP", "5"})};
        if (f.id == "devices") d.error = "ClickHouse <down>";
        figures.push_back(d);
    }
    const std::string html =
        studio::RenderDashboard(figures, {{"records", 9}, {"sessions", 2}, {"devices", 1}, {"revenue", 0.0256}});
    // This holds for the whole page, so the page's own markup may not contain a bare script tag
    // either.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(html.find("ClickHouse &lt;down&gt;"), std::string::npos);
    EXPECT_NE(html.find("name=\"viewport\""), std::string::npos) << "sized for a phone";
    const std::map<std::string, double> drawn = studiotest::DrawnValues(html);
    EXPECT_DOUBLE_EQ(drawn.at("revenue|2026-12-01|banner"), 0.0012);
    EXPECT_DOUBLE_EQ(drawn.at("revenue|2026-12-01|rewarded"), 0.024);
    EXPECT_DOUBLE_EQ(drawn.at("revenue|2026-12-02|banner"), 0.0004);
    EXPECT_EQ(drawn.count("revenue|2026-12-02|rewarded"), 0u) << "no row, no bar";
    EXPECT_DOUBLE_EQ(drawn.at("retention|2026-12-01|day 1"), 75);
    EXPECT_DOUBLE_EQ(drawn.at("retention|2026-12-01|day 7"), 25);
    // The values are read back from the markup without unescaping, so the key holds the escaped
    // event name.
    EXPECT_DOUBLE_EQ(drawn.at("events|&lt;script&gt;alert(1)&lt;/script&gt;|events"), 12);
    EXPECT_NE(html.find("data-stat=\"revenue\" data-value=\"0.0256\""), std::string::npos);
}

}  // namespace
