/*
 * Plays a recorded session back through the real game and reports whether it came out the same.
 * The command line is parsed, the record read and its header checked; then a temporary data folder
 * is laid out and the recorded world (settings, network, microphones, permission prompts, studio)
 * is put in place before the game boots. After that the record's events drive everything in file
 * order: inputs queue up, a frame event advances the game, and a check event compares hashes of
 * the state. The platform hooks are process-wide, so they are undone before returning once the
 * game has been built.
 */
#include "app/session_replay.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/driver_services.h"
#include "app/game_app.h"
#include "app/headless_driver.h"
#include "app/recording_switch.h"
#include "app/session_build.h"
#include "app/session_record.h"
#include "app/session_state.h"
#include "app/studio_answers.h"
#include "platform/clock.h"
#include "platform/content.h"
#include "platform/input.h"
#include "platform/permission.h"
#include "platform/random.h"
#include "platform/services/analytics_store.h"
#include "platform/services/studio_link.h"
#include "platform/session_tap.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/system.h"
#include "platform/window.h"

namespace app {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// What the command line asked for. `until` is -1 when no limit was given, a value the parser
// refuses as input, and `screenshotEvery` is 0 when no pictures are wanted. An empty `assetsDir`
// is passed on to the game's options as it is.
struct ReplayOptions {
    std::string file;
    bool headless = false;
    long long until = -1;
    int screenshotEvery = 0;
    std::string screenshotDir;
    std::string assetsDir;
};

// Starts at argument 2, since argument 1 is the word "replay" itself. The first argument that
// matches no option and does not begin with '-' is the record; a second such argument is refused
// as unknown. Success is judged by `error` staying empty, so the caller has to pass it in empty.
bool ParseReplay(int argc, char** argv, ReplayOptions& o, std::string& error) {
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the value after the current option and moves `i` onto it, so the outer loop does
        // not see the value as an argument of its own. The whole text must be a number: "12x"
        // leaves `end` at the 'x' and is refused, as is "-5" where `lo` is 0.
        auto number = [&](long long lo, long long& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            const std::string v = argv[++i];
            char* end = nullptr;
            out = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || out < lo) {
                error = a + " wants a whole number of at least " + std::to_string(lo) + ", got '" +
                        v + "'";
                return false;
            }
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--until") {
            if (!number(0, o.until)) return false;
        } else if (a == "--screenshot-every") {
            long long n = 0;
            if (!number(1, n)) return false;
            // `number` has left `i` on N, so the folder is the argument after it: with
            // "--screenshot-every 60 shots", `i` stands on "60" and the increment below takes
            // "shots".
            if (i + 1 >= argc) {
                error = "--screenshot-every wants N and a folder";
                return false;
            }
            // N was parsed as a long long; the cap keeps the cast to int from overflowing.
            o.screenshotEvery = static_cast<int>(std::min(n, 1'000'000'000LL));
            o.screenshotDir = argv[++i];
        } else if (a == "--assets") {
            if (i + 1 >= argc) {
                error = "missing value after --assets";
                return false;
            }
            o.assetsDir = argv[++i];
        } else if (o.file.empty() && !a.empty() && a[0] != '-') {
            o.file = a;
        } else {
            error = "unknown replay option " + a;
            return false;
        }
    }
    if (o.file.empty()) error = "replay needs the record's file";
    return error.empty();
}

// The whole file, refusing what is not a plain file of a record's size.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
    // The error_code forms of the filesystem calls report a failure through `ec` instead of
    // throwing, so a missing file ends in a message.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path + " is not a readable file";
        return false;
    }
    const auto size = fs::file_size(path, ec);
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (ec || size > session::kMaxFileBytes) {
        error = path + " is larger than a record can be (256 MB)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

// The header's fields a replay needs, checked.
bool CheckHeader(const json& h, std::string& error) {
    // Each key is tested with `contains` before it is indexed, here and below: `operator[]` on a
    // const json object must not be given a missing key. The later reads of seed, clock and size
    // rely on this check having passed.
    const char* numbers[] = {"seed", "clock"};
    for (const char* k : numbers)
        if (!h.contains(k) || !h[k].is_number_integer()) {
            error = std::string("the record is damaged (its header has no ") + k + ")";
            return false;
        }
    // The order of the tests matters: the array's length is known to be 2 before its elements are
    // read, and both are known to be integers before they are converted. Sides from 16 to 8192
    // pass, so [1280, 720] is accepted and [1280, 8] is not.
    if (!h.contains("size") || !h["size"].is_array() || h["size"].size() != 2 ||
        !h["size"][0].is_number_integer() || !h["size"][1].is_number_integer() ||
        h["size"][0].get<int>() < 16 || h["size"][1].get<int>() < 16 ||
        h["size"][0].get<int>() > 8192 || h["size"][1].get<int>() > 8192) {
        error = "the record is damaged (its header has no usable screen size)";
        return false;
    }
    if (!h.contains("profile") || !h["profile"].is_object() || !h.contains("settings") ||
        !h["settings"].is_object()) {
        error = "the record is damaged (its header has no profile or settings)";
        return false;
    }
    return true;
}

// The recorded settings. A replay sends nothing anywhere (its analytics would reach the
// studio's figures as a second session): where the record holds the studio's answers, the
// replay's studio is the record; where it does not (an older record), the studio's address
// goes.
json ReplaySettings(const json& h) {
    json settings = h["settings"];
    if (h.value("studioAnswers", false)) return settings;
    // The address can stand as one flat key "studio.url" or as "url" inside a "studio" object, so
    // both forms are removed. `settings` is a copy; the header itself keeps the address.
    settings.erase("studio.url");
    if (settings.contains("studio") && settings["studio"].is_object())
        settings["studio"].erase("url");
    return settings;
}

// Writes the profile a run opened (its header's) into the store of `dir`: exactly those keys.
bool WriteProfile(const json& h, const std::string& dir) {
    platform::Store store;
    if (!store.Open(dir)) return false;
    // Keys the header lacks are gathered first and deleted afterwards, so the store does not
    // change while its values are being walked. On a fresh folder there is normally nothing to
    // delete; at a restart the store still holds what the run before left in it. Integers and
    // strings are the value types written back.
    std::vector<std::string> gone;
    for (const auto& [key, value] : store.Values())
        if (!h["profile"].contains(key)) gone.push_back(key);
    for (const std::string& key : gone) store.DeleteKey(key);
    for (auto it = h["profile"].begin(); it != h["profile"].end(); ++it) {
        if (it.value().is_number_integer())
            store.SetInt(it.key(), it.value().get<int32_t>());
        else if (it.value().is_string())
            store.SetString(it.key(), it.value().get<std::string>());
    }
    store.Close();
    return true;
}

// The analytics records a replay's file starts with, at most.
constexpr long long kMaxStandIns = 100000;

// Lays out the data folder the session started on: its profile, settings and remote values.
bool PrepareData(const json& h, const std::string& dir, AppOptions& options, std::string& error) {
    // This has to run before the game boots, because the game opens its profile and settings from
    // this folder. A failure to create the folder is not tested here; it shows when the profile's
    // store cannot be opened.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!WriteProfile(h, dir)) {
        error = "cannot make the replay's profile in " + dir;
        return false;
    }
    std::ofstream(dir + "/settings.json") << ReplaySettings(h).dump();
    // The uploads to the studio go by how many records wait in the analytics file: the
    // replay's file holds as many (stand-ins: the originals stayed on the player's device).
    if (h.value("studioAnswers", false) && h.contains("analyticsRecords") &&
        h["analyticsRecords"].is_number_integer()) {
        const long long waiting =
            std::min<long long>(h["analyticsRecords"].get<long long>(), kMaxStandIns);
        platform::AnalyticsStore analytics;
        if (waiting > 0 && analytics.Open(dir))
            for (long long i = 0; i < waiting; ++i)
                analytics.Append("event", "RECORDED_BEFORE_THE_SESSION",
                                 nlohmann::ordered_json::object());
    }
    if (h.contains("remoteConfig") && h["remoteConfig"].is_string()) {
        std::ofstream(dir + "/remote_config.json", std::ios::binary)
            << h["remoteConfig"].get<std::string>();
    } else {
        options.remoteConfigFile = dir + "/no_remote_config.json";  // a fetch that fails
    }
    return true;
}

// The fields whose hashes differ, with what the replay has for each.
std::string Differences(const session::FieldHashes& recorded, const json& fields,
                        const session::FieldHashes& now) {
    std::ostringstream out;
    int shown = 0;
    auto value = [&](const std::string& name) {
        // The `replace` handler matters: by default `dump` throws on a string that is not valid
        // UTF-8, and here a damaged value should still be printable. Long values are cut to 157
        // characters plus "...", 160 in all.
        std::string v = fields.contains(name)
                            ? fields[name].dump(-1, ' ', false, json::error_handler_t::replace)
                            : "(absent)";
        if (v.size() > 160) v = v.substr(0, 157) + "...";
        return v;
    };
    for (const auto& [name, h] : recorded) {
        auto it = now.find(name);
        if (it != now.end() && it->second == h) continue;
        out << "\n  " << name << ": "
            << (it == now.end() ? "absent in the replay" : "replay has " + value(name));
        ++shown;
    }
    // The first loop walks the recorded names and so cannot see a field that exists in the replay
    // alone; this one adds those.
    for (const auto& [name, h] : now)
        if (!recorded.count(name)) {
            out << "\n  " << name << ": not in the record, replay has " << value(name);
            ++shown;
        }
    if (!shown) out << "\n  (every field matches; their order or set differs)";
    return out.str();
}

// What the system around the game was like as a run began: its language, network and
// microphones, and (on a later run) the settings it was started with.
void ApplyWorld(const json& h) {
    // Used for the first run's header and again for each restart's. Language, network, arrived
    // files and settings are left as they are when the header lacks them, but the microphone list
    // is set regardless: with no list recorded it becomes empty, so the devices of the machine
    // replaying do not come into play.
    if (h.contains("language") && h["language"].is_string())
        platform::System::SetLanguage(h["language"].get<std::string>());
    if (h.contains("network") && h["network"].is_boolean())
        platform::Network::SetReachable(h["network"].get<bool>());
    std::vector<std::string> mics;
    if (h.contains("microphones") && h["microphones"].is_array())
        for (const auto& m : h["microphones"])
            if (m.is_string()) mics.push_back(m.get<std::string>());
    platform::SessionTap::SetMicrophoneDevices(mics);
    if (h.contains("filesArrived") && h["filesArrived"].is_number())
        platform::Content::SetArrived(h["filesArrived"].get<float>());
    if (h.contains("settings") && h["settings"].is_object())
        platform::Settings::Restore(ReplaySettings(h).dump());
}

}  // namespace

bool IsReplayCommand(int argc, char** argv) {
    return argc >= 2 && std::string(argv[1]) == "replay";
}

// Returns 2 when the replay could not begin (bad arguments, unreadable record, no data folder,
// failed boot), 1 when it played but a state check differed or a restart failed, and 0 otherwise,
// which includes stopping at --until or by closing the window.
int RunReplay(int argc, char** argv, std::ostream& out, std::ostream& err) {
    ReplayOptions ro;
    std::string error;
    if (!ParseReplay(argc, argv, ro, error)) {
        err << "quib replay: " << error << "\n";
        return 2;
    }
    std::string bytes;
    session::Record record;
    if (!ReadWhole(ro.file, bytes, error) || !session::Read(bytes, record, error)) {
        err << "quib replay: " << ro.file << ": " << error << "; nothing was played\n";
        return 2;
    }
    bytes.clear();
    // With exceptions turned off, broken JSON gives a discarded value, which the next line tests
    // for.
    json header = json::parse(record.headerText, nullptr, false);
    if (header.is_discarded() || !header.is_object()) {
        err << "quib replay: " << ro.file
            << ": the record is damaged (its header is not JSON); nothing was played\n";
        return 2;
    }
    if (!CheckHeader(header, error)) {
        err << "quib replay: " << ro.file << ": " << error << "; nothing was played\n";
        return 2;
    }
    const std::string build = header.value("build", "");
    if (build != session::BuildId())
        err << "quib replay: warning: the record was made by build " << build << " ("
            << header.value("platform", "?") << "), this is build " << session::BuildId()
            << "; replaying it anyway\n";

    // `mkdtemp` writes the folder's final name over the X's, so this must be a writable array.
    char dirTemplate[] = "/tmp/quib-replay-XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        err << "quib replay: cannot make a folder for the replay's data\n";
        return 2;
    }
    const std::string dir = dirTemplate;
    AppOptions options;
    options.replaying = true;
    options.headless = ro.headless;
    // Screenshots need a drawn picture, so a headless replay still draws when they were asked for.
    options.draw = !ro.headless || ro.screenshotEvery > 0;
    options.dataDir = dir;
    options.assetsDir = ro.assetsDir;
    options.seed = header["seed"].get<uint64_t>();
    options.clockTicks = header["clock"].get<int64_t>();
    options.width = header["size"][0].get<int>();
    options.height = header["size"][1].get<int>();
    options.firstScene = header.value("scene", "");
    if (!PrepareData(header, dir, options, error)) {
        err << "quib replay: " << error << "\n";
        fs::remove_all(dir);
        return 2;
    }
    ApplyWorld(header);
    std::deque<std::vector<float>> heard;  // the next frame's microphone samples
    // Each call hands over one recorded block of samples and removes it from the queue; with
    // nothing queued the game gets an empty block. The lambda refers to the local `heard`, so
    // `cleanUp` has to take it out before this function returns.
    platform::SessionTap::SetMicrophoneSource([&heard](std::vector<float>& samples) {
        samples.clear();
        if (heard.empty()) return;
        samples = std::move(heard.front());
        heard.pop_front();
    });
    platform::SessionTap::SetReplaying(true);
    // Where the person was asked (the browser asks from its first frame on), the prompt
    // waits for the recorded answer.
    std::deque<std::function<void(platform::PermissionAnswer)>> asked;
    if (header.value("permissionAsker", false) || header.value("platform", "") == "browser")
        platform::Permission::SetAsker(
            [&asked](const std::string&, std::function<void(platform::PermissionAnswer)> answer) {
                asked.push_back(std::move(answer));
            });

    // The studio, where the record holds its answers: the replay's requests wait for them.
    ReplayStudioTransport* studio = nullptr;
    if (header.value("studioAnswers", false)) {
        auto transport = std::make_unique<ReplayStudioTransport>();
        // The raw pointer is kept because ownership moves to platform::Studio on the next line,
        // while the event loop still has to feed answers in. It stays null when the record holds
        // none, and the code below tests for that.
        studio = transport.get();
        platform::Studio::SetTransport(std::move(transport));
    }
    bool unasked = false;
    // A browser's session pressed its recording switch where the settings show it.
    if (header.value("recordingSwitch", false)) RecordingSwitch::InstallForReplay();

    // Undoes the hooks set above, two of which refer to locals of this function, and deletes the
    // data folder. It is called after `game.Quit()`, so the game shuts down while its folder and
    // sources still exist.
    auto cleanUp = [&] {
        if (studio) platform::Studio::SetTransport(nullptr);
        RecordingSwitch::Uninstall();
        platform::SessionTap::SetReplaying(false);
        platform::SessionTap::SetMicrophoneSource(nullptr);
        platform::SessionTap::SetMicrophoneDevices(std::nullopt);
        platform::Permission::SetAsker(nullptr);
        platform::Content::SetArrived(1.f);
        std::error_code ec;
        fs::remove_all(dir, ec);
    };
    // Built after the hooks are in place, so that whatever the game asks for while booting already
    // comes from the record.
    GameApp game(options);
    if (!game.Boot()) {
        err << "quib replay: the game could not start\n";
        game.Quit();
        cleanUp();
        return 2;
    }
    if (ro.screenshotEvery > 0) {
        std::error_code ec;
        fs::create_directories(ro.screenshotDir, ec);
    }
    if (header.contains("report") && header["report"].is_object())
        out << "a problem report: its last five minutes begin at frame "
            << header["report"].value("fromFrame", 0) << "\n";
    HeadlessDriver driver(game);
    long long frame = 0;
    int code = 0;
    bool stopped = false;
    double paced = platform::Window::Seconds();
    for (const session::Event& e : record.events) {
        switch (e.tag) {
            case session::Tag::Clock:
                platform::Clock::SetManual(e.ticks);
                break;
            case session::Tag::Pointer:
                platform::Input::QueuePointer(static_cast<platform::PointerKind>(e.kind),
                                              {e.x, e.y}, e.pointerId);
                break;
            case session::Tag::Lifecycle:
                platform::SessionTap::ApplyLifecycle(
                    static_cast<platform::SessionTap::Life>(e.kind));
                break;
            case session::Tag::Command:
                driver.Handle(e.text);
                break;
            case session::Tag::Microphone:
                heard.push_back(e.samples);
                break;
            case session::Tag::Arrived:
                platform::Content::SetArrived(e.x);
                break;
            case session::Tag::Studio:
                // For a studio event `e.frame` carries the request's number, not a frame. An
                // answer with no matching request is dropped and the replay goes on; the warning
                // is printed once, however many follow.
                if ((!studio || !studio->Answer(e.frame, static_cast<StudioRequest>(e.kind),
                                                {e.status, e.text})) &&
                    !unasked) {
                    unasked = true;  // the state checks say what it changed
                    err << "quib replay: warning: at frame " << frame
                        << " the record holds the studio's answer to request " << e.frame
                        << ", which the replay did not ask\n";
                }
                break;
            case session::Tag::Answer: {
                platform::PermissionAnswer answer;
                // Prompts are answered in the order they were asked. The callback is taken off the
                // queue before it runs, so a question asked from inside it joins a queue that no
                // longer holds the answered one. Text that cannot be parsed leaves the prompt
                // waiting.
                if (!asked.empty() && platform::Permission::ParseAnswer(e.text, answer)) {
                    auto deliver = std::move(asked.front());
                    asked.pop_front();
                    deliver(answer);
                }
                break;
            }
            case session::Tag::Frame: {
                if (!ro.headless) {
                    if (!platform::Window::PumpEvents()) {
                        out << "replay stopped at frame " << frame << ": the window was closed\n";
                        stopped = true;
                        // Leaves the switch, not the loop; the test of `stopped` after the switch
                        // ends the replay.
                        break;
                    }
                    // As it was played: each frame takes the time it took then.
                    paced += e.step;
                    // `paced` is the moment this frame is due, on the window's clock. If it was
                    // 10.000 and the step is 0.016, the frame is due at 10.016. When the replay
                    // has fallen more than 0.25 seconds behind, the schedule restarts from now, so
                    // the following frames are not rushed to catch up.
                    platform::Window::Sleep(paced - platform::Window::Seconds());
                    if (platform::Window::Seconds() - paced > 0.25)
                        paced = platform::Window::Seconds();
                }
                game.ReplayFrame(e.step, e.ticks);
                // Samples the game did not ask for in this frame are dropped; kept, they would be
                // heard a frame late and shift everything after them.
                heard.clear();
                ++frame;
                if (ro.screenshotEvery > 0 && frame % ro.screenshotEvery == 0) {
                    std::string shotError;
                    char name[32];
                    std::snprintf(name, sizeof name, "/frame%07lld.png", frame);
                    if (!TakeScreenshot(game, ro.screenshotDir + name, shotError))
                        err << "quib replay: screenshot of frame " << frame << ": " << shotError
                            << "\n";
                }
                if (ro.until >= 0 && frame >= ro.until) stopped = true;
                break;
            }
            case session::Tag::Check: {
                const json fields = session::StateFields();
                session::FieldHashes now;
                uint64_t whole = 0;
                session::HashFields(fields, now, whole);
                // The single hash over the whole state decides; the hashes by field serve to
                // explain a mismatch. The replay stops at the first difference, since later ones
                // may merely follow from it.
                if (whole != e.hash) {
                    out << "replayed " << frame << " frames; frame " << frame
                        << " differs in these fields of the state:"
                        << Differences(e.fields, fields, now) << "\n";
                    code = 1;
                    stopped = true;
                }
                break;
            }
            case session::Tag::Restart: {
                // The player closed the game and opened it again: a cold start on the data
                // the last run left, with the new process's seed, clock and settings.
                json next = json::parse(e.text, nullptr, false);
                if (next.is_discarded() || !CheckHeader(next, error)) {
                    out << "replayed " << frame << " frames; the record's restart there cannot "
                        << "be read\n";
                    code = 1;
                    stopped = true;
                    break;
                }
                // The order counts: the world, the studio's request numbering, the random seed and
                // the clock are those of the new process before `Restart` runs the cold start. The
                // data folder is kept, so what the last run saved carries over.
                ApplyWorld(next);
                if (studio) studio->NewProcess();
                platform::Random::Seed(next["seed"].get<uint64_t>());
                platform::Clock::SetManual(next["clock"].get<int64_t>());
                // The new run opens the profile its header holds: the same as the last run
                // left, unless that run's record was cut short (a page closed mid-visit).
                if (!game.Restart([&] { WriteProfile(next, dir); })) {
                    out << "replayed " << frame << " frames; the cold start there failed\n";
                    code = 1;
                    stopped = true;
                }
                break;
            }
            case session::Tag::End:
                break;
        }
        if (stopped) break;
    }
    // With code 1 the reason has already been printed, and so has a closed window, which therefore
    // adds no line here. A record that says 7200 frames but whose events end after 7000 is
    // reported as identical for 7000 of the 7200.
    if (code == 0) {
        if (ro.until >= 0 && frame >= ro.until)
            out << "replayed " << frame << " frames, identical (stopped at --until " << ro.until
                << ")\n";
        else if (frame == record.frames)
            out << "replayed " << frame << " frames, identical\n";
        else if (!stopped)
            out << "replayed " << frame << " frames, identical, of the " << record.frames
                << " the record says it holds\n";
    }
    out.flush();
    game.Quit();
    cleanUp();
    return code;
}

}  // namespace app
