// Memory of a long headless run with drawing on: frames presented offscreen are drained and
// a cold start releases the old drawing device, so the run does not grow with its length.
// (A leak check with a wide margin, not a memory target: the figures are in the README.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/driver_process.h"

using testsupport::DriverProcess;

namespace {
// Resident memory of a process in MB (0 if unreadable).
long ResidentMb(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return 0;
}
}  // namespace

TEST(DriverMemoryTest, ALongDrawingRunWithRestartsDoesNotGrowWithItsLength) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "under AddressSanitizer freed memory waits in its quarantine: the resident "
                    "size says nothing about the game";
#endif
    const std::string dir = testsupport::FreshTempDir("memory");
    DriverProcess game({"--data-dir", dir, "--clock", "2026-12-23T07:00:00", "--seed", "2"});
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    game.Send({{"op", "wait"}, {"seconds", 2}});
    const long settled = ResidentMb(game.pid());
    ASSERT_GT(settled, 0);
    // Ten seconds of house with Quib animating: 600 presented frames. Undrained, every
    // one stays queued (some 13 to 19 MB a second: 130 MB or more here).
    ASSERT_TRUE(game.Send({{"op", "wait"}, {"seconds", 10}})["ok"]);
    const long played = ResidentMb(game.pid());
    EXPECT_LT(played - settled, 60) << settled << " MB after the boot, " << played
                                    << " MB after 10 s of frames";
    // Cold starts give the old device back: the run stays about where a first start is.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    }
    const long restarted = ResidentMb(game.pid());
    EXPECT_LT(restarted - settled, 120) << settled << " MB after the boot, " << restarted
                                        << " MB after two cold starts";
    EXPECT_EQ(game.Quit(), 0);
    std::filesystem::remove_all(dir);
}
