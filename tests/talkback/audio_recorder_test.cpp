// The recorder where the driver cannot take it: a machine with no microphone at all, and one
// without the permission. In both the recorder stays idle and says why, and it picks the
// microphone up once one is there.
#include "talkback/audio_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/scene.h"
#include "simulation/game_manager.h"

using namespace platform;
using Home::AudioRecorder;

namespace {

class AudioRecorderTest : public ::testing::Test {
  protected:
    std::vector<std::string> lines;
    AudioRecorder* recorder = nullptr;

    void SetUp() override {
        Microphone::Reset();
        Manager::GameManager::ResetStatics();
        Log::SetSink([this](LogLevel, const std::string& t) { lines.push_back(t); });
        SceneManager::Register("Voice", [] {
            GameObject* o = GameObject::Create("voice");
            o->AddComponent<AudioSource>();
            o->AddComponent<AudioRecorder>();
        });
        SceneManager::LoadSceneNow("Voice");
        Engine::Frame(1.f / 60);
        recorder = AudioRecorder::Instance();
        ASSERT_NE(recorder, nullptr);
    }
    void TearDown() override {
        Engine::Shutdown();
        Microphone::Reset();
        Manager::GameManager::ResetStatics();
        Log::SetSink(nullptr);
    }
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }
};

}  // namespace

TEST_F(AudioRecorderTest, WithoutAMicrophoneItStaysIdleWarnsAtEachTryAndConnectsOnceOneIsThere) {
    Manager::GameManager::IsMicrophonePermission = true;
    Manager::GameManager::IsRecord = true;
    ASSERT_TRUE(Microphone::devices().empty());
    recorder->Enable();
    recorder->StartListen();
    recorder->Enable();
    EXPECT_EQ(recorder->state, AudioRecorder::State::None);
    EXPECT_FALSE(recorder->micConnected());
    EXPECT_EQ(Count("Microphone not connected!"), 2) << "every Enable tries again";
    EXPECT_EQ(Count("Microphone Fail"), 1);
    EXPECT_FALSE(Microphone::IsRecording(""));

    Microphone::UseFeed(true);  // a microphone appears
    recorder->Enable();
    EXPECT_TRUE(recorder->micConnected());
    EXPECT_EQ(recorder->state, AudioRecorder::State::None) << "set up, not yet listening";
    recorder->Enable();
    EXPECT_EQ(recorder->state, AudioRecorder::State::Listen) << "the switch is on";
    EXPECT_TRUE(Microphone::IsRecording(""));
}

TEST_F(AudioRecorderTest, WithoutThePermissionEnableLeavesItIdleAndOneLineSaysWhy) {
    Microphone::UseFeed(true);
    Manager::GameManager::IsMicrophonePermission = false;
    Manager::GameManager::IsRecord = true;
    for (int i = 0; i < 3; ++i) recorder->Enable();
    recorder->StartListen();
    EXPECT_EQ(recorder->state, AudioRecorder::State::None);
    EXPECT_FALSE(Microphone::IsRecording(""));
    int why = 0;
    for (const auto& l : lines) why += l.find("permission was not granted") != std::string::npos;
    EXPECT_EQ(why, 1);
}

// The browser asks for the microphone when the page first opens it; the player may answer
// after the living room has enabled the recorder. A late "granted" starts it listening; one
// that comes after the room was left starts nothing.
TEST_F(AudioRecorderTest, APermissionGrantedLateStartsTheRecorderOnlyWhileTheRoomStillWantsIt) {
    Microphone::UseFeed(true);
    Manager::GameManager::IsRecord = true;
    recorder->Enable();
    Engine::Frame(1.f / 60);
    EXPECT_EQ(recorder->state, AudioRecorder::State::None);

    Manager::GameManager::IsMicrophonePermission = true;  // the prompt's answer
    Engine::Frame(1.f / 60);
    EXPECT_TRUE(recorder->micConnected());
    EXPECT_EQ(recorder->state, AudioRecorder::State::Listen);
    EXPECT_TRUE(Microphone::IsRecording(""));

    // Left before the answer came: nothing starts.
    recorder->StopRecord();
    Manager::GameManager::IsMicrophonePermission = false;
    recorder->Enable();
    recorder->Disable();
    Manager::GameManager::IsMicrophonePermission = true;
    for (int i = 0; i < 3; ++i) Engine::Frame(1.f / 60);
    EXPECT_EQ(recorder->state, AudioRecorder::State::None);
    EXPECT_FALSE(Microphone::IsRecording(""));
}
