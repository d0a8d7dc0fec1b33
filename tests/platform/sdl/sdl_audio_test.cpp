/*
 * Runs the mixer and the microphone through SDL's dummy and disk audio drivers, so no sound
 * hardware is needed. The drivers are chosen by environment variables, which have to be set before
 * `SdlAudio::Open`. Playback runs on SDL's own thread, so the tests poll for progress with a
 * bounded number of short sleeps and then compare samples with values worked out beforehand.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/microphone.h"
#include "tests/support/wav_file.h"

using namespace platform;

namespace {
// Sets environment variables for one test and puts the old values back.
class Env {
  public:
    void Set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before `setenv`, which may invalidate the pointer
        // from `getenv`. `had` tells a variable that was unset from one that was set but empty.
        saved_.push_back({name, old ? old : "", old != nullptr});
        setenv(name, value.c_str(), 1);
    }
    ~Env() {
        // Goes backwards so that a name set twice ends at its first value: with "a" changed to "b"
        // and then "c", the saved values are "a" and "b", and they are restored as "b", then "a".
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

  private:
    struct Saved {
        std::string name, value;
        bool had;
    };
    std::vector<Saved> saved_;
};

class SdlAudioTest : public ::testing::Test {
  protected:
    // Owned by the fixture: SDL's audio thread may render it until TearDown closes the device.
    Mixer mixer{48000};
    void TearDown() override {
        Microphone::Reset();
        SdlAudio::Close();
        Log::SetSink(nullptr);
    }
};
}  // namespace

TEST_F(SdlAudioTest, AFailingDriverFallsBackToDummyWithOneLogLine) {
    Env env;
    env.Set("SDL_AUDIODRIVER", "no_such_sound_card");
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, const std::string& t) { lines.push_back(t); });
    ASSERT_TRUE(SdlAudio::Open(mixer));
    EXPECT_TRUE(SdlAudio::IsOpen());
    EXPECT_TRUE(SdlAudio::FellBack());
    EXPECT_EQ(SdlAudio::DriverName(), "dummy");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("dummy"), std::string::npos);
    // The dummy driver still pulls the mix, in real time.
    for (int i = 0; i < 100 && mixer.RenderedFrames() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop gives up after about a second (100 waits of 10 ms), so a driver that never pulls
    // fails here instead of hanging the test.
    EXPECT_GT(mixer.RenderedFrames(), 0);
    SdlAudio::Close();
    EXPECT_FALSE(SdlAudio::IsOpen());
}

TEST_F(SdlAudioTest, TheDiskDriverWritesWhatThMixerPlays) {
    const std::string out = quibtest::TempPath(".raw");
    Env env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", out);
    const int ch = mixer.CreateChannel();
    // A constant 0.5 at volume 0.5 makes each checked sample 0.25, wherever a buffer begins. The
    // clip lasts 4800 / 48000 = 0.1 s, so it loops to keep the tone going however long the wait
    // takes.
    mixer.SetClip(ch,
                  std::make_shared<AudioClip>("tone", std::vector<float>(4800, 0.5f), 1, 48000));
    mixer.SetLoop(ch, true);
    mixer.SetVolume(ch, 0.5f);
    mixer.Play(ch);
    // Opened after the channel is playing, so that the file starts with the tone: sample 0 is
    // among those checked.
    ASSERT_TRUE(SdlAudio::Open(mixer));
    EXPECT_EQ(SdlAudio::DriverName(), "disk");
    EXPECT_FALSE(SdlAudio::FellBack());
    // The driver writes from its own thread: wait (generously, for a loaded machine) until
    // the file holds what is read below.
    auto fileBytes = [&] {
        // Opening at the end makes `tellg` the file's size; a file that does not exist yet counts
        // as 0 bytes. The loop below waits for 2048 * 4 = 8192 of them, for at most about 10
        // seconds.
        std::ifstream f(out, std::ios::binary | std::ios::ate);
        return f ? static_cast<long>(f.tellg()) : 0L;
    };
    for (int i = 0; i < 1000 && (mixer.RenderedFrames() < 4096 || fileBytes() < 2048L * 4); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    SdlAudio::Close();
    std::ifstream in(out, std::ios::binary);
    std::vector<float> played(2048);
    in.read(reinterpret_cast<char*>(played.data()),
            static_cast<long>(played.size() * sizeof(float)));
    ASSERT_EQ(in.gcount(), static_cast<long>(played.size() * sizeof(float)))
        << "the disk file holds the mix";
    for (size_t i = 0; i < played.size(); i += 31) EXPECT_FLOAT_EQ(played[i], 0.25f) << i;
    std::remove(out.c_str());
}

TEST_F(SdlAudioTest, TheDiskDriverFeedsTheMicrophoneFromARawFile) {
    const int rate = 16000;
    std::vector<float> speech = quibtest::Sine(330, 0.5f, rate, 0.6f);
    const std::string in = quibtest::TempPath(".raw");
    ASSERT_TRUE(quibtest::WriteRaw16(in, speech));
    Env env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", quibtest::TempPath(".out.raw"));
    env.Set("SDL_DISKAUDIOFILEIN", in);
    env.Set("SDL_DISKAUDIODELAY", "0");
    // The four variables are in place by now; the delay of 0 lets the disk driver go on without
    // pausing between buffers.
    ASSERT_TRUE(SdlAudio::Open(mixer));
    ASSERT_FALSE(Microphone::devices().empty());
    AudioClipPtr clip = Microphone::Start("", true, 2, rate);
    // `Pump` has to be called repeatedly for the recording to advance. The test waits for 8000
    // samples, half a second of sound, and stops after 4000 rounds, or about 8 seconds of
    // sleeping.
    for (int i = 0; i < 4000 && Microphone::GetPosition("") < rate / 2; ++i) {
        Microphone::Pump(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(Microphone::GetPosition(""), rate / 2);
    std::vector<float> got(rate / 2);
    clip->GetData(got.data(), static_cast<int>(got.size()), 0);
    // The file holds 16-bit samples, so the recording is compared with the rounded sine and not
    // the original floats; the tolerance covers float error alone. `speech` must hold at least the
    // 8000 samples indexed here.
    for (size_t i = 0; i < got.size(); i += 53)
        EXPECT_NEAR(got[i], quibtest::Quantise16(speech[i]), 1e-6) << i;
    Microphone::End("");
    std::remove(in.c_str());
    // The output path was handed straight to `Set`, so it is read back from the environment, which
    // must happen before `env` restores the old value at the end of the test.
    std::remove(std::getenv("SDL_DISKAUDIOFILE"));
}
