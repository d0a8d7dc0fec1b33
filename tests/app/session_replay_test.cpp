// A session recorded with --record plays again with `quib replay` to the identical state; a
// changed record is caught at its first differing check with the fields named; a record
// that cannot be replayed is refused with one line and exit code 2; the studio's answers
// come from the record, so a replay needs no studio.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/session_record.h"
#include "support/driver_process.h"
#include "support/temp_dir.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {
namespace fs = std::filesystem;

struct Outcome {
    // It stays -1 when the command can't be started, so none of the codes the tests expect (0, 1
    // and 2) can pass by accident.
    int code = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `quib replay <args>` and collects what it says.
Outcome Replay(const std::string& args, const std::string& dir) {
    // popen gives a pipe for standard output only, so standard error goes to a file and the two
    // can be checked apart. Each call writes the same file anew, so calls sharing a `dir` must run
    // one after the other. `args` reaches the shell unquoted: it can hold several options, but a
    // path in it must have no spaces.
    const std::string errPath = dir + "/replay_err.txt";
    const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen ") + QUIB_BINARY + " replay " +
                            args + " 2>" + errPath;
    Outcome o;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return o;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.out.append(buf, n);
    // The output is read to its end first, so the child can't block on a full pipe. pclose then
    // waits for it to finish, and only after that is the error file complete.
    const int status = pclose(p);
    // WEXITSTATUS means something only after a normal exit; any other end counts as -1.
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(errPath);
    std::stringstream s;
    s << e.rdbuf();
    // Only the replay's own lines: the game's log lines are tagged "[info]" and the like.
    std::string line;
    // With position 0, rfind can match only at the start of the line, so this is a prefix test.
    // getline drops the newline and it is put back here, so counting '\n' in `err` counts the
    // lines.
    while (std::getline(s, line))
        if (line.rfind("quib replay", 0) == 0) o.err += line + "\n";
    return o;
}

// Binary mode keeps the record's bytes as they are. The stream is a temporary that closes at the
// end of the statement, so the file is complete before a replay opens it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class SessionReplayTest : public ::testing::Test {
  protected:
    // Declared before the two paths, because members are initialised in order and both call
    // tmp.File().
    testsupport::TempDir tmp;
    std::string data = tmp.File("data");
    std::string record = tmp.File("session.quibrec");

    // A session of a few hundred frames: the house, the rooms, the settings, the world
    // changing from outside (network, clock, background) and a cold start.
    int PlaySession() {
        DriverProcess game({"--data-dir", data, "--record", record}, tmp.File("log.txt"));
        int frames = 0;
        auto send = [&](const json& c) { return game.Send(c); };
        json s = testsupport::WaitForHome(game);
        frames = s["frame"].get<int>();
        EXPECT_EQ(s["scene"], "Home");
        EXPECT_TRUE(send({{"op", "click"}, {"target", "SwitchRoom(2)"}})["ok"].get<bool>());
        send({{"op", "step"}, {"frames", 60}});
        send({{"op", "drag"}, {"from", {300, 900}}, {"to", {800, 1000}}, {"seconds", 0.5}});
        send({{"op", "services"}, {"network", false}});
        send({{"op", "clock"}, {"advance", 5400}});
        send({{"op", "services"}, {"foreground", false}});
        send({{"op", "services"}, {"foreground", true}});
        send({{"op", "step"}, {"frames", 90}});
        // The count is read just before the restart and the count after it is added below, so the
        // sum covers both runs, as the replay's total must.
        frames = send({{"op", "state"}})["frame"].get<int>();
        EXPECT_TRUE(send({{"op", "restart"}})["ok"].get<bool>());
        send({{"op", "step"}, {"frames", 200}});
        frames += send({{"op", "state"}})["frame"].get<int>();
        // The game has to end well before anyone reads the record; the tests open it only after
        // this function returns.
        EXPECT_EQ(game.Quit(), 0);
        return frames;
    }
};
}  // namespace

TEST_F(SessionReplayTest, AHeadlessSessionReplaysIdentically) {
    const int frames = PlaySession();
    // The explicit steps make 60 + 90 + 200 = 350 frames, so passing 400 also takes frames from
    // the rest of the session, such as the start and the drag.
    ASSERT_GT(frames, 400);
    Outcome o = Replay(record + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    // The exact count is part of the text looked for, so a replay that stops early fails here even
    // if all it played was identical.
    EXPECT_NE(o.out.find("replayed " + std::to_string(frames) + " frames, identical"),
              std::string::npos)
        << o.out;
    // Replay() keeps only lines starting with "quib replay", so an empty text means that the
    // replay itself had no warning to give.
    EXPECT_EQ(o.err, "");

    // Part of the way, with pictures of it.
    const std::string shots = tmp.File("shots");
    o = Replay(record + " --headless --until 200 --screenshot-every 100 " + shots, tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("replayed 200 frames, identical (stopped at --until 200)"),
              std::string::npos)
        << o.out;
    EXPECT_TRUE(fs::exists(shots + "/frame0000100.png"));
    EXPECT_TRUE(fs::exists(shots + "/frame0000200.png"));
    // With a picture every 100 frames and the stop at 200, frames 100 and 200 have one, and 300 is
    // never reached.
    EXPECT_FALSE(fs::exists(shots + "/frame0000300.png"));
}

TEST_F(SessionReplayTest, AChangedRecordStopsAtItsFirstDifferenceAndNamesTheFields) {
    PlaySession();
    app::session::Record r;
    std::string error;
    ASSERT_TRUE(app::session::Read(testsupport::ReadAll(record), r, error)) << error;
    // The tap on the second room lands in a corner instead: the house stays in its room.
    int64_t frameBefore = 0;
    // Counts the pointer events changed so far. Only the first two are moved, so the later drag
    // keeps its places; once the first is moved, `frameBefore` stops growing and holds the number
    // of frames recorded before the tap.
    int moved = 0;
    for (auto& e : r.events) {
        if (e.tag == app::session::Tag::Frame && moved == 0) ++frameBefore;
        if (e.tag == app::session::Tag::Pointer && moved < 2) {
            e.x = e.y = 2;
            ++moved;
        }
    }
    // Without both events moved, the expectations below would be testing an unchanged record.
    const bool changed = moved == 2;
    ASSERT_TRUE(changed);
    const std::string tampered = tmp.File("tampered.quibrec");
    WriteFile(tampered, app::session::Encode(r));
    Outcome o = Replay(tampered + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 1) << o.out << o.err;
    // The first multiple of 60 after the tap, as the state is expected to be compared every 60
    // frames. With 130 frames before the tap, 130 / 60 + 1 = 3 gives frame 180. With exactly 120
    // it is also 180, because the check at 120 still sees the state from before the tap.
    const int64_t firstCheck = (frameBefore / 60 + 1) * 60;
    EXPECT_NE(o.out.find("frame " + std::to_string(firstCheck) + " differs"), std::string::npos)
        << o.out;
    // The line break and indent in the text make sure the field is named at the start of a line of
    // its own.
    EXPECT_NE(o.out.find("\n  controller._roomType: replay has"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("identical"), std::string::npos) << o.out;

    // Another build's record is tried, with a warning first.
    ASSERT_TRUE(app::session::Read(testsupport::ReadAll(record), r, error)) << error;
    // The record was read again from the untouched file, without the moved tap. Only the build
    // differs, so the replay must still end identical with code 0.
    json header = json::parse(r.headerText);
    header["build"] = "0.9.0+0123456789ab";
    r.headerText = header.dump();
    const std::string older = tmp.File("older.quibrec");
    WriteFile(older, app::session::Encode(r));
    o = Replay(older + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.err.find("warning: the record was made by build 0.9.0+0123456789ab"),
              std::string::npos)
        << o.err;
    EXPECT_NE(o.out.find("identical"), std::string::npos) << o.out;
}

TEST_F(SessionReplayTest, ARecordThatCannotBeReplayedIsRefusedWithOneLine) {
    PlaySession();
    const std::string good = testsupport::ReadAll(record);
    // `what` names the case in a failure message, `bytes` is the whole file given to the replay
    // and `says` is a piece of the refusal expected for it.
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string headerless = good;
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "truncated"},
        {"corrupted",
         [&] {
             std::string b = good;
             // XOR with a value other than zero always changes the byte, and the length stays the
             // same, so this can't be taken for the truncated case.
             b[b.size() / 2] ^= 0x5a;
             return b;
         }(),
         "damaged"},
        {"foreign", "{\"op\":\"step\"}\n", "not a Quib session record"},
        {"future",
         [&] {
             std::string b = good;
             // The test counts on the format number standing at byte 8; one above kFormat must be
             // refused as newer.
             b[8] = static_cast<char>(app::session::kFormat + 1);
             return b;
         }(),
         "newer Quib"},
        {"a header that is not JSON",
         [&] {
             app::session::Record r;
             std::string error;
             app::session::Read(good, r, error);
             // The record is encoded again around the bad header instead of having its bytes
             // patched, so the refusal must come from the JSON and not from the damage check.
             r.headerText = "{not json";
             return app::session::Encode(r);
         }(),
         "header is not JSON"},
    };
    for (const Case& c : cases) {
        const std::string path = tmp.File(std::string("bad.quibrec"));
        WriteFile(path, c.bytes);
        Outcome o = Replay(path + " --headless", tmp.Path());
        // Code 2 means refused, which keeps it apart from 1 for a replay that differs and 0 for an
        // identical one.
        EXPECT_EQ(o.code, 2) << c.what;
        EXPECT_EQ(o.out, "") << c.what << ": nothing is played";
        EXPECT_NE(o.err.find(c.says), std::string::npos) << c.what << ": " << o.err;
        EXPECT_NE(o.err.find("nothing was played"), std::string::npos) << c.what << ": " << o.err;
        // Each line kept in `err` ends in one newline, so a count of one means exactly one line.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.what << ": " << o.err;
    }
    // This file was never written; a path that can't be opened is refused with the same code as a
    // bad record.
    Outcome o = Replay(tmp.File("missing.quibrec") + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("not a readable file"), std::string::npos) << o.err;
}

TEST_F(SessionReplayTest, AProblemReportFromTheSettingsReplaysIdentically) {
    // Declared outside the block because it is needed after the game has ended.
    std::string saved;
    {
        DriverProcess game({"--data-dir", data, "--record", record}, tmp.File("log.txt"));
        testsupport::WaitForHome(game);
        game.Send({{"op", "step"}, {"frames", 120}});
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSettings"}})["ok"].get<bool>());
        game.Send({{"op", "step"}, {"frames", 40}});
        ASSERT_TRUE(
            game.Send({{"op", "click"}, {"target", "ButtonReportProblem"}})["ok"].get<bool>());
        json where = game.Send({{"op", "find"}, {"target", "reportSaved"}});
        // Checked first, since get<std::string>() throws when the label has no text.
        ASSERT_TRUE(where["text"].is_string()) << where;
        saved = where["text"].get<std::string>();
        game.Send({{"op", "step"}, {"frames", 30}});
        game.Quit();
    }
    const std::string prefix = "Saved: ";
    // The prefix must be there before it is cut off: "Saved: " is 7 characters, so "Saved: /d/x"
    // leaves "/d/x".
    ASSERT_EQ(saved.rfind(prefix, 0), 0u) << saved;
    const std::string path = saved.substr(prefix.size());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(data)) << "in the data folder";
    ASSERT_TRUE(fs::exists(path)) << path;
    // The replay takes the report's own file, not `record`, which the same run was also writing.
    Outcome o = Replay(path + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("a problem report"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("frames, identical"), std::string::npos) << o.out;
}

TEST_F(SessionReplayTest, SpeechTheMicrophoneHeardIsInTheRecordAndReplaysIdentically) {
    // A missing tool skips the test, because there would be no speech to feed.
    if (std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null") != 0)
        GTEST_SKIP() << "espeak-ng or sox missing (scripts/setup.sh)";
    const std::string spoken = tmp.File("spoken.wav"), speech = tmp.File("speech.wav");
    ASSERT_EQ(std::system(("espeak-ng -w '" + spoken + "' 'hello kitty, how are you'").c_str()), 0);
    // Makes the speech 44.1 kHz, 16-bit and mono, with one second of silence before it and three
    // after, then brings its peak to -1 dB so that its loudness doesn't depend on the voice.
    ASSERT_EQ(
        std::system(("sox '" + spoken + "' -r 44100 -b 16 -c 1 '" + speech + "' pad 1 3 gain -n -1")
                        .c_str()),
        0);
    {
        DriverProcess game({"--data-dir", data, "--record", record}, tmp.File("log.txt"));
        testsupport::WaitForHome(game);
        ASSERT_TRUE(game.Send({{"op", "mic"}, {"file", speech}})["ok"].get<bool>());
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonRecord"}})["ok"].get<bool>());
        // Heard, taken and said back.
        game.Send({{"op", "wait"}, {"seconds", 9}});
        EXPECT_EQ(game.Quit(), 0);
    }
    app::session::Record r;
    std::string error;
    ASSERT_TRUE(app::session::Read(testsupport::ReadAll(record), r, error)) << error;
    // Counts only samples other than zero, so padding and plain silence add nothing. More than
    // 44100 / 2 = 22050 of them is over half a second of sound.
    size_t heard = 0;
    for (const auto& e : r.events)
        if (e.tag == app::session::Tag::Microphone)
            for (float s : e.samples) heard += s != 0.f;
    EXPECT_GT(heard, 44100u / 2) << "the speech's samples are in the record";
    // The WAV file isn't passed on, so what the replay's microphone hears has to come from the
    // record.
    Outcome o = Replay(record + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("frames, identical"), std::string::npos) << o.out;
}

// A stand-in for the studio's collector on loopback: it stores every upload and hands out
// remote values; stopped, the studio is gone.
class Collector {
  public:
    // The order matters: the handlers are set before any request can come, binding gives the port
    // before the thread starts, so url() is right at once, and the wait makes sure the server is
    // running before a game connects or Stop() is called.
    Collector() {
        server_.Post("/v1/events", [this](const httplib::Request&, httplib::Response& res) {
            ++uploads;
            res.set_content("{}", "application/json");
        });
        server_.Get("/v1/config", [this](const httplib::Request&, httplib::Response& res) {
            ++fetches;
            // The value is sent as the text "45"; the test later expects the game to hold the
            // number 45.
            res.set_content(R"({"AdSetting_time_normal":"45"})", "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Collector() { Stop(); }
    // Runs twice when a test calls it before the destructor does; the joinable() check lets the
    // second call pass. The thread must be joined before it is destroyed, or the program would
    // terminate.
    void Stop() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Atomic because the server's threads raise them while the test reads them.
    std::atomic<int> uploads{0}, fetches{0};

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(SessionReplayTest, TheStudiosAnswersComeFromTheRecordWithTheStudioGone) {
    Collector studio;
    {
        // An earlier run without the studio leaves analytics records waiting on the device:
        // the session's first upload carries them.
        DriverProcess game({"--data-dir", data}, tmp.File("log0.txt"));
        testsupport::WaitForHome(game);
        game.Send({{"op", "click"}, {"target", "SwitchRoom(2)"}});
        game.Send({{"op", "step"}, {"frames", 30}});
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        // Uses the same data folder as the earlier run, so the analytics records left there are
        // found.
        DriverProcess game({"--data-dir", data, "--record", record, "--studio", studio.url()},
                           tmp.File("log.txt"));
        testsupport::WaitForHome(game);
        game.Send({{"op", "click"}, {"target", "SwitchRoom(1)"}});
        game.Send({{"op", "click"}, {"target", "ButtonShop"}});
        // The upload's answer comes from a thread at a moment the network decides: the run
        // goes on until it has come, and a little after.
        for (int i = 0; i < 600 && studio.uploads < 1; ++i)
            game.Send({{"op", "step"}, {"frames", 30}});
        game.Send({{"op", "click"}, {"target", "ButtonBackShop"}});
        game.Send({{"op", "step"}, {"frames", 120}});
        EXPECT_EQ(game.Send({{"op", "state"}})["ads"]["ADtimeNormal"], 45)
            << "the studio's remote value reached the game";
        EXPECT_EQ(game.Quit(), 0);
    }
    // The loop above gives up after 600 rounds of 30 frames, 18000 in all, so it can end without
    // an upload; that is caught here.
    ASSERT_GE(studio.uploads, 1);
    ASSERT_GE(studio.fetches, 1);
    studio.Stop();
    // Read only after Stop(), when no request can raise the counters any more.
    const int heard = studio.uploads + studio.fetches;

    app::session::Record r;
    std::string error;
    ASSERT_TRUE(app::session::Read(testsupport::ReadAll(record), r, error)) << error;
    EXPECT_GT(json::parse(r.headerText)["analyticsRecords"].get<int>(), 0);
    int answers = 0;
    // The comparison adds 1 for each Studio event, so one upload and one fetch must give 2.
    for (const auto& e : r.events) answers += e.tag == app::session::Tag::Studio;
    EXPECT_EQ(answers, heard) << "every answer is in the record";

    Outcome o = Replay(record + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("frames, identical"), std::string::npos) << o.out;
    EXPECT_EQ(o.err, "");

    // Without its answers the replay's game keeps its own remote values, and says where.
    app::session::Record bare = r;
    // Only the studio's answers go; frames and input stay, so the record can still be played and
    // must end in a difference (code 1), not a refusal (code 2).
    std::erase_if(bare.events, [](const auto& e) { return e.tag == app::session::Tag::Studio; });
    const std::string stripped = tmp.File("bare.quibrec");
    WriteFile(stripped, app::session::Encode(bare));
    o = Replay(stripped + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 1) << o.out << o.err;
    EXPECT_NE(o.out.find("ads.ADtimeNormal"), std::string::npos) << o.out;
}

TEST_F(SessionReplayTest, AMicrophoneThatComesMidRunIsInTheRecord) {
    {
        DriverProcess game({"--data-dir", data, "--record", record}, tmp.File("log.txt"));
        // Asks the game anew at each call, so the two checks below see the state before and after
        // the house opens again.
        auto connected = [&] {
            return game.Send({{"op", "state"}})["controller"]["rooms"]["audioRecorder"]
                ["micConnected"];
        };
        // No microphone when the house opens; one plugged in later (a browser lists its
        // devices a moment after the start): the house finds it when it opens again.
        game.Send({{"op", "services"}, {"mic_device", false}});
        testsupport::WaitForHome(game);
        EXPECT_EQ(connected(), false);
        game.Send({{"op", "services"}, {"mic_device", true}});
        // Going to the gym and back is what makes the house open a second time and look for a
        // microphone.
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonGym"}})["ok"].get<bool>());
        testsupport::StepUntilState(
            game, [](const json& s) { return s["scene"] == "Gym" && !s["loading"].get<bool>(); },
            60 * 20, 30);
        game.Send({{"op", "step"}, {"frames", 60}});
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonBackHome"}})["ok"].get<bool>());
        testsupport::WaitForHome(game);
        EXPECT_EQ(connected(), true);
        EXPECT_EQ(game.Quit(), 0);
    }
    // The command says nothing about a microphone, so both its absence and its arrival must come
    // from the record.
    Outcome o = Replay(record + " --headless", tmp.Path());
    EXPECT_EQ(o.code, 0) << o.out << o.err;
    EXPECT_NE(o.out.find("frames, identical"), std::string::npos) << o.out;
}
