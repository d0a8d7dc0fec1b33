// A player's short tour in the real window under Xvfb (scripts/window_session.py): the
// rooms, the shop with its rewarded video, the settings, a level of Hungry and one of
// CrazyArrow won, a restart with its app-open ad; recorded with --record and replayed
// headless to the identical state. The script stops with the field it waited for when the
// window never gets where the tour goes. Skipped where there is no Xvfb or xdotool.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

#include "app/session_record.h"
#include "tests/support/temp_dir.h"

namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowSession, AShortTourInTheWindowReplaysIdentically) {
    for (const char* p : {"xvfb-run", "xdotool", "python3"})
        if (!OnPath(p)) GTEST_SKIP() << p << " is not installed";
    testsupport::TempDir tmp;
    const std::string record = tmp.File("tour.quibrec");
    const std::string build = std::filesystem::path(QUIB_BINARY).parent_path().string();
    // The window is a real one: the offscreen driver the other tests use is not wanted here.
    const std::string cmd =
        "env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x1024x24' "
        "python3 " QUIB_SOURCE_DIR "/scripts/window_session.py " +
        build + " " + tmp.File("data") + " " + record + " --short --replay 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;

    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(out, m, std::regex("replay headless: replayed (\\d+) frames, identical")))
        << out;
    EXPECT_GT(std::stoi(m[1]), 3000) << "a minute and more of play";

    // The record holds the restart and the pointer's presses made in the window.
    app::session::Record r;
    std::string error;
    ASSERT_TRUE(app::session::Read(testsupport::ReadAll(record), r, error)) << error;
    int restarts = 0, presses = 0;
    for (const auto& e : r.events) {
        restarts += e.tag == app::session::Tag::Restart;
        presses += e.tag == app::session::Tag::Pointer && e.kind == 0;
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_GE(presses, 25);
}

}  // namespace
