// One game on a data folder: a second game started on the folder another one holds says so in
// one line and ends with exit code 3, leaving every file as it was; the first one's coins,
// purchases and needs are untouched and it goes on saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/driver_process.h"
#include "support/temp_dir.h"

using nlohmann::json;
using testsupport::DriverProcess;
namespace fs = std::filesystem;

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = testsupport::ReadAll(e.path().string());
    return files;
}

class DriverOneGameTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("one-game");
    std::string logs = testsupport::FreshTempDir("one-game-logs");
    void TearDown() override {
        fs::remove_all(dir);
        fs::remove_all(logs);
    }
    std::vector<std::string> Args() const {
        return {"--data-dir", dir, "--no-draw", "--clock", "2026-12-23T07:00:00"};
    }
};

}  // namespace

TEST_F(DriverOneGameTest, ASecondGameOnTheSameFolderSaysSoAndEndsWithoutWriting) {
    DriverProcess first(Args(), logs + "/first.txt");
    ASSERT_EQ(testsupport::WaitForHome(first)["scene"], "Home");
    ASSERT_TRUE(first.Send({{"op", "pref"}, {"key", "Coin"}, {"int", 1000}})["ok"]);
    ASSERT_TRUE(first.Send({{"op", "services"}, {"foreground", false}})["ok"]);  // all saved
    ASSERT_TRUE(first.Send({{"op", "services"}, {"foreground", true}})["ok"]);
    const auto before = Snapshot(dir);

    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string log = logs + "/second" + std::to_string(attempt) + ".txt";
        DriverProcess second(Args(), log);
        EXPECT_EQ(second.Quit(), 3) << "the exit code of a game that found its folder held";
        const std::string said = testsupport::ReadAll(log);
        EXPECT_NE(said.find("Quib is already open on the data folder " + dir +
                            "; this one ends without touching it"),
                  std::string::npos)
            << said;
        EXPECT_EQ(Snapshot(dir), before) << "not a byte written by the second game";
    }

    // The first goes on as if nothing happened: it buys, and what it holds is what is saved.
    json s = first.Send({{"op", "state"}});
    EXPECT_EQ(s["coins"], 1000);
    ASSERT_TRUE(first.Send({{"op", "click"}, {"target", "ButtonShop"}})["ok"]);
    first.Send({{"op", "wait"}, {"seconds", 0.3}});
    ASSERT_TRUE(first.Send({{"op", "click"}, {"target", "ButtonBuy(4)"}})["ok"]);
    s = first.Send({{"op", "state"}});
    EXPECT_EQ(s["coins"], 980);
    const int bread = s["food"]["Bread"];
    EXPECT_EQ(first.Quit(), 0);

    // Once the first has ended, the folder is free again and holds the first one's progress.
    DriverProcess again(Args());
    s = testsupport::WaitForHome(again);
    EXPECT_EQ(s["coins"], 980);
    EXPECT_EQ(s["food"]["Bread"], bread);
    EXPECT_EQ(again.Quit(), 0);
}
