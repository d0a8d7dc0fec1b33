// Command-line options of the quib executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool headless = false;
    bool draw = true;                   // headless: false = no drawing device (--no-draw)
    std::string dataDir;                // empty: the per-user folder
    std::optional<int64_t> clockTicks;  // --clock
    std::optional<uint64_t> seed;       // --seed
    int width = 540, height = 960;      // --size WxH
    std::string assetsDir;              // --assets
    std::string settingsFile;           // --settings
    std::vector<std::string> sets;      // --set key=value
    std::string remoteConfigFile;       // --remote-config
    std::string studioUrl;              // --studio (the settings key studio.url)
    std::string firstScene;             // --scene (starts a scene directly)
    bool soundLater = false;            // Boot leaves the sound output to OpenSound()
    std::string recordFile;             // --record: the session is recorded there
    bool keepReport = true;             // the window keeps the run for "Report a problem"
    bool recordingSwitch = false;       // the settings' "Record my play" (the browser)
    bool replaying = false;             // a replay: nothing is recorded, the record decides
    bool showHelp = false;
};

// Parses argv; on a malformed option fills `error` and returns false.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
// The help: one line per option, the scene names, the test switches.
std::string Usage();
// The names of the scenes --scene can open, and the same joined with commas.
std::vector<std::string> SceneNames();
std::string SceneList();

}  // namespace app
