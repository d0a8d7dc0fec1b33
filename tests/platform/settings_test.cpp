/*
 * Checks how Settings merges a JSON file with key=value overrides and how its typed getters treat
 * missing or unsuitable values. Each test writes a file into a temporary folder, loads it, reads
 * values back and counts the lines logged. The fixture collects every message above Info in one
 * list, so a test that loads several files must clear it between them. Settings, the log sink and
 * the data folder are global, and TearDown puts all three back.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/system.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {
class SettingsTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::vector<std::string> errors;
    void SetUp() override {
        App::SetDataDir(dir.Path());  // never the player's own folder
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) errors.push_back(text);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        Log::SetSink(nullptr);
        Settings::Clear();
        App::SetDataDir("");
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before a caller loads it.
        std::ofstream(dir.File(name)) << text;
        return dir.File(name);
    }
};
}  // namespace

TEST_F(SettingsTest, FileValuesWithCommandLineOverridesOnTop) {
    const std::string file = Write("run.json", R"({
        "isTestCoin": true, "ads": {"rewarded": "nofill", "latency": 1.5},
        "count": 3, "token": "abc", "mic_permission": "denied"})");
    ASSERT_TRUE(
        Settings::Load(file, {"count=7", "ads.rewarded=fill", "name=Quib cat", "flag=false"}));
    EXPECT_TRUE(Settings::GetBool("isTestCoin", false));
    // The file says 3 and the override says 7.
    EXPECT_EQ(Settings::GetInt("count", 0), 7);
    EXPECT_EQ(Settings::GetString("ads.rewarded", ""), "fill");    // the flat override wins
    EXPECT_DOUBLE_EQ(Settings::GetDouble("ads.latency", 0), 1.5);  // dotted path into the file
    EXPECT_EQ(Settings::GetString("token", ""), "abc");
    EXPECT_EQ(Settings::GetString("name", ""), "Quib cat");
    EXPECT_FALSE(Settings::GetBool("flag", true));
    EXPECT_EQ(Settings::GetString("missing", "dflt"), "dflt");
    EXPECT_FALSE(Settings::Has("ads.missing"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, DefaultFileIsTheOneInTheDataFolder) {
    App::SetDataDir(dir.Path());
    Write("settings.json", R"({"isTestAD": true})");
    ASSERT_TRUE(Settings::Load("", {}));
    EXPECT_TRUE(Settings::GetBool("isTestAD", false));
    // No file there at all is normal and quiet.
    App::SetDataDir(dir.File("empty"));
    ASSERT_TRUE(Settings::Load("", {}));
    EXPECT_FALSE(Settings::Has("isTestAD"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsTest, MalformedInputLogsAndFallsBackToDefaults) {
    // Cut-off JSON, valid JSON whose root is not an object, an empty file and plain text must all
    // fail in the same way.
    for (const char* text : {"{\"a\": 1,", "[1, 2]", "", "not json"}) {
        errors.clear();
        const std::string file = Write("bad.json", text);
        EXPECT_FALSE(Settings::Load(file, {"b=2"})) << text;
        EXPECT_EQ(Settings::GetInt("a", 9), 9) << text;
        EXPECT_EQ(Settings::GetInt("b", 0), 2) << text;  // the overrides still apply
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("bad.json"), std::string::npos);
    }
    errors.clear();
    // One error each for the missing file, the override without an equals sign and the override
    // with an empty key.
    EXPECT_FALSE(Settings::Load(dir.File("nowhere.json"), {"novalue", "=3"}));
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SettingsTest, WrongKindGivesTheDefaultWithOneWarning) {
    ASSERT_TRUE(
        Settings::Load("", {"n=12", "s=hello", "b=yes", "big=99999999999", "f=2.5", "t=\"41\""}));
    // Asked twice on purpose: the second read of the same key must not add another warning.
    EXPECT_EQ(Settings::GetInt("s", 5), 5);
    EXPECT_EQ(Settings::GetInt("s", 5), 5);
    // 99999999999 is beyond the 2147483647 that a 32-bit int can hold, so the default comes back
    // instead of a wrapped number.
    EXPECT_EQ(Settings::GetInt("big", 5), 5);
    EXPECT_EQ(Settings::GetInt("f", 5), 5);
    // The override's value is a quoted JSON string, yet its text is a whole number and reads as
    // one without a warning.
    EXPECT_EQ(Settings::GetInt("t", 5), 41);
    EXPECT_TRUE(Settings::GetBool("b", false));
    EXPECT_FALSE(Settings::GetBool("n", false));
    EXPECT_EQ(Settings::GetString("n", ""), "12");
    EXPECT_EQ(errors.size(), 4u);  // s once, big, f, n as a boolean
}

TEST_F(SettingsTest, DeeplyNestedOrNonUtf8FilesAreRefusedWithOneErrorEach) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // A million opening brackets followed by their million closing ones, so equal lengths cut from
    // the two ends stay balanced.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // For 300,000 levels the text keeps the first 300,000 characters and those from 1,700,000 on,
    // again 300,000. The JSON is therefore well formed, and depth is the one reason to refuse it.
    const Case cases[] = {
        {"a million levels deep", "{\"isTestAD\": true, \"a\": " + deep + "}", "deeper than"},
        {"300,000 levels deep", "{\"a\": " + deep.substr(0, 300'000) + deep.substr(1'700'000) + "}",
         "deeper than"},
        {"a byte that is not UTF-8", "{\"isTestAD\": true, \"name\": \"\xff\"}", "not UTF-8"},
    };
    for (const Case& c : cases) {
        errors.clear();
        const std::string file = Write("deep.json", c.text);
        EXPECT_FALSE(Settings::Load(file, {"b=2"})) << c.what;
        // Two of the files set this to true ahead of the bad part, so false shows that nothing
        // read before the failure was kept.
        EXPECT_FALSE(Settings::GetBool("isTestAD", false)) << c.what << ": the defaults";
        EXPECT_EQ(Settings::GetInt("b", 0), 2) << c.what;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        EXPECT_NE(errors[0].find("deep.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
    // Nesting a game file could use is fine.
    const std::string fine =
        "{\"isTestAD\": true, \"a\": " + deep.substr(0, 200) + deep.substr(2'000'000 - 200) + "}";
    EXPECT_TRUE(Settings::Load(Write("fine.json", fine), {}));
    EXPECT_TRUE(Settings::GetBool("isTestAD", false));
}

TEST_F(SettingsTest, AValueThatIsNotUtf8IsReportedWithoutACrash) {
    // A bad override value does not make Load fail; the one error comes with the key's name, and
    // the read gives its default.
    ASSERT_TRUE(Settings::Load("", {"flag=\xff\xfe"}));
    EXPECT_TRUE(Settings::GetBool("flag", true));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'flag'"), std::string::npos);
}

TEST_F(SettingsTest, NumbersWrittenAsTextReadOnlyWhenTheWholeTextIsANumber) {
    const std::string file = Write("n.json", R"({"a": "1.5", "b": "-0.25", "c": "3e2",
        "blank": " 1.5", "plus": "+2", "tail": "1.5x", "huge": "1e999", "word": "abc",
        "empty": ""})");
    ASSERT_TRUE(Settings::Load(file, {}));
    // 7 is the default passed to GetDouble, so it marks a refused text. Leading blanks, a plus
    // sign, trailing letters and a number too large for a double are all refused, while an
    // exponent is accepted: "3e2" is 300.
    const std::pair<const char*, double> cases[] = {
        {"a", 1.5},   {"b", -0.25}, {"c", 300},  {"blank", 7}, {"plus", 7},
        {"tail", 7},  {"huge", 7},  {"word", 7}, {"empty", 7},
    };
    for (const auto& [key, want] : cases) EXPECT_DOUBLE_EQ(Settings::GetDouble(key, 7), want) << key;
    EXPECT_EQ(errors.size(), 6u);  // one warning for each text that is not a number
}
