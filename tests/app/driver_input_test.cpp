// The driver under input a careful tester would try: bytes that are not UTF-8, lines nested
// a million deep, blank lines, numbers beyond 32 or 64 bits, files that cannot be written,
// taps that something else would take, a clock pushed past the calendar. Each gets one
// clear answer ({"ok":false,...} where it did not do what was asked) and the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "foundation/my_pref.h"
#include "platform/clock.h"
#include "platform/store.h"
#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {
// Each test starts the real game as a separate process and talks to it in JSON lines, so what is
// checked is the answer a tester would see. The test framework builds a new fixture object for
// every test, which gives each one its own fresh data folder.
class DriverInputTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("input");
    // Runs after the test body has ended, so the game object declared there is already destroyed
    // when its folder goes.
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The game's command line; drawing is off unless a test needs a picture.
    std::vector<std::string> Args(bool draw = false) const {
        // The fixed clock and seed keep runs repeatable. The two tests about time rely on this
        // very start moment: one compares the clock's text with it, the other computes its saved
        // moments from it.
        std::vector<std::string> a{"--data-dir",          dir,      "--clock",
                                   "2026-12-23T07:00:00", "--seed", "5"};
        if (!draw) a.push_back("--no-draw");
        return a;
    }
    // Whether the game still answers a plain command.
    static bool Alive(DriverProcess& game) {
        // An answer without an "ok" field counts as not alive.
        return game.Send({{"op", "state"}}).value("ok", false);
    }
    // Gives "" when the answer has no error text, so a search for a phrase then fails as an
    // expectation instead of throwing.
    static std::string Error(const json& answer) { return answer.value("error", ""); }
};
}  // namespace

// The lines go through SendLine as raw text: most of them could not be built as a JSON value and
// written out again.
TEST_F(DriverInputTest, LinesThatAreNoCommandGetOneErrorEachAndTheGameGoesOn) {
    DriverProcess game(Args());
    // Two million characters that balance, so the nesting is the only thing wrong with the line.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    struct Case {
        const char* what;
        std::string line;
        const char* says;
    };
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that the closing quote
    // cuts short. For the nested object, the first 300,000 characters of the deep line are all
    // opening brackets and everything from 1,700,000 on is the last 300,000 closing ones, so it
    // balances too.
    const Case cases[] = {
        {"an op that is not UTF-8", "{\"op\":\"\xff\"}", "not UTF-8"},
        {"a key that is not UTF-8", "{\"op\":\"find\",\"target\":\"Coin\xc3\"}", "not UTF-8"},
        {"a line a million deep", deep, "deeper than"},
        {"an object 300,000 deep",
         "{\"op\":\"state\",\"x\":" + deep.substr(0, 300'000) + deep.substr(1'700'000) + "}",
         "deeper than"},
        {"a line of spaces", "    ", "empty line"},
        {"an empty line", "", "empty line"},
        {"not JSON", "step 3", "malformed"},
    };
    for (const Case& c : cases) {
        json a = game.SendLine(c.line);
        // The default is true on purpose: an answer that lacks "ok" fails here instead of passing
        // as a refusal.
        EXPECT_FALSE(a.value("ok", true)) << c.what << ": " << a.dump();
        EXPECT_NE(Error(a).find(c.says), std::string::npos) << c.what << ": " << a.dump();
        ASSERT_TRUE(Alive(game)) << c.what << ": the game must go on";
    }
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, NumbersBeyondTheirRangeAreRefusedNotWrapped) {
    DriverProcess game(Args());
    const long frame = game.Send({{"op", "state"}})["frame"];
    // Values that a careless conversion would turn into something plausible: 4294967297 is 2^32 +
    // 1 and would become 1 in 32 bits, 18446744073709551615 is 2^64 - 1 and would become -1 as a
    // signed number, and 2.5 would lose its fraction.
    for (const char* bad :
         {R"({"op":"step","frames":4294967297})", R"({"op":"step","frames":18446744073709551615})",
          R"({"op":"step","frames":-1})", R"({"op":"step","frames":2.5})",
          R"({"op":"step","frames":"3"})", R"({"op":"step","frames":10000001})"}) {
        json a = game.SendLine(bad);
        EXPECT_FALSE(a.value("ok", true)) << bad << " " << a.dump();
        EXPECT_EQ(game.Send({{"op", "state"}})["frame"], frame) << bad << ": no frame ran";
    }
    ASSERT_TRUE(game.SendLine(R"({"op":"step","frames":3})")["ok"]);
    // The counter does move, by exactly the frames asked for, so its standing still above means
    // something.
    EXPECT_EQ(game.Send({{"op", "state"}})["frame"], frame + 3);

    // In 32 bits 4294967295 would wrap to -1, and -2147483649, one below the smallest value, to
    // 2147483647.
    for (const char* bad : {R"({"op":"pref","key":"Coin","int":4294967295})",
                            R"({"op":"pref","key":"Coin","int":18446744073709551615})",
                            R"({"op":"pref","key":"Coin","int":-2147483649})",
                            R"({"op":"pref","key":"Coin","int":1.5})"}) {
        json a = game.SendLine(bad);
        EXPECT_FALSE(a.value("ok", true)) << bad << " " << a.dump();
        // The folder is fresh and no earlier write of this key succeeded, so "absent" shows that
        // the refusal came before anything was stored, even a clipped value.
        EXPECT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}}).value("absent", false))
            << bad << ": nothing was stored";
    }
    // The smallest 32-bit value itself is accepted: the limit is inclusive.
    ASSERT_TRUE(game.SendLine(R"({"op":"pref","key":"Coin","int":-2147483648})")["ok"]);
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "Coin"}})["int"], INT32_MIN);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, PointerPositionsACanvasCannotHoldAreRefused) {
    DriverProcess game(Args());
    const long frame = game.Send({{"op", "state"}})["frame"];
    // The integers sit at the edges of 64 bits: 9223372036854775808 is 2^63, one more than a
    // signed number holds, while its negative just fits and must be refused for its size alone.
    // 1e39 fits a double but not a float. The drags put the bad point once at the end and once at
    // the start, since both have to be checked.
    for (const char* bad :
         {R"({"op":"tap","x":1e308,"y":10})", R"({"op":"tap","x":10,"y":-1e308})",
          R"({"op":"down","x":9223372036854775808,"y":10})",
          R"({"op":"move","x":10,"y":-9223372036854775808})",
          R"({"op":"up","x":18446744073709551615,"y":0})", R"({"op":"tap","x":1000001,"y":0})",
          R"({"op":"drag","from":[0,0],"to":[1e39,0]})",
          R"({"op":"drag","from":[-1e308,0],"to":[0,0]})"}) {
        json a = game.SendLine(bad);
        EXPECT_FALSE(a.value("ok", true)) << bad << " " << a.dump();
        EXPECT_NE(Error(a).find("canvas units"), std::string::npos) << a.dump();
        EXPECT_EQ(game.Send({{"op", "state"}})["frame"], frame) << bad << ": no frame ran";
    }
    // A touch a little off the canvas is still a touch.
    EXPECT_TRUE(game.SendLine(R"({"op":"tap","x":-50,"y":2100.5})")["ok"]);
    // Exactly one million is accepted with either sign, while 1000001 was refused above, which
    // pins the edge. A drag that takes no time is valid too.
    EXPECT_TRUE(game.SendLine(R"({"op":"drag","from":[1e6,0],"to":[-1e6,0],"seconds":0})")["ok"]);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, ASavedTextThatIsNotUtf8IsReportedByPrefWithoutACrash) {
    {
        // Written straight into the store, because a JSON command cannot carry these bytes. The
        // block closes the store before the game opens the same folder.
        platform::Store store;
        ASSERT_TRUE(store.Open(dir));
        store.SetString(Do::MyPref::StoreKey("State_Feeling"), "\xff\xfe not a moment");
        ASSERT_TRUE(store.Flush());
    }
    DriverProcess game(Args(), dir + "/log.txt");
    json a = game.Send({{"op", "pref"}, {"key", "State_Feeling"}});
    EXPECT_FALSE(a.value("ok", true)) << a.dump();
    EXPECT_NE(Error(a).find("not UTF-8"), std::string::npos) << a.dump();
    ASSERT_TRUE(Alive(game));
    json s = testsupport::WaitForHome(game);
    EXPECT_EQ(s["scene"], "Home");
    EXPECT_EQ(s["needs"]["Feeling"]["current"], 0) << "an unreadable moment counts as absent";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, AScreenshotAnswersOkOnlyWhenTheWholeFileWasWritten) {
    DriverProcess game(Args(true));
    game.Send({{"op", "step"}, {"frames", 2}});
    const std::string good = dir + "/shot.png";
    const std::string cut = dir + "/cut";
    const std::string fifo = dir + "/pipe.png";
    // Opening a pipe for writing normally blocks until somebody reads it. The game has to notice
    // what the path is before it opens it, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string linkToFifo = dir + "/link.png";
    std::filesystem::create_symlink(fifo, linkToFifo);
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    };
    // Writes to /dev/full fail while writes to /dev/null succeed, so a check of the write result
    // alone would let the second one through; both must be refused for what they are. The link
    // shows that the kind is judged by the target.
    const Case cases[] = {
        {"a full device", "/dev/full", "is a device"},
        {"a device that takes anything", "/dev/null", "is a device"},
        // The driver's own answers: a picture there would break every answer after it.
        {"the driver's output", "/proc/self/fd/1", "is a named pipe"},
        {"a named pipe (nobody reads it)", fifo, "is a named pipe"},
        {"a link to a named pipe", linkToFifo, "is a named pipe"},
        {"a folder", dir, "is a folder"},
        {"a NUL in the name", cut + std::string(1, '\0') + "tail.png", "NUL"},
        {"a folder that does not exist", dir + "/no/such/folder/shot.png", "No such file"},
        {"an empty name", "", "cannot write"},
    };
    for (const Case& c : cases) {
        json a = game.Send({{"op", "screenshot"}, {"path", c.path}});
        EXPECT_FALSE(a.value("ok", true)) << c.what << ": " << a.dump();
        EXPECT_NE(Error(a).find(c.says), std::string::npos) << c.what << ": " << a.dump();
        ASSERT_TRUE(Alive(game)) << c.what << ": the next answer is still one JSON line";
    }
    // Looks for leftovers whose name holds the pipe's name between two dots. The pipe itself,
    // "pipe.png", has neither dot and does not match.
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".pipe.png."), std::string::npos)
            << "no half-written picture left: " << e.path();
    EXPECT_FALSE(std::filesystem::exists(cut)) << "the name cut at the NUL names another file";
    // A new file, then the same name again: the old picture is replaced whole.
    for (int round = 0; round < 2; ++round) {
        // The second round plants plain text under the name first, so finding a PNG header
        // afterwards proves the old content is gone.
        if (round == 1) std::ofstream(good, std::ios::binary) << "an older picture";
        ASSERT_TRUE(game.Send({{"op", "screenshot"}, {"path", good}})["ok"]) << round;
        std::ifstream png(good, std::ios::binary);
        char magic[8] = {};
        png.read(magic, 8);
        // Bytes 1 to 3 of a PNG file spell its name. The buffer starts zeroed, so a file that is
        // too short fails the comparison.
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << round;
    }
    EXPECT_FALSE(game.Send({{"op", "mic"}, {"file", cut + std::string(1, '\0') + "x"}})["ok"]);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, AClickIsOkOnlyWhenTheTapReachesTheElement) {
    DriverProcess game(Args(true));
    // While the loading cover still shows, the house's buttons exist under it.
    bool covered = false;
    // Runs one frame at a time until the button is active under the cover, clicks once and stops.
    // If loading ends first the loop leaves before clicking, as that click would be a real one and
    // would change the scene; the assertion after the loop then fails.
    for (int i = 0; i < 600 && !covered; ++i) {
        game.Send({{"op", "step"}, {"frames", 1}});
        json s = game.Send({{"op", "state"}});
        if (!s["loading"].get<bool>()) break;
        json f = game.Send({{"op", "find"}, {"target", "ButtonGym"}});
        if (!f.value("ok", false) || !f["active"].get<bool>()) continue;
        json a = game.Send({{"op", "click"}, {"target", "ButtonGym"}});
        EXPECT_FALSE(a.value("ok", true)) << a.dump();
        EXPECT_NE(Error(a).find("covered"), std::string::npos) << a.dump();
        covered = true;
    }
    ASSERT_TRUE(covered) << "the house's gym button never stood under the loading cover";
    json s = testsupport::WaitForHome(game);
    ASSERT_EQ(s["scene"], "Home");
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonGym"}})["ok"]);
    // Gives the change of scene up to 20 half-second waits, ten seconds of game time.
    for (int i = 0; i < 20 && s["scene"] == "Home"; ++i) {
        game.Send({{"op", "wait"}, {"seconds", 0.5}});
        s = game.Send({{"op", "state"}});
    }
    EXPECT_EQ(s["scene"], "Gym") << "the ok click did reach the button";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, TheClockStopsAtTheEndOfTheCalendarInsteadOfWrapping) {
    DriverProcess game(Args());
    int refused = 0;
    for (int i = 0; i < 9; ++i) {
        json a = game.Send({{"op", "clock"}, {"advance", 1e11}});
        if (!a.value("ok", false)) {
            ++refused;
            EXPECT_NE(Error(a).find("9999"), std::string::npos) << a.dump();
        }
        json s = game.Send({{"op", "state"}});
        const std::string clock = s["clock"];
        // Dates of this fixed-width form sort as text in order of time, so a wrapped clock shows
        // up as a smaller string. The length check below holds the year to four digits, which the
        // comparison needs.
        ASSERT_GE(clock, std::string("2026-12-23T07:00:00")) << "after " << i + 1 << ": " << clock;
        ASSERT_EQ(clock.size(), 19u) << clock;
    }
    // 1e11 seconds are about 3,169 years: 2026 goes to 5195, then to 8364, and a third step would
    // pass 9999. Nine tries minus two leaves seven refusals.
    EXPECT_EQ(refused, 7) << "two steps of 1e11 s fit before the year 9999";
    // Frames at the very end of the calendar keep the clock there.
    ASSERT_TRUE(game.Send({{"op", "clock"}, {"advance", 2.5e11}}).value("ok", true) == false);
    game.Send({{"op", "step"}, {"frames", 2}});
    EXPECT_TRUE(Alive(game));
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverInputTest, AbsurdSavedValuesStartInRangeWithOneWarningEach) {
    const std::string log = dir + "/log.txt";
    DriverProcess game(Args(), log);
    const int64_t t0 = platform::Clock::FromCivil(2026, 12, 23, 7, 0, 0);
    // About 7,900 years ahead, still short of the year 9999. The first operand is 64-bit, so the
    // product is computed in 64 bits.
    const int64_t ahead = int64_t{250'000'000'000} * platform::Clock::kTicksPerSecond;
    // The moments are sent as text, because "int" takes only 32-bit values.
    const json writes[] = {
        {{"key", "State_Feeling"}, {"string", "-9223372036854775808"}},
        {{"key", "State_Gym"}, {"string", std::to_string(t0 + ahead)}},
        {{"key", "State_Revival"}, {"string", std::to_string(t0 + ahead)}},
        {{"key", "IsAngryDead"}, {"int", 1}},
        {{"key", "Strength"}, {"int", 2147483647}},
        {{"key", "Coin"}, {"int", INT32_MIN}},
    };
    for (json w : writes) {
        w["op"] = "pref";
        ASSERT_TRUE(game.Send(w)["ok"]) << w.dump();
    }
    // The values were written into a running game; the restart makes it load them as a boot would.
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    json s = testsupport::WaitForHome(game);
    ASSERT_EQ(s["scene"], "Home");
    EXPECT_EQ(s["needs"]["Feeling"]["current"], 0);
    EXPECT_EQ(s["gym"]["gymCurrent"], 100);
    EXPECT_EQ(s["gym"]["Strength"], 5);
    EXPECT_EQ(s["gym"]["Energy"], 225);
    EXPECT_EQ(s["coins"], 0);
    EXPECT_TRUE(s["IsAngryDead"]);
    EXPECT_LE(s["revivalTime"].get<double>(), s["RevivalTime"].get<double>());
    EXPECT_GT(s["revivalTime"].get<double>(), 0);
    game.Send({{"op", "wait"}, {"seconds", 2}});
    s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["coins"], 0);
    EXPECT_EQ(game.Quit(), 0);

    // Read after the game has quit, so the log is complete.
    std::ifstream in(log);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // IsAngryDead is not in the list: its 1 is a valid value. The quotes around the name keep a
    // longer key from being counted.
    for (const char* key : {"State_Feeling", "State_Gym", "State_Revival", "Strength", "Coin"}) {
        const std::string named = "'" + std::string(key) + "'";
        size_t n = 0;
        for (size_t at = all.find(named); at != std::string::npos; at = all.find(named, at + 1))
            ++n;
        EXPECT_EQ(n, 1u) << "one warning naming " << key;
    }
}
