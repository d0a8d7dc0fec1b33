// Runs `quib --headless` as a child process and talks to it one JSON line at a time.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// The settings of a run without advertising in the way: the ads-off and free-reward test
// switches on and no app-open ad to be had, so interstitials pass at once, rewards are
// granted at once, and no banner or ad screen covers the game. Tests of other things start
// the game with these (the default); tests of the ads themselves pass Ads::On.
std::vector<std::string> NoAdsArgs();
enum class Ads { Off, On };

class DriverProcess {
  public:
    // Starts the game with `args` after --headless; logs go to `logPath` (empty: discarded).
    // A `launcher` (a program and its arguments, found on PATH) runs the game in its place,
    // the game's own command line following its arguments. With Ads::Off (the default) the
    // run gets NoAdsArgs() before `args`.
    explicit DriverProcess(const std::vector<std::string>& args, const std::string& logPath = "",
                           const std::vector<std::string>& launcher = {}, Ads ads = Ads::Off);
    ~DriverProcess();
    bool running() const { return pid_ > 0; }
    // The game's process id (-1 once it ended).
    int pid() const { return pid_; }
    // Sends one command and returns its answer ({"ok":false,"error":"no answer"} if the
    // game closed the pipe).
    nlohmann::json Send(const nlohmann::json& command);
    // Sends a raw line (for malformed input).
    nlohmann::json SendLine(const std::string& line);
    // Sends quit and waits for the exit code.
    int Quit();
    // Kills the game with SIGKILL, as the system kills an app: nothing is saved on the way.
    void Kill();

  private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// Reads the state, then steps `every` frames at a time until `done(state)` holds or
// `maxFrames` have run; returns the last state read.
nlohmann::json StepUntilState(DriverProcess& game,
                              const std::function<bool(const nlohmann::json&)>& done,
                              int maxFrames, int every = 1);

// Waits (in game seconds, up to 20) until the home scene is up and the loading cover gone;
// returns the last state.
nlohmann::json WaitForHome(DriverProcess& game);

// A fresh empty folder under the temporary directory.
std::string FreshTempDir(const std::string& tag);

// The three mini-games as the house's game list orders them, each with the button that
// opens its pause panel.
struct MiniGame {
    int index;
    const char* scene;
    const char* pause;
};
inline constexpr MiniGame kMiniGames[] = {{0, "Whack", "ButtonX"},
                                          {1, "CrazyArrow", "ButtonClose(true)"},
                                          {2, "Hungry", "ButtonBack(true)"}};

}  // namespace testsupport
