// The program's own help: one line on every option, the scenes --scene opens, the test
// switches; an unknown scene or option names what there is.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/driver_process.h"

namespace {
struct Output {
    int status = -1;
    std::string out;  // standard output and standard error together
};

// Runs the game with `args` (stdin empty) and collects what it prints.
Output Quib(const std::string& args) {
    Output r;
    const std::string command = std::string(QUIB_BINARY) + " " + args + " </dev/null 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The line of `text` that starts (after its indent) with `head`; empty if none.
std::string LineStarting(const std::string& text, const std::string& head) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find_first_not_of(' ');
        if (at != std::string::npos && line.compare(at, head.size(), head) == 0 &&
            (line.size() == at + head.size() || line[at + head.size()] == ' '))
            return line;
    }
    return "";
}

const char* const kScenes[] = {"Loading", "Plugins", "Home", "Gym", "Whack",
                               "CrazyArrow", "Hungry", "Demo"};
}  // namespace

// Every option has its line, and the line says something after the option and its value.
TEST(CommandLine, HelpSaysWhatEachOptionDoesAndListsScenesAndTestSwitches) {
    const Output help = Quib("--help");
    ASSERT_EQ(help.status, 0) << help.out;
    const char* const options[] = {"--headless", "--no-draw", "--data-dir", "--clock",
                                   "--seed",     "--size",    "--assets",   "--settings",
                                   "--set",      "--remote-config", "--scene", "--record",
                                   "--help",     "replay"};
    for (const char* option : options) {
        const std::string line = LineStarting(help.out, option);
        ASSERT_FALSE(line.empty()) << option << " has no line of its own in\n" << help.out;
        // Past the option and its value, at least a few words.
        std::istringstream words(line);
        int count = 0;
        for (std::string w; words >> w;) ++count;
        EXPECT_GE(count, 5) << "too little said about " << option << ": " << line;
    }
    const std::string scenes = LineStarting(help.out, "Scenes");
    for (const char* scene : kScenes)
        EXPECT_NE(scenes.find(scene), std::string::npos) << scene << " missing from: " << scenes;
    for (const char* sw : {"isTestAD", "isTestVideoReward", "isTestCoin", "isDisableLog",
                           "isMarketing"})
        EXPECT_FALSE(LineStarting(help.out, sw).empty()) << sw << " is not named";
    EXPECT_EQ(Quib("-h").out, help.out);
}

// Mistakes are refused with a line that helps: the scenes there are, the option missing.
TEST(CommandLine, MistakesNameWhatThereIs) {
    const std::string dir = testsupport::FreshTempDir("cli");
    const Output scene = Quib("--headless --no-draw --scene Nope --data-dir " + dir);
    std::filesystem::remove_all(dir);
    EXPECT_NE(scene.status, 0);
    EXPECT_NE(scene.out.find("There is no scene named Nope"), std::string::npos) << scene.out;
    for (const char* name : kScenes)
        EXPECT_NE(scene.out.find(name), std::string::npos) << name << " not listed:\n" << scene.out;

    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"--seed", "missing value after --seed"},
        {"--seed 12x", "--seed wants a whole number"},
        {"--size 10x10", "--size wants WxH"},
        {"--clock tomorrow", "--clock wants YYYY-MM-DDTHH:MM:SS"},
    };
    for (const Case& c : cases) {
        const Output r = Quib(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ":\n" << r.out;
        EXPECT_NE(r.out.find("--remote-config"), std::string::npos) << "the help follows";
    }
}
