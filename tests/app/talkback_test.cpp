// Quib's talk-back played through the driver with speech made by espeak-ng: the speech is
// heard, five seconds are recorded, the take plays back from a second before the speech for
// five seconds seven semitones higher, then a second's pause and listening again; a lone click is
// dropped; a take that runs past the end of the 60 s buffer comes back whole; StopRecord ends a
// play-back at once. One test hears the speech through SDL's disk audio driver instead of the
// driver's own microphone feed.
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "rooms_driver.h"
#include "support/wav_file.h"
#include "talkback/voice_pitch.h"

using nlohmann::json;

namespace {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // what the microphone gets each frame

// Runs a shell command line; true when it exits with 0.
bool Run(const std::string& line) {
    return std::system((line + " >/dev/null 2>&1").c_str()) == 0;
}

// Whether espeak-ng and sox are on the machine (scripts/setup.sh installs both).
bool HaveSpeechTools() {
    return Run("command -v espeak-ng") && Run("command -v sox");
}

// Makes `out` (a 44.1 kHz 16-bit mono WAV, or raw with `raw`) holding `text` spoken after
// `before` seconds of silence and followed by `after` seconds, its peak at -1 dB.
bool MakeSpeech(const std::string& dir, const std::string& text, double before, double after,
                const std::string& out, bool raw = false) {
    const std::string spoken = dir + "/spoken.wav";
    if (!Run("espeak-ng -w '" + spoken + "' \"" + text + "\"")) return false;
    return Run("sox '" + spoken + "' -r 44100 -b 16 -c 1 " +
               (raw ? "-t raw -e signed-integer -L " : "") + "'" + out + "' pad " +
               std::to_string(before) + " " + std::to_string(after) + " gain -n -1");
}

class TalkbackTest : public roomstest::RoomsTest {
  protected:
    void SetUp() override {
        if (!HaveSpeechTools()) GTEST_SKIP() << "espeak-ng or sox missing (scripts/setup.sh)";
        Launch();
    }
    json Recorder() { return Rooms()["audioRecorder"]; }
    std::string RecorderState() { return Recorder()["state"]; }
    void Feed(const std::string& file) {
        ASSERT_TRUE(Send({{"op", "mic"}, {"file", file}})["ok"]) << file;
    }
    // Steps until the recorder reaches `state` (at most `seconds`); its state then.
    json UntilState(const std::string& state, double seconds) {
        json last;
        StepUntil(static_cast<int>(seconds * 60), [&](const json& s) {
            last = s["controller"]["rooms"]["audioRecorder"];
            return last["state"] == state;
        });
        EXPECT_EQ(last["state"], state);
        return last;
    }
    // The take's loudness from `from` to `to` seconds (the report gives quarter seconds).
    static double Loudness(const json& recorder, double from, double to) {
        const json& rms = recorder["voice"]["rms"];
        double peak = 0;
        for (size_t i = static_cast<size_t>(from * 4); i < rms.size() && i < to * 4; ++i)
            peak = std::max(peak, rms[i].get<double>());
        return peak;
    }
    // The pitch of the five seconds of `file` from `from` seconds, in Hz.
    static double HeardPitch(const std::string& file, double from) {
        const platform::AudioClipPtr clip = platform::LoadWav(file);
        const std::vector<float>& d = clip->data();
        const size_t begin = std::min(d.size(), static_cast<size_t>(from * kRate));
        const size_t count = std::min(d.size() - begin, static_cast<size_t>(5 * kRate));
        return Home::VoicePitchHz(d.data() + begin, count, kRate);
    }
    bool Logged(const std::string& text) {
        std::ifstream log(dir + "/log.txt");
        std::string line;
        while (std::getline(log, line))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(TalkbackTest, SpeechIsHeardRecordedAndPlayedBackFromASecondBeforeItThenListeningResumes) {
    struct Case {
        double before;  // seconds of silence before the speech
        double from;    // where the play-back starts in the buffer
    };
    const Case cases[] = {{2, 1}, {0.4, 0}, {30, 29}};
    int take = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string file = dir + "/speech" + std::to_string(take++) + ".wav";
        ASSERT_TRUE(MakeSpeech(dir, "hello kitty, how are you", c.before, 4, file));
        // Off while the file is given (nothing is heard), then on: a fresh capture hears it.
        if (State()["flags"]["IsRecord"].get<bool>()) {
            ASSERT_TRUE(Click("ButtonRecord"));
        }
        Feed(file);
        ASSERT_TRUE(Click("ButtonRecord"));
        ASSERT_EQ(RecorderState(), "Listen");
        ASSERT_EQ(Rooms()["livingRoom"]["btnRecordText"], "On");

        Wait(c.before - 0.3);
        json r = UntilState("Recording", 1);
        EXPECT_NEAR(r["_eventTime"].get<double>(), c.before, 0.1) << "heard as the speech starts";
        EXPECT_NEAR(r["playFrom"].get<double>(), c.from, 0.1);
        EXPECT_EQ(Animation(), "nghe");
        Wait(4.5);
        EXPECT_EQ(RecorderState(), "Recording");
        r = UntilState("Playing", 1);
        EXPECT_EQ(Animation(), "noi");
        EXPECT_TRUE(r["playing"]);
        EXPECT_EQ(r["playerClip"], "Voice");
        EXPECT_NEAR(r["voice"]["seconds"].get<double>(), 5, 1e-3);
        // The take begins (before - from) seconds ahead of the speech.
        const double lead = c.before - r["playFrom"].get<double>();
        EXPECT_LT(Loudness(r, 0, lead - 0.3), 1e-3) << "silence before the speech";
        EXPECT_GT(Loudness(r, lead, lead + 1), 0.02) << "then the voice";
        // Said back higher than it was heard: seven semitones up (the tempo kept, as the
        // take's timing above shows). On speech the measure is good to about half a
        // semitone (1.49 to 1.56 seen), well apart from an unchanged voice or an octave.
        const double heard = HeardPitch(file, r["playFrom"].get<double>());
        const double said = r["voice"]["pitchHz"].get<double>();
        EXPECT_GT(heard, 70) << "espeak-ng's voice has a pitch";
        EXPECT_NEAR(said / heard, std::pow(2.0, 7 / 12.0), 0.1) << said << " Hz against " << heard;
        Wait(4.5);
        EXPECT_EQ(RecorderState(), "Playing");
        r = UntilState("Reload", 1);
        EXPECT_FALSE(r["playing"]);
        EXPECT_EQ(Animation(), "idle");
        Wait(0.9);
        EXPECT_EQ(RecorderState(), "Reload");
        UntilState("Listen", 0.3);
    }
}

TEST_F(TalkbackTest, ALoneClickIsDroppedAndListeningStartsOver) {
    // Silence with one loud 9 ms click that ends 100 samples after the 120th frame's last
    // sample: heard by that frame, gone by the next.
    std::vector<float> mono(static_cast<size_t>(kRate * 8), 0.f);
    const int end = 120 * kFrameSamples + 100;
    for (int i = end - 400; i < end; ++i) mono[static_cast<size_t>(i)] = (i % 2 ? 0.9f : -0.9f);
    const std::string file = dir + "/click.wav";
    ASSERT_TRUE(quibtest::WriteWav16(file, mono, 1, kRate));
    Feed(file);
    ASSERT_TRUE(Click("ButtonRecord"));
    json r = UntilState("Recording", 3);
    EXPECT_NEAR(r["_eventTime"].get<double>(), 2, 0.05);
    const int stops = r["stops"];
    Wait(4.9);
    r = Recorder();
    EXPECT_EQ(r["state"], "Recording");
    EXPECT_FALSE(r["_isResultDb"]) << "never loud again";
    Wait(0.2);
    r = Recorder();
    EXPECT_EQ(r["state"], "Listen") << "dropped: listening at once";
    EXPECT_EQ(r["stops"], stops + 1);
    EXPECT_TRUE(r["voice"].is_null()) << "nothing was played";
    EXPECT_EQ(Animation(), "idle");
    EXPECT_NEAR(r["_time"].get<double>(), 60, 0.3) << "a fresh 60 s capture";
    EXPECT_TRUE(Logged("Microphone Can't Play With Lowest Db"));
}

TEST_F(TalkbackTest, ATakeRunningPastTheEndOfTheBufferComesBackWhole) {
    const std::string file = dir + "/late.wav";
    ASSERT_TRUE(MakeSpeech(dir, "hello kitty, how are you today? shall we play with the ball now?",
                           58, 8, file));
    Feed(file);
    ASSERT_TRUE(Click("ButtonRecord"));
    Wait(57.7);
    json r = UntilState("Recording", 1);
    EXPECT_NEAR(r["_eventTime"].get<double>(), 58, 0.1);
    r = UntilState("Playing", 6);
    EXPECT_NEAR(r["playFrom"].get<double>(), 57, 0.1);
    // The buffer ends 3 s into the take; what the microphone wrote at its start follows.
    EXPECT_GT(Loudness(r, 1.2, 2.8), 0.02);
    EXPECT_GT(Loudness(r, 3.2, 4.5), 0.02) << "the take goes on past the buffer's end";
}

TEST_F(TalkbackTest, StopRecordDuringPlayBackStopsTheVoiceAtOnceWithOneNotice) {
    const std::string file = dir + "/speech.wav";
    ASSERT_TRUE(MakeSpeech(dir, "hello kitty", 1, 6, file));
    Feed(file);
    ASSERT_TRUE(Click("ButtonRecord"));
    UntilState("Playing", 8);
    Wait(1);
    json r = Recorder();
    ASSERT_TRUE(r["playing"]);
    const int stops = r["stops"];
    // A tap on the room (not on Quib's face) stops the talk-back.
    Send({{"op", "tap"}, {"x", 160}, {"y", 1100}});
    r = Recorder();
    EXPECT_EQ(r["state"], "None");
    EXPECT_FALSE(r["playing"]);
    EXPECT_EQ(r["playerClip"], "");
    EXPECT_EQ(r["stops"], stops + 1);
    EXPECT_EQ(Animation(), "idle");
    Wait(6);
    EXPECT_EQ(Recorder()["state"], "None") << "nothing scheduled any more";
    // While listening, a stop sends no notice.
    ASSERT_TRUE(Click("ButtonRecord"));
    ASSERT_TRUE(Click("ButtonRecord"));
    ASSERT_EQ(RecorderState(), "Listen");
    Send({{"op", "tap"}, {"x", 160}, {"y", 1100}});
    r = Recorder();
    EXPECT_EQ(r["state"], "None");
    EXPECT_EQ(r["stops"], stops + 1);
}

namespace {

// The same game with its microphone on SDL's disk audio driver reading a raw file.
class DiskMicrophoneTest : public TalkbackTest {
  protected:
    std::string speech = dir + "/speech.raw";
    void SetUp() override {
        if (!HaveSpeechTools()) GTEST_SKIP() << "espeak-ng or sox missing (scripts/setup.sh)";
        ASSERT_TRUE(MakeSpeech(dir, "hello kitty, how are you", 2, 6, speech, true));
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILEIN", speech.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);  // what is played is not kept
        Launch();
        for (const char* v :
             {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILEIN", "SDL_DISKAUDIODELAY", "SDL_DISKAUDIOFILE"})
            unsetenv(v);
    }
};

}  // namespace

TEST_F(DiskMicrophoneTest, SpeechReadByTheDiskDriverIsHeardAndRepeated) {
    ASSERT_TRUE(Recorder()["micConnected"]);
    ASSERT_TRUE(Click("ButtonRecord"));  // the capture device opens and reads the file
    json r = UntilState("Recording", 4);
    EXPECT_NEAR(r["_eventTime"].get<double>(), 2, 0.3);
    r = UntilState("Playing", 6);
    const double lead = r["_eventTime"].get<double>() - r["playFrom"].get<double>();
    EXPECT_GT(Loudness(r, lead, lead + 1), 0.02) << "the speech in Quib's voice";
    UntilState("Reload", 6);
    UntilState("Listen", 1.2);
}
