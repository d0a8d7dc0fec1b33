/*
 * Checks the clips the library supplies and how long it holds on to them. A test either asks the
 * library directly or registers a scene whose builder calls Build, loads it and runs one engine
 * frame, after which AudioManager::Instance() can be used. The library, the log sink and the
 * engine are shared by the whole process, so the fixture resets them around each test. Effects are
 * held from the first request, whereas a track lives only while a caller, a player or a manager's
 * list holds it, and the tests watch this through pointer comparisons and weak pointers.
 */
#include "foundation/audio_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

using namespace Do;

namespace {
// Collects the text of each error logged during a test, so that a test can end by requiring that
// there were none.
class AudioLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clips left by an earlier test would make the checks on what is loaded depend on the
        // order of the tests.
        AudioLibrary::Clear();
        // The sink captures this fixture by pointer, so it must not outlive it; TearDown takes it
        // off before anything else.
        platform::Log::SetSink([this](platform::LogLevel level, const std::string& text) {
            if (level == platform::LogLevel::Error) errors.push_back(text);
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        platform::Engine::Shutdown();
        AudioLibrary::Clear();
    }
    std::vector<std::string> errors;
};
}  // namespace

TEST_F(AudioLibraryTest, EveryTrackAndEffectHasItsSynthesisedClip) {
    // Clips are expected at the mixer's own sample rate, whatever that is, so no number is fixed
    // here.
    const int rate = platform::Mixer::Main().sampleRate();
    for (int i = 0; i < kMusicTypeCount; ++i) {
        const auto type = static_cast<MusicType>(i);
        platform::AudioClipPtr clip = AudioLibrary::Music(type);
        EXPECT_FALSE(clip->empty()) << MusicTypeName(type);
        EXPECT_EQ(clip->frequency(), rate) << MusicTypeName(type);
        EXPECT_GT(clip->length(), 2.f) << MusicTypeName(type) << " is a loop";
    }
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        platform::AudioClipPtr clip = AudioLibrary::Sound(type);
        EXPECT_FALSE(clip->empty()) << SoundTypeName(type);
        EXPECT_EQ(clip->frequency(), rate) << SoundTypeName(type);
        EXPECT_LT(clip->length(), 6.f) << SoundTypeName(type) << " is a short effect";
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Compares pointers, not samples: both calls must hand out the same clip object.
    EXPECT_EQ(AudioLibrary::Sound(SoundType::Eat), AudioLibrary::Sound(SoundType::Eat))
        << "loaded once";
}

TEST_F(AudioLibraryTest, NamesAndIntervalsFollowTheTypes) {
    EXPECT_EQ(AudioLibrary::SoundPath(SoundType::Slap4Times), "audio/sfx/Slap4Times.ogg");
    EXPECT_EQ(AudioLibrary::MusicPath(MusicType::GymShow3), "audio/music/GymShow3.ogg");
    EXPECT_STREQ(SoundTypeName(SoundType::CollectCoin), "CollectCoin");
    // One past the last effect: the list built below has 31 entries, numbered 0 to 30. An unknown
    // type gives an empty name, not a null pointer.
    EXPECT_STREQ(SoundTypeName(static_cast<SoundType>(31)), "");
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const float interval = SoundRepeatInterval(static_cast<SoundType>(i));
        EXPECT_GE(interval, 0.05f) << i;
        EXPECT_LE(interval, 0.3f) << i;
    }
    for (SoundType quick : {SoundType::Slap, SoundType::GymTap, SoundType::Bonk, SoundType::Coin})
        EXPECT_LE(SoundRepeatInterval(quick), 0.1f) << SoundTypeName(quick);
}

TEST_F(AudioLibraryTest, BuildMakesAConfiguredManagerThatPlaysTheRealClips) {
    // Registering only stores the builder; loading the scene runs it, and the frame after that
    // lets the manager start and become the instance.
    platform::SceneManager::Register("AudioLibraryTest", [] { AudioLibrary::Build(); });
    platform::SceneManager::LoadSceneNow("AudioLibraryTest");
    platform::Engine::Frame(1 / 60.f);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->musicClipSource.size(), 8u);
    ASSERT_EQ(m->soundClipSource.size(), 31u);
    // The list is in the order of the enum, so a type's number is also its index. The next test
    // relies on the same order for the music.
    EXPECT_EQ(m->soundClipSource[12].soundType, SoundType::Slap);
    EXPECT_FLOAT_EQ(m->soundClipSource[12].duration, SoundRepeatInterval(SoundType::Slap));
    ASSERT_EQ(m->listSoundSourcePools.size(), 2u);
    EXPECT_FALSE(m->musicSource->gameObject()->activeSelf()) << "idle channels rest inactive";

    m->Play(SoundType::Coin);
    EXPECT_TRUE(m->listSoundSourcePools[0]->IsPlaying());
    m->Play(MusicType::Whack);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    // Half a second of frames lets the music's fade-in finish before the mix is measured.
    for (int i = 0; i < 30; ++i) platform::Engine::Frame(1 / 60.f);
    // Two floats per frame, left and right, which is why 4096 frames need 8192.
    std::vector<float> out(4096 * 2);
    platform::Mixer::Main().Render(out.data(), 4096);
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.01f) << "something is heard";
    EXPECT_LE(peak, 1.f);
}

TEST_F(AudioLibraryTest, EffectsAreReadyAtBuildAndEachTrackIsDecodedOnItsFirstPlay) {
    platform::SceneManager::Register("AudioLibraryTest", [] { AudioLibrary::Build(); });
    platform::SceneManager::LoadSceneNow("AudioLibraryTest");
    platform::Engine::Frame(1 / 60.f);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    for (const AudioSound& s : m->soundClipSource)
        EXPECT_FALSE(s.audioClip->empty()) << SoundTypeName(s.soundType);
    for (const AudioMusic& t : m->musicClipSource) {
        EXPECT_EQ(t.audioClip, nullptr) << MusicTypeName(t.musicType) << " waits for its play";
        // Loaded only looks; asking through Music() would decode the track and spoil the check.
        EXPECT_FALSE(AudioLibrary::Loaded(AudioLibrary::MusicPath(t.musicType)));
    }
    m->Play(MusicType::Hungry);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    EXPECT_TRUE(AudioLibrary::Loaded(AudioLibrary::MusicPath(MusicType::Hungry)));
    EXPECT_FALSE(AudioLibrary::Loaded(AudioLibrary::MusicPath(MusicType::Whack)));
    // The player already holds the clip, so Music() returns that same object instead of decoding
    // another.
    EXPECT_EQ(m->musicSource->audioSource->clip(), AudioLibrary::Music(MusicType::Hungry));
    EXPECT_GT(m->musicSource->audioSource->clip()->length(), 20.f);
    EXPECT_EQ(m->musicClipSource[static_cast<int>(MusicType::Hungry)].audioClip,
              AudioLibrary::Music(MusicType::Hungry))
        << "the list holds it from then on";
    // A manager built later finds the decoded track already in its list.
    m->StopMusic();
    AudioManager later;
    AudioLibrary::Configure(later);
    // Stopping the music did not release the track, since the first manager's list still holds it
    // and no other track has been played.
    EXPECT_EQ(later.musicClipSource[static_cast<int>(MusicType::Hungry)].audioClip,
              AudioLibrary::Music(MusicType::Hungry));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The effects stay for the run; a track stays only while something plays or lists it, so the
// track of an earlier scene is freed once the next scene's music has taken over.
TEST_F(AudioLibraryTest, ATrackIsFreedOnceNothingHoldsItAndTheEffectsStay) {
    platform::AudioClipPtr hungry = AudioLibrary::Music(MusicType::Hungry);
    ASSERT_FALSE(hungry->empty());
    EXPECT_TRUE(hungry->packed()) << "kept as 16-bit samples";
    EXPECT_EQ(AudioLibrary::Music(MusicType::Hungry), hungry) << "not decoded again while held";
    // A weak pointer does not keep the clip alive, so once the only strong one is reset it shows
    // whether the library held another.
    std::weak_ptr<platform::AudioClip> watch = hungry;
    hungry.reset();
    EXPECT_TRUE(watch.expired()) << "the library itself does not keep a track";
    EXPECT_FALSE(AudioLibrary::Loaded(AudioLibrary::MusicPath(MusicType::Hungry)));

    // The pointer returned by Sound() is gone at the end of this statement, so the clip survives
    // only if the library holds it.
    std::weak_ptr<platform::AudioClip> eat = AudioLibrary::Sound(SoundType::Eat);
    ASSERT_FALSE(eat.expired()) << "an effect stays";
    EXPECT_TRUE(eat.lock()->packed());

    platform::SceneManager::Register("AudioLibraryTest", [] { AudioLibrary::Build(); });
    platform::SceneManager::LoadSceneNow("AudioLibraryTest");
    platform::Engine::Frame(1 / 60.f);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    m->Play(MusicType::Hungry);
    for (int i = 0; i < 10; ++i) platform::Engine::Frame(1 / 60.f);
    // Watched weakly again, so the test itself does not delay the release it waits for.
    watch = m->musicSource->audioSource->clip();
    ASSERT_FALSE(watch.expired());
    // As a scene change does: the old track fades out while the new one is decoded.
    m->StopMusic();
    m->Play(MusicType::Whack);
    // One second, longer than the old track's fade-out. By then the player has moved to the new
    // clip and the list entry must have let go of the old one as well.
    for (int i = 0; i < 60; ++i) platform::Engine::Frame(1 / 60.f);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    EXPECT_TRUE(watch.expired()) << "the earlier track is freed";
    EXPECT_TRUE(AudioLibrary::Loaded(AudioLibrary::MusicPath(MusicType::Whack)));
    EXPECT_TRUE(errors.empty()) << errors.front();
}
