/*
 * Turns the command line into an AppOptions and prints the help that goes with it. One static
 * table drives both jobs: ParseOptions looks each word up through Lookup, takes the next word as
 * its value when the entry wants one, and lets the entry's callback store it. Usage walks the same
 * table, then adds the two subcommands, the scene names and the test switches. Nothing is acted on
 * here, so a parsed option has no effect until the caller reads the struct.
 */
#include "app/app_options.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "foundation/root_manager.h"
#include "platform/clock.h"
#include "platform/scene.h"
#include "scenes/scenes.h"

namespace app {

namespace {
// One command-line option: its name, the value it takes (empty for a plain switch), one
// line on what it does, and how it fills the options from the value. `--help` and the
// parser both read this table, so an option added here is parsed and listed at once.
struct Option {
    const char* name;
    // Must never be null: the parser and the help both test its first character to tell a switch
    // from an option with a value.
    const char* value;
    const char* help;
    // Returns false after writing a message to the last argument; ParseOptions passes both on to
    // its caller unchanged.
    std::function<bool(AppOptions&, const std::string&, std::string&)> apply;
};

// The member pointer lets one helper serve switches that set a field (headless) and one that
// clears it (draw). It always returns true, so a callback can return its result directly.
bool Flag(bool AppOptions::*field, bool to, AppOptions& o) {
    o.*field = to;
    return true;
}

// Built on the first call and kept for the rest of the run, so the pointers Lookup hands out stay
// valid. The order of the entries is the order of the help.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--headless", "",
         "run the scripted driver: one JSON command per line on standard input, one JSON "
         "answer per line on standard output, logs on standard error",
         [](AppOptions& o, const std::string&, std::string&) {
             return Flag(&AppOptions::headless, true, o);
         }},
        {"--no-draw", "",
         "with --headless: no drawing device (faster; screenshots are refused)",
         [](AppOptions& o, const std::string&, std::string&) {
             return Flag(&AppOptions::draw, false, o);
         }},
        {"--data-dir", "DIR",
         "keep the profile, settings and analytics in DIR instead of the per-user folder",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.dataDir = v;
             return true;
         }},
        {"--clock", "YYYY-MM-DDTHH:MM:SS",
         "start the game's wall clock at this local time; it then moves with the frames",
         [](AppOptions& o, const std::string& v, std::string& error) {
             auto t = platform::Clock::Parse(v);
             if (!t) {
                 error = "--clock wants YYYY-MM-DDTHH:MM:SS, got '" + v + "'";
                 return false;
             }
             o.clockTicks = *t;
             return true;
         }},
        {"--seed", "N",
         "seed the game's random numbers with N, so that a run can be repeated",
         [](AppOptions& o, const std::string& v, std::string& error) {
             char* end = nullptr;
             // strtoull leaves `end` at the first character it could not use, so "12x" stops at
             // the x and is refused. Empty text needs its own test, because there `end` already
             // points at the terminator and looks like a full match.
             unsigned long long s = std::strtoull(v.c_str(), &end, 10);
             if (v.empty() || *end) {
                 error = "--seed wants a whole number, got '" + v + "'";
                 return false;
             }
             o.seed = s;
             return true;
         }},
        {"--size", "WxH",
         "the window's (or the headless canvas's) size in pixels, 16..8192 each; default 540x960",
         [](AppOptions& o, const std::string& v, std::string& error) {
             int w = 0, h = 0;
             char tail = 0;
             // The extra %c catches trailing text: "540x960" fills two fields and passes,
             // "540x960p" fills three and "540" only one, so both are refused. The fields are
             // stored only after the range test, so a bad size leaves the defaults in place.
             if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 ||
                 w > 8192 || h > 8192) {
                 error = "--size wants WxH (16..8192), got '" + v + "'";
                 return false;
             }
             o.width = w;
             o.height = h;
             return true;
         }},
        {"--assets", "DIR",
         "read the pictures, sounds, fonts and levels from DIR instead of the built-in folder",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.assetsDir = v;
             return true;
         }},
        {"--settings", "FILE",
         "read the run settings from FILE instead of <data dir>/settings.json",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.settingsFile = v;
             return true;
         }},
        {"--set", "KEY=VALUE",
         "set one run setting over the settings file (repeatable), e.g. root.isTestCoin=true",
         [](AppOptions& o, const std::string& v, std::string&) {
             // Kept in command-line order and not split or checked here; a text without "=" is
             // still accepted at this point.
             o.sets.push_back(v);
             return true;
         }},
        {"--remote-config", "FILE",
         "take the remote configuration's values from FILE (missing file: the fetch fails)",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.remoteConfigFile = v;
             return true;
         }},
        {"--scene", "NAME",
         "open the scene NAME directly instead of booting through the loading screen",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.firstScene = v;
             return true;
         }},
        {"--studio", "URL",
         "send the analytics records to the studio's collector at URL and take the remote "
         "values from it (the settings key studio.url)",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.studioUrl = v;
             return true;
         }},
        {"--record", "FILE",
         "record the session (window or driver) to FILE so that `quib replay FILE` plays it again",
         [](AppOptions& o, const std::string& v, std::string&) {
             o.recordFile = v;
             return true;
         }},
        {"--help", "", "print this help and exit",
         [](AppOptions& o, const std::string&, std::string&) {
             // Only notes the wish. Parsing goes on, so a malformed option after --help still
             // makes ParseOptions fail.
             return Flag(&AppOptions::showHelp, true, o);
         }},
    };
    return options;
}

// Matches whole names, case included, so "--seed=5" finds nothing. The short form calls the
// function once more with the long name; null means an unknown option.
const Option* Lookup(const std::string& name) {
    if (name == "-h") return Lookup("--help");
    for (const Option& opt : Options())
        if (name == opt.name) return &opt;
    return nullptr;
}
}  // namespace

std::vector<std::string> SceneNames() {
    // The help may be asked for before anything has registered the scenes. Registering only into
    // an empty registry keeps a second call from adding them again.
    if (platform::SceneManager::RegisteredNames().empty()) scenes::RegisterAll();
    return platform::SceneManager::RegisteredNames();
}

std::string SceneList() {
    std::string list;
    for (const std::string& name : SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

std::string Usage() {
    // The left column of an entry: "--size WxH" for an option with a value, just "--headless" for
    // a switch.
    auto head = [](const Option& opt) {
        return std::string(opt.name) + (*opt.value ? std::string(" ") + opt.value : "");
    };
    // Starts from the longer of the two subcommand names, which are not in the table, and grows to
    // the longest option head. At present that is the --clock entry with 27 characters, so
    // "--headless" (10) is followed by 19 spaces.
    size_t width = std::string("analytics export").size();
    for (const Option& opt : Options()) width = std::max(width, head(opt).size());
    // One line: the name padded to the column, then what it does.
    auto line = [width](const std::string& name, const std::string& what) {
        // The lengths are unsigned, so a name longer than the column would wrap the subtraction to
        // a huge count. The min stops that, and such a name still gets two spaces before its text.
        return "  " + name + std::string(width + 2 - std::min(width, name.size()), ' ') + what +
               "\n";
    };
    std::string u =
        "usage: quib [OPTION]...\n"
        "       quib replay FILE [--headless] [--until FRAME] [--screenshot-every N DIR]\n"
        "       quib analytics export [--data-dir DIR]\n\n";
    for (const Option& opt : Options()) u += line(head(opt), opt.help);
    u += line("replay FILE", "play a record again and check it stays identical; --headless runs it "
                             "without a window, as fast as the game runs");
    u += line("analytics export", "print the analytics records kept on this device as NDJSON");
    u += "\nScenes for --scene: " + SceneList() + "\n";
    u += "\nTest switches (off by default; --set root.NAME=true or in the settings file):\n";
    // These names are not measured for the column width, so they are the ones that can run past
    // it.
    for (const auto& s : Do::RootManager::TestSwitches()) u += line(s.name, s.effect);
    return u;
}

// Stops at the first error, with the options before it already stored in `o`. When an option is
// repeated the last value wins, except for --set, which collects them all.
bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const Option* opt = Lookup(a);
        if (!opt) {
            error = "unknown option " + a;
            return false;
        }
        std::string value;
        // The next word is taken as the value whatever it looks like: "--data-dir --headless"
        // names a folder called "--headless" and does not switch to headless mode.
        if (*opt->value) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            // Moving `i` here keeps the loop from reading the value as an option of its own.
            value = argv[++i];
        }
        if (!opt->apply(o, value, error)) return false;
    }
    return true;
}

}  // namespace app
