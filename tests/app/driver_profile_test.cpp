// What a player would lose: switches written without a flush, when the system kills the app
// after it went to the background; a data folder that can be read but not written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {
// The tests end a game in some way, by quitting, killing or a failed save, and judge what is left
// through a later process, the same game once it has room again, or the bytes on disk.
class DriverProfileTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("profile");
    // The read-only test may have taken the write permission from the folder, and without it the
    // files inside could not be deleted.
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    // A file that cannot be opened gives an empty string, so callers that compare contents must
    // first check that there are any.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};
}  // namespace

TEST_F(DriverProfileTest, SwitchesSurviveAKillOnceTheAppWentToTheBackground) {
    {
        DriverProcess game({"--data-dir", dir, "--no-draw"});
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSettings"}})["ok"]);
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonMusic"}})["ok"]);
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSound"}})["ok"]);
        // This answer comes from the game that made the change, so it proves only that the click
        // worked. The proof of saving is the same question put to the second process below.
        EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_MUSIC"}})["int"], 0);
        // The answer is awaited before the kill, so the save that going to the background triggers
        // is over by then.
        json a = game.Send({{"op", "services"}, {"foreground", false}});
        EXPECT_TRUE(a["ok"]) << a.dump();
        game.Kill();  // the system ends a backgrounded app without a word
    }
    DriverProcess game({"--data-dir", dir, "--no-draw"});
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_MUSIC"}})["int"], 0);
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_SOUND"}})["int"], 0);
    EXPECT_TRUE(game.Send({{"op", "services"}, {"foreground", true}})["ok"]);
    // "foreground" takes only a boolean; a word is refused.
    EXPECT_FALSE(game.Send({{"op", "services"}, {"foreground", "no"}})["ok"]);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverProfileTest, EverySwitchOfTheSettingsPanelSurvivesAKillRightAfterItChanged) {
    {
        DriverProcess game({"--data-dir", dir, "--no-draw"});
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSettings"}})["ok"]);
        game.Send({{"op", "wait"}, {"seconds", 0.5}});
        // Unlike the test above, nothing here sends the app to the background, so each click has
        // to have saved its own switch by the time it is answered.
        for (const char* button :
             {"ButtonSound", "ButtonMusic", "ButtonVibration", "SetLanguage_Vietnamese"})
            ASSERT_TRUE(game.Send({{"op", "click"}, {"target", button}})["ok"]) << button;
        game.Kill();  // no background, no flush on the way out
    }
    DriverProcess game({"--data-dir", dir, "--no-draw"});
    for (const char* key : {"KEY_SOUND", "KEY_MUSIC", "KEY_VIBRATION"})
        EXPECT_EQ(game.Send({{"op", "pref"}, {"key", key}})["int"], 0) << key;
    // 2 is what the Vietnamese button stores; the read-only test saves the same number and expects
    // a Vietnamese label.
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "KEY_LANGUAGE"}})["int"], 2);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverProfileTest, GoingToTheBackgroundOnAFullDiskAnswersThatTheSaveFailed) {
    // The data folder on a small file system of the game's own (a mount namespace), filled
    // from outside through the game's view of it.
    const std::string probe =
        "unshare -m sh -c 'mount -t tmpfs -o size=2m tmpfs \"$0\"' " + dir + " 2>/dev/null";
    if (geteuid() != 0 || std::system(probe.c_str()) != 0)
        GTEST_SKIP() << "no way to give the game a small disk of its own here (needs root and "
                        "a mount namespace)";
    // With sh -c the first argument after the script becomes $0, here the folder, and the rest,
    // the game's command line, becomes $@. The exec puts the game in the shell's place, so the
    // process id known to the test is the game's own, which the path below needs.
    const std::vector<std::string> launcher = {
        "unshare", "-m", "sh", "-c", "mount -t tmpfs -o size=2m tmpfs \"$0\" && exec \"$@\"", dir};
    DriverProcess game({"--data-dir", dir, "--no-draw"}, "", launcher);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 777}})["ok"]);
    // The small disk is mounted only in the game's namespace. Going through /proc/<pid>/root
    // reaches it; the plain path would fill the real folder underneath.
    const std::string filler = "/proc/" + std::to_string(game.pid()) + "/root" + dir + "/filler";
    {
        std::ofstream fill(filler, std::ios::binary);
        const std::string block(64 * 1024, 'x');
        // Up to 64 blocks of 64 KB make 4 MB for a 2 MB disk, so a write fails on the way and ends
        // the loop. Flushing each block makes that failure show at once.
        for (int i = 0; i < 64 && fill.write(block.data(), block.size()).flush(); ++i) {
        }
    }
    ASSERT_TRUE(std::filesystem::exists(filler)) << "the game's folder is reachable from here";
    // A write that needs room the disk no longer has, then the app goes to the background.
    json w = game.Send({{"op", "pref"}, {"key", "Name"}, {"string", std::string(300000, 'q')}});
    ASSERT_FALSE(w.value("ok", true)) << w.dump();
    json a = game.Send({{"op", "services"}, {"foreground", false}});
    EXPECT_FALSE(a.value("ok", true)) << a.dump();
    EXPECT_NE(a.value("error", "").find("the save failed"), std::string::npos) << a.dump();
    // "ok" is false for the save, yet "applied" still lists the change of state: the two are
    // reported separately.
    EXPECT_EQ(a["applied"], json::array({"foreground"})) << "in the background all the same";
    // Room again: the next trip to the background saves and says so.
    std::filesystem::remove(filler);
    ASSERT_TRUE(game.Send({{"op", "services"}, {"foreground", true}})["ok"]);
    a = game.Send({{"op", "services"}, {"foreground", false}});
    EXPECT_TRUE(a.value("ok", false)) << a.dump();
    // The coins set before the disk filled up are still there after the failed save.
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "Coin"}})["int"], 777);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(DriverProfileTest, AReadOnlyDataFolderPlaysWithTheSavedValuesAndSaysSoOnce) {
    {
        DriverProcess game({"--data-dir", dir, "--no-draw", "--clock", "2026-12-23T07:00:00"});
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
        ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 1234}})["ok"]);
        ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "KEY_LANGUAGE"}, {"int", 2}})["ok"]);
        EXPECT_EQ(game.Quit(), 0);
    }
    const std::string db = dir + "/profile.db";
    // Taken after the first game has quit, as the reference for the byte comparison at the end.
    const std::string before = ReadAll(db);
    ASSERT_FALSE(before.empty());

    // Read-only for the game: a read-only mount of the folder in a mount namespace of its
    // own (the tests may run as root, for whom permission bits change nothing), else
    // permission bits.
    std::vector<std::string> launcher;
    const std::string mountRo = "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"";
    // Besides mounting, the probe tries to create a file and demands that this fails: a mount that
    // succeeds does not by itself prove the folder refuses writes.
    const std::string probe =
        "unshare -m sh -c 'mount --bind -o ro \"$0\" \"$0\" && ! touch \"$0\"/.probe' " + dir +
        " 2>/dev/null";
    // Root with a working namespace gets the mount through the launcher. An ordinary user gets
    // permission bits and an empty launcher; the folder keeps its execute bit so that files inside
    // can still be opened. Root without a namespace skips, since the bits would not stop it.
    if (geteuid() == 0 && std::system(probe.c_str()) == 0) {
        launcher = {"unshare", "-m", "sh", "-c", mountRo, dir};
    } else if (geteuid() != 0) {
        std::filesystem::permissions(db, std::filesystem::perms::owner_read);
        std::filesystem::permissions(
            dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    } else {
        GTEST_SKIP() << "no way to make a folder read-only for root here (no mount namespace)";
    }

    // The log needs a folder of its own, as the data folder may no longer accept new files.
    const std::string log = testsupport::FreshTempDir("profile-log") + "/log.txt";
    {
        DriverProcess game({"--data-dir", dir, "--no-draw", "--clock", "2026-12-23T08:00:00"}, log,
                           launcher);
        json s = testsupport::WaitForHome(game);
        ASSERT_EQ(s["scene"], "Home") << s.dump();
        EXPECT_EQ(s["coins"], 1234) << "the saved profile, not a fresh install";
        EXPECT_EQ(game.Send({{"op", "find"}, {"target", "ButtonGym/label"}})["text"], "Phòng tập");
        // Playing goes on; what cannot be saved says so.
        json w = game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 99}});
        EXPECT_FALSE(w.value("ok", true)) << w.dump();
        EXPECT_NE(w.value("error", "").find("read-only"), std::string::npos) << w.dump();
        EXPECT_EQ(game.Send({{"op", "state"}})["coins"], 99) << "held for this run";
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSettings"}})["ok"]);
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonMusic"}})["ok"]);
        // Going to the background answers ok here, unlike on the full disk, although the switch
        // just clicked cannot be saved.
        EXPECT_TRUE(game.Send({{"op", "services"}, {"foreground", false}})["ok"]);
        game.Send({{"op", "wait"}, {"seconds", 3}});
        EXPECT_EQ(game.Quit(), 0);
    }
    const std::string all = ReadAll(log);
    // The refused coins, the music switch and the trip to the background all meet the same
    // obstacle, yet the log may mention it just once.
    EXPECT_EQ(Count(all, "progress cannot be saved"), 1u) << all;
    EXPECT_EQ(Count(all, "unsaved writes lost"), 0u) << "no further complaints at quit";
    EXPECT_EQ(ReadAll(db), before) << "the profile is left as it was";
    EXPECT_FALSE(std::filesystem::exists(db + "-wal"));
}
