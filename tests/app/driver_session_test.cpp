// A whole session through the driver, compared with its recorded answers: the house's rooms,
// a stroke, the shop, the settings, the gym's practice and show, each mini-game from its start
// to its way home, the ads, the events and a restart (tests/app/session/commands.jsonl, played
// on a fresh profile with the ads on). A change to the code behind any of them that alters
// what the driver answers shows here, naming the command and the first field that differs.
//
// A field that is new since the recording is not a difference; a changed value or a field
// gone is. After a change that is meant to alter the answers, record them again with
//   scripts/driver_session.sh build tests/app/session/answers.jsonl
// (the same script compares two builds byte for byte).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/driver_process.h"

using nlohmann::json;

namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Where `fresh` differs from `recorded` ("" when every recorded field is there, the same);
// fields only `fresh` has are not differences.
std::string Difference(const json& recorded, const json& fresh, const std::string& at) {
    if (recorded.is_object()) {
        if (!fresh.is_object()) return at + ": no longer an object: " + fresh.dump();
        for (auto it = recorded.begin(); it != recorded.end(); ++it) {
            const std::string here = at + "." + it.key();
            if (!fresh.contains(it.key())) return here + ": missing";
            std::string d = Difference(it.value(), fresh[it.key()], here);
            if (!d.empty()) return d;
        }
        return "";
    }
    if (recorded.is_array()) {
        if (!fresh.is_array() || fresh.size() != recorded.size())
            return at + ": was " + recorded.dump() + ", now " + fresh.dump();
        for (size_t i = 0; i < recorded.size(); ++i) {
            std::string d = Difference(recorded[i], fresh[i], at + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return "";
    }
    if (recorded != fresh || recorded.type() != fresh.type())
        return at + ": was " + recorded.dump() + ", now " + fresh.dump();
    return "";
}

TEST(DriverSession, TheRecordedSessionAnswersAsRecorded) {
    const std::string folder = QUIB_SOURCE_DIR "/tests/app/session/";
    const std::vector<std::string> commands = ReadLines(folder + "commands.jsonl");
    const std::vector<std::string> answers = ReadLines(folder + "answers.jsonl");
    ASSERT_GT(commands.size(), 100u);
    ASSERT_EQ(answers.size(), commands.size()) << "one recorded answer per command";

    const std::string dir = testsupport::FreshTempDir("session");
    testsupport::DriverProcess game({"--no-draw", "--data-dir", dir, "--clock",
                                     "2026-12-23T07:00:00", "--seed", "5"},
                                    dir + "/log.txt", {}, testsupport::Ads::On);
    int differences = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        const json fresh = game.SendLine(commands[i]);
        const std::string d = Difference(json::parse(answers[i]), fresh, "answer");
        if (d.empty()) continue;
        ADD_FAILURE() << "command " << i + 1 << " " << commands[i] << "\n  " << d;
        if (++differences == 10) break;  // the rest mostly follow from these
    }
    EXPECT_EQ(game.Quit(), 0);
    std::filesystem::remove_all(dir);
}

TEST(DriverSession, TheComparisonSeesAChangedValueAMissingFieldAndANewOneIsFine) {
    const json recorded = json::parse(R"({"a":1,"b":{"c":[1,2.5,"x"]},"d":true})");
    struct Case {
        const char* fresh;
        bool same;
    };
    const Case cases[] = {
        {R"({"a":1,"b":{"c":[1,2.5,"x"]},"d":true})", true},
        {R"({"a":1,"b":{"c":[1,2.5,"x"],"new":0},"d":true,"e":[]})", true},
        {R"({"a":2,"b":{"c":[1,2.5,"x"]},"d":true})", false},
        {R"({"a":1.0,"b":{"c":[1,2.5,"x"]},"d":true})", false},
        {R"({"a":1,"b":{"c":[1,2.5]},"d":true})", false},
        {R"({"a":1,"b":{"c":[1,2.5,"y"]},"d":true})", false},
        {R"({"a":1,"b":{},"d":true})", false},
        {R"({"a":1,"b":[],"d":true})", false},
        {R"({"a":1,"b":{"c":[1,2.5,"x"]}})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Difference(recorded, json::parse(c.fresh), "answer").empty(), c.same) << c.fresh;
}

}  // namespace
