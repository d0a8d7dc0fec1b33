// Data files that are not files: a named pipe, a device, a huge sparse file, a symlink loop or
// an empty file in place of the settings, the remote values or the profile. The game boots
// into the house with the defaults for that file, says why in one line, and keeps the rest of
// what it saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "support/driver_process.h"
#include "support/temp_dir.h"

using nlohmann::json;
using testsupport::DriverProcess;
namespace fs = std::filesystem;

namespace {

void MakeFifo(const std::string& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

void MakeSparse(const std::string& path) {
    std::ofstream(path).put('{');
    fs::resize_file(path, 1ull << 30);
}

void MakeLoop(const std::string& path) {
    fs::create_symlink(path + ".other", path);
    fs::create_symlink(path, path + ".other");
}

// One odd thing in place of a file the game reads.
struct Case {
    const char* label;
    const char* file;  // in the data folder, or an outside path given on the command line
    std::function<void(const std::string&)> make;
    const char* option;  // "" when the file sits in the data folder
    const char* line;    // what the log says, after the file's path
    bool keepsCoins;     // the saved profile is still read
};

class DriverFilesTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("files");
    std::string outside = testsupport::FreshTempDir("files-outside");
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove_all(outside);
    }
};

}  // namespace

TEST_F(DriverFilesTest, AFileThatIsNotAFileGivesItsDefaultsAndOneLineAndNothingElseIsLost) {
    {
        DriverProcess game({"--data-dir", dir, "--no-draw"});
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
        ASSERT_TRUE(game.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 1234}})["ok"]);
        EXPECT_EQ(game.Quit(), 0);
    }
    const auto link = [](const char* target) {
        return [target](const std::string& p) { fs::create_symlink(target, p); };
    };
    const auto empty = [](const std::string& p) { std::ofstream{p}; };
    const Case cases[] = {
        {"settings: a link to /dev/zero", "settings.json", link("/dev/zero"), "",
         " is a device; using the defaults", true},
        {"settings: a link to /dev/urandom", "settings.json", link("/dev/urandom"), "",
         " is a device; using the defaults", true},
        {"settings: a named pipe", "settings.json", MakeFifo, "",
         " is a named pipe; using the defaults", true},
        {"settings: 1 GB sparse", "settings.json", MakeSparse, "",
         " is larger than 4 MB; using the defaults", true},
        {"settings: a symlink loop", "settings.json", MakeLoop, "",
         " symlink loop; using the defaults", true},
        {"settings: empty", "settings.json", empty, "", " is empty; using the defaults", true},
        {"--settings: a named pipe", "run.json", MakeFifo, "--settings",
         " is a named pipe; using the defaults", true},
        {"remote values: a named pipe", "remote_config.json", MakeFifo, "",
         " is a named pipe; the fetch fails and the defaults stay", true},
        {"--remote-config: a named pipe", "remote.json", MakeFifo, "--remote-config",
         " is a named pipe; the fetch fails and the defaults stay", true},
        {"--remote-config: a link to /dev/zero", "remote.json", link("/dev/zero"),
         "--remote-config", " is a device; the fetch fails and the defaults stay", true},
        {"analytics: a named pipe", "analytics.db", MakeFifo, "",
         " is a named pipe; this run's events are not kept on the device", true},
        {"profile: a named pipe", "profile.db", MakeFifo, "",
         " is a named pipe; playing with the defaults", false},
        {"profile: its log a named pipe", "profile.db-wal", MakeFifo, "",
         " has a companion -wal that is a named pipe; playing with the defaults", false},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const bool given = *c.option != 0;
        const std::string path = (given ? outside : dir) + "/" + c.file;
        const std::string odd = given ? path : dir + "/" + c.file;
        // A saved file (the profile, the analytics) steps aside while a pipe takes its place.
        const bool saved = fs::exists(odd);
        if (saved) fs::rename(odd, odd + ".saved");
        c.make(odd);
        std::vector<std::string> args = {"--data-dir", dir, "--no-draw"};
        if (given) args.insert(args.end(), {c.option, path});
        const std::string log = outside + "/log" + std::to_string(run++) + ".txt";
        {
            DriverProcess game(args, log);
            json s = testsupport::WaitForHome(game);
            ASSERT_EQ(s["scene"], "Home") << s.dump();
            game.Send({{"op", "wait"}, {"seconds", 2}});  // the remote values are fetched
            EXPECT_EQ(game.Send({{"op", "state"}})["coins"], c.keepsCoins ? 1234 : 500);
            EXPECT_EQ(game.Quit(), 0);
        }
        const std::string said = testsupport::ReadAll(log);
        const std::string named =
            (c.file == std::string("profile.db-wal") ? dir + "/profile.db" : path);
        EXPECT_NE(said.find(named + c.line), std::string::npos) << said;
        std::error_code ec;
        fs::remove(odd, ec);
        fs::remove(odd + ".other", ec);
        if (saved) fs::rename(odd + ".saved", odd);
    }
    // The profile was left as it was by every run: it still holds the coins.
    DriverProcess game({"--data-dir", dir, "--no-draw"});
    EXPECT_EQ(game.Send({{"op", "pref"}, {"key", "Coin"}})["int"], 1234);
    EXPECT_EQ(game.Quit(), 0);
}
