/*
 * Checks recording with fed sound in place of a real device. A test feeds a file or samples,
 * Microphone::Start returns a clip that serves as the capture buffer, and Pump moves the capture
 * on by a number of seconds; the position and the clip's data are then read back. With looping on,
 * the buffer wraps and old samples are overwritten. The microphone is static state, so the fixture
 * resets it on both sides of each test. Missing devices, refused feeds and bad arguments are
 * covered too.
 */
#include "platform/microphone.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/support/wav_file.h"

using namespace platform;

namespace {
constexpr int kRate = 16000;

class MicrophoneTest : public ::testing::Test {
  protected:
    void SetUp() override { Microphone::Reset(); }
    void TearDown() override {
        Microphone::Reset();
        // The sinks set by tests write to local vectors by reference, so none may stay installed
        // beyond its test.
        Log::SetSink(nullptr);
        for (auto& p : files_) std::remove(p.c_str());
    }
    std::string File(const std::string& suffix) {
        // The path is noted before the file exists, so TearDown also cleans up after a test that
        // stops halfway.
        files_.push_back(quibtest::TempPath(suffix));
        return files_.back();
    }
    std::vector<std::string> files_;
};
}  // namespace

TEST_F(MicrophoneTest, FedWavIsHeardThenSilenceAndThePositionWrapsInAOneSecondBuffer) {
    // At 16000 samples a second, 0.6 s of sound is 9600 samples, the index where silence begins
    // below.
    const std::vector<float> speech = quibtest::Sine(440, 0.6f, kRate, 0.8f);
    const std::string path = File(".wav");
    ASSERT_TRUE(quibtest::WriteWav16(path, speech, 1, kRate));
    ASSERT_TRUE(Microphone::FeedFile(path));
    ASSERT_EQ(Microphone::devices(), std::vector<std::string>{Microphone::kFedDevice});

    AudioClipPtr clip = Microphone::Start("", true, 1, kRate);
    ASSERT_EQ(clip->samples(), kRate);
    EXPECT_TRUE(Microphone::IsRecording(""));
    std::vector<int> positions;
    for (int i = 0; i < 5; ++i) {
        Microphone::Pump(0.25f);
        positions.push_back(Microphone::GetPosition(""));
    }
    // Each pump of 0.25 s is 4000 samples. The fourth reaches 16000, the length of the buffer,
    // which wraps to 0, and the fifth starts a second lap.
    EXPECT_EQ(positions, (std::vector<int>{4000, 8000, 12000, 0, 4000}));

    // The first 0.6 s are the file, the rest of the first second silence; then silence over it.
    std::vector<float> got(kRate);
    ASSERT_TRUE(clip->GetData(got.data(), kRate, 0));
    // The check starts at 4000 because the fifth pump has overwritten everything before it. The
    // file holds 16-bit samples, so the expected value is rounded the same way.
    for (int i = 4000; i < static_cast<int>(speech.size()); i += 97)
        EXPECT_NEAR(got[i], quibtest::Quantise16(speech[i]), 1e-6) << i;
    for (int i = 0; i < 4000; i += 97) EXPECT_EQ(got[i], 0.f) << "overwritten by the second lap";
    for (int i = 9600; i < kRate; i += 97) EXPECT_EQ(got[i], 0.f) << i;
    EXPECT_EQ(Microphone::FeedRemaining(), 0);

    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(Microphone::GetPosition(""), 0);
    // Pumping after End must not move the position.
    Microphone::Pump(0.25f);
    EXPECT_EQ(Microphone::GetPosition(""), 0);
}

TEST_F(MicrophoneTest, ReadsAcrossTheWrapPoint) {
    // The ramp has 18000 samples, more than the buffer holds, so the sound goes on past the wrap.
    // Its pattern repeats only every 1000 samples, so a small shift would show.
    std::vector<float> ramp(kRate + 2000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 1000) / 2000.f;
    const std::string path = File(".raw");
    ASSERT_TRUE(quibtest::WriteRaw16(path, ramp));
    ASSERT_TRUE(Microphone::FeedFile(path));
    AudioClipPtr clip = Microphone::Start("", true, 1, kRate);
    for (int i = 0; i < 9; ++i) Microphone::Pump(1.f / 8);  // 1.125 s: 2000 samples past the wrap
    ASSERT_EQ(Microphone::GetPosition(""), 2000);
    // A window that starts before the wrap point (a negative offset) reads on through it.
    float window[300];
    // The offset is 2000 - 2100 = -100, so the window takes the last 100 samples of the first lap
    // and the first 200 of the second, which are ramp samples 15900 to 16199.
    ASSERT_TRUE(clip->GetData(window, 300, Microphone::GetPosition("") - 2100));
    for (int i = 0; i < 300; ++i)
        EXPECT_NEAR(window[i], quibtest::Quantise16(ramp[kRate - 100 + i]), 1e-6) << i;
}

TEST_F(MicrophoneTest, FrameSizedPumpsAddUpExactly) {
    Microphone::FeedSamples(std::vector<float>(100, 0.5f), 0);
    // The buffer is 60 s long, so one second of pumping stays far from the wrap.
    Microphone::Start("", true, 60, 44100);
    // Each pump is 44100 / 60 = 735 samples. Rounding 1/60 s must not lose a sample per pump, as
    // the sum may be off by one at most.
    for (int i = 0; i < 60; ++i) Microphone::Pump(1.f / 60);
    EXPECT_NEAR(Microphone::GetPosition(""), 44100, 1);
}

TEST_F(MicrophoneTest, AFeedAtAnotherRateIsResampledToTheCaptureRate) {
    const std::string path = File(".wav");
    ASSERT_TRUE(quibtest::WriteWav16(path, quibtest::Sine(200, 0.5f, 8000), 1, 8000));
    ASSERT_TRUE(Microphone::FeedFile(path));
    Microphone::Start("", true, 2, kRate);
    // The feed is measured after Start, because the capture rate it is converted to is given
    // there. The 4000 samples at 8 kHz become about 8000.
    EXPECT_NEAR(Microphone::FeedRemaining(), 8000, 2);  // 0.5 s at 16 kHz
}

TEST_F(MicrophoneTest, WithoutLoopTheCaptureEndsWhenTheBufferIsFull) {
    // The feed is switched on without any samples, so there is a device to record from but only
    // silence to hear.
    Microphone::UseFeed(true);
    Microphone::Start("", false, 1, kRate);
    Microphone::Pump(0.75f);
    EXPECT_TRUE(Microphone::IsRecording(""));
    // The total is now 1.5 s for a buffer of 1 s, so the capture stops by itself without a call to
    // End.
    Microphone::Pump(0.75f);
    EXPECT_FALSE(Microphone::IsRecording(""));
}

TEST_F(MicrophoneTest, NoMicrophoneLogsOnceAndRecordsSilence) {
    std::vector<std::string> lines;
    // The sink is set before the microphone is touched, so the first complaint is caught as well.
    Log::SetSink([&](LogLevel, const std::string& t) { lines.push_back(t); });
    Microphone::SetBackend(nullptr);
    EXPECT_TRUE(Microphone::devices().empty());
    AudioClipPtr clip = Microphone::Start("", true, 60, 44100);
    ASSERT_TRUE(clip);
    Microphone::Pump(0.5f);
    // The position moves on without a device, 0.5 s x 44100 = 22050, so code that waits for it to
    // advance does not hang.
    EXPECT_EQ(Microphone::GetPosition(""), 22050);
    float x[64];
    clip->GetData(x, 64, 100);
    for (float v : x) EXPECT_EQ(v, 0.f);
    // Listing the devices, starting and pumping together may log one line only.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no capture device"), std::string::npos);
}

// A missing file, a folder, a device (which may never end, as /dev/zero) and a file larger
// than any feed are refused before they are read.
TEST_F(MicrophoneTest, AnUnreadableFeedIsLoggedAndLeavesTheMicrophoneAsItWas) {
    const std::string folder = File(".d");
    std::filesystem::create_directory(folder);
    const std::string huge = File(".raw");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, 65u << 20);  // sparse: nothing is written
    for (const std::string& path : {std::string("/nonexistent/hello.raw"), folder,
                                    std::string("/dev/null"), huge}) {
        SCOPED_TRACE(path);
        // Each path gets its own list, so each refusal has to log exactly one line that names its
        // path.
        std::vector<std::string> lines;
        Log::SetSink([&](LogLevel, const std::string& t) { lines.push_back(t); });
        EXPECT_FALSE(Microphone::FeedFile(path));
        // A refused file must not make the fed device appear.
        EXPECT_TRUE(Microphone::devices().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
    }
    std::filesystem::remove(folder);
}

TEST_F(MicrophoneTest, BadStartArgumentsFallBackToSaneValues) {
    Microphone::UseFeed(true);
    AudioClipPtr clip = Microphone::Start("", true, -5, 0);
    EXPECT_EQ(clip->frequency(), 44100);
    // A length of -5 and a rate of 0 become 60 s at 44100, which is 2646000 samples.
    EXPECT_EQ(clip->samples(), 60 * 44100);
}
