// Plays the demo scene through the headless driver as a separate process.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {
// Each test has its own folder, which also holds the log and the screenshot, so removing it clears
// away everything a test wrote.
class DriverDemoTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("demo");
    void TearDown() override { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST_F(DriverDemoTest, ClickStateAndScreenshot) {
    DriverProcess game(
        {"--scene", "Demo", "--data-dir", dir, "--clock", "2026-12-23T07:00:00", "--seed", "7"},
        dir + "/log.txt");
    json s = game.Send({{"op", "state"}});
    // An answer without "ok" counts as a failure here. The test of bad commands uses the opposite
    // default, true, so that a missing "ok" fails there as well.
    ASSERT_TRUE(s.value("ok", false)) << s.dump();
    EXPECT_EQ(s["scene"], "Demo");
    EXPECT_EQ(s["clock"], "2026-12-23T07:00:00");
    EXPECT_EQ(s["controller"]["taps"], 0);

    EXPECT_TRUE(game.Send({{"op", "wait"}, {"seconds", 1}})["ok"]);
    json c = game.Send({{"op", "click"}, {"target", "ButtonPlay"}});
    ASSERT_TRUE(c["ok"]) << c.dump();
    s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["controller"]["taps"], 1);
    EXPECT_EQ(s["clock"], "2026-12-23T07:00:01") << "the wall clock moves with the frames";
    // A second of waiting is 60 frames and the click adds 2. The clock shows whole seconds, so
    // those 62 frames still read 07:00:01.
    EXPECT_EQ(s["frame"], 62);
    json f = game.Send({{"op", "find"}, {"target", "counter"}});
    // The counter's text carries markup around the number. Looking for the 1 between > and < keeps
    // a digit inside a tag, or a count such as 11, from matching.
    EXPECT_NE(f["text"].get<std::string>().find(">1<"), std::string::npos) << f.dump();

    // A tap elsewhere is no click.
    EXPECT_TRUE(game.Send({{"op", "tap"}, {"x", 540}, {"y", 960}})["ok"]);
    // The tap is answered with ok because it was carried out, whether or not anything lay under
    // it. Only the unchanged count shows that the button was not hit.
    EXPECT_EQ(game.Send({{"op", "state"}})["controller"]["taps"], 1);

    // This game is started without --no-draw, which the picture needs.
    std::string shot = dir + "/shot.png";
    json r = game.Send({{"op", "screenshot"}, {"path", shot}});
    ASSERT_TRUE(r["ok"]) << r.dump();
    ASSERT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 20000u) << "a drawn frame, not a blank one";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverDemoTest, BadCommandsAnswerWithAnErrorAndTheDriverGoesOn) {
    DriverProcess game({"--scene", "Demo", "--data-dir", dir});
    struct Case {
        std::string line;
        std::string errorPart;
    };
    // Each line is refused at a different point: not JSON, JSON that is no object, an unknown op,
    // then a bad value for a known one. The error has to name the part at fault.
    const Case cases[] = {
        {"not json", "malformed"},
        {"[1,2]", "op"},
        {R"({"op":"warp"})", "unknown op"},
        {R"({"op":"tap","x":"a","y":1})", "x"},
        {R"({"op":"click","target":"NoSuchThing"})", "NoSuchThing"},
        {R"({"op":"step","frames":-3})", "frames"},
        {R"({"op":"pref","key":"Coin","int":1.5})", "whole"},
        {R"({"op":"services","mic_permission":"maybe"})", "mic_permission"},
    };
    for (const Case& c : cases) {
        // The raw line is sent as it stands, since text that is not JSON could not be passed as a
        // json value.
        json a = game.SendLine(c.line);
        EXPECT_FALSE(a.value("ok", true)) << c.line;
        EXPECT_NE(a.value("error", "").find(c.errorPart), std::string::npos)
            << c.line << " -> " << a.dump();
    }
    EXPECT_TRUE(game.Send({{"op", "state"}})["ok"]) << "still answering";
}

TEST_F(DriverDemoTest, PrefsClockAndRestartKeepTheDataFolder) {
    DriverProcess game({"--scene", "Demo", "--data-dir", dir, "--clock", "2026-01-01T00:00:00"});
    EXPECT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 42}})["ok"]);
    EXPECT_TRUE(game.Send({{"op", "pref"}, {"key", "Note"}, {"string", "hi"}})["ok"]);
    // 86400 s is one day, so the clock goes back over the turn of the year.
    EXPECT_EQ(game.Send({{"op", "clock"}, {"advance", -86400}})["clock"], "2025-12-31T00:00:00");
    EXPECT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "Coin"}})["int"], 42);
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "Note"}})["string"], "hi");
    // A key never written is reported as absent, which tells it apart from a stored 0 or an empty
    // text.
    EXPECT_TRUE(game.Send({{"op", "pref"}, {"key", "Nothing"}})["absent"]);
    json s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["coins"], 42);
    // The clock that was set outlives the restart, like the prefs, while the scene's own tap count
    // does not.
    EXPECT_EQ(s["clock"], "2025-12-31T00:00:00");
    EXPECT_EQ(s["controller"]["taps"], 0) << "a cold start builds the scene anew";
}
