/*
 * Drives the audio manager through a small scene of synthetic tones and checks its channels,
 * fades, intervals, switches and saved preferences. Two clocks run apart: engine frames advance
 * timers and fades, while rendering the mixer advances the position within a clip, so a test moves
 * whichever it needs. A test first sets any preferences or the timer flag, then calls Load, which
 * builds the scene and runs the frame in which the manager registers. Clips, the flag, the stored
 * switches and the time scale are shared between tests and are reset by the fixture.
 */
#include "foundation/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/my_pref.h"
#include "foundation/my_tween.h"
#include "foundation/sound_ref.h"
#include "platform/audio/mixer.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/vibration.h"

using namespace Do;
using platform::AudioClip;
using platform::AudioClipPtr;

namespace {
// Makes a mono clip whose samples all have the same value, so the peak of any stretch of it
// depends only on volume and muting. The length is seconds times the mixer's rate: 0.2 s at 48000
// Hz gives 9600 samples.
AudioClipPtr Tone(float seconds, float value = 0.3f) {
    const int rate = platform::Mixer::Main().sampleRate();
    return std::make_shared<AudioClip>(
        "tone", std::vector<float>(static_cast<size_t>(seconds * rate), value), 1, rate);
}

// Kept outside the fixture because the scene builder is a plain function without arguments, and
// because tests compare a player's clip with these very objects.
AudioClipPtr g_practice, g_whack, g_shower;
bool g_withTimers = false;  // the scene also holds the game's timer pool

// A manager with two effect channels, two tracks and a few effects: Eat 0.2 s long with a
// 0.25 s interval, five 1 s effects with short intervals, and the 0.5 s shower.
void BuildAudioScene() {
    // A one-shot has to free its channel with or without this pool, and the tests below cover both
    // cases.
    if (g_withTimers) MyTween::Create();
    auto* go = platform::GameObject::Create("AudioManager");
    auto* m = go->AddComponent<AudioManager>();
    m->musicSource = AudioSourcePool::Create("musicSource", go);
    m->soundSourceCache = AudioSourcePool::Create("soundSourceCache", go);
    // Channels added later copy their settings from this one. Its 0.8 is set on neither of the two
    // channels made below, so the value tells whether a channel came from the template.
    m->audioSourcePoolTemplate = AudioSourcePool::Create("audioSourcePoolTemplate", go);
    m->audioSourcePoolTemplate->maxVolume = 0.8f;
    m->audioSourcePoolTemplate->gameObject()->SetActive(false);
    for (int i = 0; i < 2; ++i)
        m->listSoundSourcePools.push_back(AudioSourcePool::Create("SoundSource", go));
    m->musicClipSource = {{MusicType::Practice, g_practice}, {MusicType::Whack, g_whack}};
    // Each entry is a type, its clip and the least time between two plays. Fail is left out, which
    // the test of an effect without a clip depends on.
    m->soundClipSource = {{SoundType::Eat, Tone(0.2f), 0.25f}, {SoundType::Slap, Tone(1), 0.08f},
                          {SoundType::Bonk, Tone(1), 0.05f},   {SoundType::Coin, Tone(1), 0.05f},
                          {SoundType::Soap, Tone(1), 0.15f},   {SoundType::Win, Tone(1), 0.3f},
                          {SoundType::Shower, g_shower, 0.3f}};
}

// Gives each test new clips, cleared switches and helpers to move time, count busy channels and
// measure loudness.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clips must exist before Load, since the scene builder puts them into the manager's
        // lists.
        g_practice = Tone(3);
        g_whack = Tone(3);
        g_shower = Tone(0.5f);
        // Switches are saved under a key derived by MyPref::StoreKey, so the raw names would not
        // find them. Left in place, a switch turned off by one test would mute the next.
        for (const char* key :
             {AudioManager::KEY_SOUND, AudioManager::KEY_MUSIC, AudioManager::KEY_VIBRATION})
            platform::Store::Profile().DeleteKey(MyPref::StoreKey(key));
        platform::SceneManager::Register("AudioManagerTest", BuildAudioScene);
    }
    void TearDown() override {
        // One test pauses the game by setting this to 0, which would otherwise stop the timers of
        // the tests that follow.
        platform::Time::timeScale = 1;
        g_withTimers = false;
        platform::Engine::Shutdown();
        platform::Vibrator::Reset();
    }
    // Loads the scene and runs its first frame, where the manager registers.
    AudioManager* Load() {
        // The builder runs inside this call, so g_withTimers and any saved switch have to be set
        // before it.
        platform::SceneManager::LoadSceneNow("AudioManagerTest");
        EXPECT_EQ(AudioManager::Instance(), nullptr) << "it registers when it starts";
        Frames(1);
        return AudioManager::Instance();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) platform::Engine::Frame(1 / 60.f);
    }
    // Rounds to the nearest whole frame, so a float product just under a whole number does not
    // lose one: 0.3 s is 18 frames, 1.1 s is 66.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
    // Counts the effect channels only; the music channel and the cache channel are not in this
    // list.
    static int Busy(const AudioManager* m) {
        return static_cast<int>(std::count_if(m->listSoundSourcePools.begin(),
                                              m->listSoundSourcePools.end(),
                                              [](AudioSourcePool* p) { return p->IsPlaying(); }));
    }
    // The loudest sample of the next `frames` frames of the main mix.
    static float Peak(int frames = 2048) {
        // Rendering also moves the playing clips forward by that many samples, but no engine time
        // passes, so timers and fades stay where they are.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        platform::Mixer::Main().Render(out.data(), frames);
        float peak = 0;
        for (float x : out) peak = std::max(peak, std::fabs(x));
        return peak;
    }
};
}  // namespace

TEST_F(AudioManagerTest, AnEffectWaitsItsIntervalInRealTimeEvenWhenTheGameIsPaused) {
    AudioManager* m = Load();
    ASSERT_NE(m, nullptr);
    m->Play(SoundType::Eat);
    // Dropped, because the first play in this same frame has only just started the interval.
    m->Play(SoundType::Eat);
    EXPECT_EQ(Busy(m), 1);
    EXPECT_FLOAT_EQ(m->TimeLeft(SoundType::Eat), 0.25f);
    // Stops game time only. Ten frames and then six more make about 0.27 s of real time, which is
    // past the 0.25 s interval.
    platform::Time::timeScale = 0;
    Frames(10);  // 0.17 s
    m->Play(SoundType::Eat);
    EXPECT_EQ(Busy(m), 1) << "still inside the interval";
    Frames(6);  // past 0.25 s of real time
    EXPECT_EQ(m->TimeLeft(SoundType::Eat), 0.f);
    m->Play(SoundType::Eat);
    // In game time the 0.2 s clip has not moved on, so its channel is still taken and the second
    // play needs the other one.
    EXPECT_EQ(Busy(m), 2) << "plays again; the first channel's game-time timer is paused";
}

TEST_F(AudioManagerTest, AOneShotKeepsItsChannelBusyForTheClipsLength) {
    AudioManager* m = Load();
    m->Play(SoundType::Eat);
    AudioSourcePool* pool = m->listSoundSourcePools[0];
    EXPECT_TRUE(pool->IsPlaying());
    EXPECT_TRUE(pool->gameObject()->activeSelf());
    EXPECT_GT(Peak(256), 0.2f);
    // Past the 0.2 s clip, which frees the channel, and also past the 0.25 s interval, without
    // which the next Eat would be dropped.
    Seconds(0.3f);
    EXPECT_FALSE(pool->IsPlaying());
    EXPECT_FALSE(pool->gameObject()->activeSelf()) << "an idle channel rests inactive";
    m->Play(SoundType::Eat);
    EXPECT_EQ(Busy(m), 1);
    EXPECT_TRUE(m->listSoundSourcePools[0]->IsPlaying()) << "the idle channel is reused";
}

TEST_F(AudioManagerTest, WithTheGameTimersAOneShotEndsAfterItsLengthAndAStopDuringItIsClean) {
    // Has to be set before Load, which builds the scene.
    g_withTimers = true;
    AudioManager* m = Load();
    ASSERT_NE(MyTween::Instance(), nullptr);
    m->Play(SoundType::Eat);
    AudioSourcePool* pool = m->listSoundSourcePools[0];
    Seconds(0.1f);
    EXPECT_TRUE(pool->IsPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(pool->IsPlaying());
    EXPECT_FALSE(pool->gameObject()->activeSelf());
    // Stopped at once, the timer must not end a later play of the same channel.
    m->Play(SoundType::Slap);
    // Slap is stopped 0.6 s into its 1 s. After another 0.6 s its timer would have fired, at 1 s,
    // while the Bonk on the same channel is only 0.6 s old; at 1.1 s the Bonk must have ended by
    // itself.
    Seconds(0.6f);
    pool->Stop(true);
    m->Play(SoundType::Bonk);
    ASSERT_TRUE(pool->IsPlaying());
    Seconds(0.6f);  // past the end the Slap's timer had
    EXPECT_TRUE(pool->IsPlaying()) << "the Bonk lasts 1 s";
    Seconds(0.5f);
    EXPECT_FALSE(pool->IsPlaying());
}

TEST_F(AudioManagerTest, AnEffectPlayingThroughASceneChangeStillFreesItsChannel) {
    // The manager lives for the run; the game's timers die with the scene that held them.
    g_withTimers = true;
    AudioManager* m = Load();
    // Must come before the next scene is loaded, or the manager would go with the first one.
    platform::GameObject::DontDestroyOnLoad(m->gameObject());
    platform::SceneManager::Register("AudioManagerNext", [] { MyTween::Create(); });
    m->Play(SoundType::Slap);  // 1 s long
    AudioSourcePool* pool = m->listSoundSourcePools[0];
    Seconds(0.3f);
    platform::SceneManager::LoadSceneNow("AudioManagerNext");
    Frames(1);
    ASSERT_EQ(AudioManager::Instance(), m);
    EXPECT_TRUE(pool->IsPlaying()) << "still sounding";
    // With the 0.3 s and the single frame before it, this makes about 1.1 s, just past the end of
    // the 1 s clip. The timer pool that existed when it started is gone by then.
    Seconds(0.8f);
    EXPECT_FALSE(pool->IsPlaying()) << "the clip has ended, so its channel is free";
    EXPECT_FALSE(pool->gameObject()->activeSelf());
    m->Play(SoundType::Bonk);
    EXPECT_EQ(m->listSoundSourcePools.size(), 2u) << "the freed channel is reused";
}

TEST_F(AudioManagerTest, FiveEffectsInOneFrameWithTwoChannelsCreateThreeMore) {
    AudioManager* m = Load();
    // Five different effects, as a repeat of the same one in this frame would be held back by its
    // interval. Each lasts 1 s, so no channel is freed in between.
    for (SoundType t :
         {SoundType::Slap, SoundType::Bonk, SoundType::Coin, SoundType::Soap, SoundType::Win})
        m->Play(t);
    ASSERT_EQ(m->listSoundSourcePools.size(), 5u);
    EXPECT_EQ(Busy(m), 5);
    // Starts at 2 because the scene made the first two channels itself.
    for (size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(m->listSoundSourcePools[i]->gameObject()->parent(), m->gameObject());
        EXPECT_FLOAT_EQ(m->listSoundSourcePools[i]->maxVolume, 0.8f) << "taken from the template";
    }
    Seconds(1.1f);
    EXPECT_EQ(Busy(m), 0);
    m->Play(SoundType::Slap);
    EXPECT_EQ(m->listSoundSourcePools.size(), 5u) << "the list never shrinks and is reused";
}

TEST_F(AudioManagerTest, ReservedChannelsAreMadeIdleUpFrontAndThenUsedFirst) {
    AudioManager* m = Load();
    // The number is the total wanted, not an addition: four are made to join the two from the
    // scene.
    m->ReserveChannels(6);
    ASSERT_EQ(m->listSoundSourcePools.size(), 6u);
    EXPECT_EQ(Busy(m), 0);
    EXPECT_FLOAT_EQ(m->listSoundSourcePools[5]->maxVolume, 0.8f) << "taken from the template";
    for (SoundType t :
         {SoundType::Slap, SoundType::Bonk, SoundType::Coin, SoundType::Soap, SoundType::Win})
        m->Play(t);
    EXPECT_EQ(m->listSoundSourcePools.size(), 6u) << "five effects fit the reserve";
    EXPECT_EQ(Busy(m), 5);
    m->ReserveChannels(3);
    EXPECT_EQ(m->listSoundSourcePools.size(), 6u) << "a smaller reserve takes nothing away";
}

TEST_F(AudioManagerTest, WithSoundOffEffectsAreSilentButTakeTheirChannels) {
    AudioManager* m = Load();
    m->SetSound(false);
    // The default given here is the opposite of the expected value, so a missing entry would fail
    // the check.
    EXPECT_FALSE(MyPref::GetBool(AudioManager::KEY_SOUND, true));
    for (SoundType t : {SoundType::Slap, SoundType::Bonk, SoundType::Coin}) m->Play(t);
    // The third effect finds both channels taken, so a channel is created while sound is off. It
    // must start muted and still be unmuted with the others later.
    ASSERT_EQ(m->listSoundSourcePools.size(), 3u);
    EXPECT_EQ(Busy(m), 3);
    EXPECT_EQ(Peak(), 0.f);
    m->SetSound(true);
    for (AudioSourcePool* p : m->listSoundSourcePools)
        EXPECT_FALSE(p->audioSource->mute()) << "also the channel created while sound was off";
    // One tone peaks at 0.3 and two reach at most 0.6, so passing 0.5 takes more than one channel
    // being heard.
    EXPECT_GT(Peak(), 0.5f);
    Seconds(1.1f);
    EXPECT_EQ(Busy(m), 0);
}

TEST_F(AudioManagerTest, AnEffectWithoutAClipDoesNothing) {
    AudioManager* m = Load();
    // The scene lists no clip for this type. The call takes no channel and starts no interval.
    m->Play(SoundType::Fail);
    EXPECT_EQ(Busy(m), 0);
    EXPECT_EQ(m->TimeLeft(SoundType::Fail), 0.f);
}

TEST_F(AudioManagerTest, MusicFadesInAndABusyChannelIgnoresAnotherTrack) {
    AudioManager* m = Load();
    platform::AudioSource* player = m->musicSource->audioSource;
    m->Play(MusicType::Practice);
    EXPECT_TRUE(player->loop());
    // The fade-in lasts half a second from silence, so the volume is about 0.5 after 0.25 s and
    // full after 0.55 s.
    EXPECT_EQ(player->volume(), 0.f);
    Seconds(0.25f);
    EXPECT_NEAR(player->volume(), 0.5f, 0.05f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(player->volume(), 1.f);
    m->Play(MusicType::Whack);
    // The second request is dropped, not queued. A change of track needs StopMusic first, as a
    // later test shows.
    EXPECT_EQ(player->clip(), g_practice);
}

TEST_F(AudioManagerTest, ATrackWithoutItsClipYetIsLoadedOnItsFirstPlay) {
    AudioManager* m = Load();
    int asked = 0;
    // Counts its calls and has a clip for one track only, so both a successful and an empty load
    // can be followed.
    m->musicLoader = [&](MusicType t) {
        ++asked;
        return t == MusicType::GymShow1 ? g_whack : nullptr;
    };
    // Configured without clips, as the library lists tracks it has not decoded yet.
    m->musicClipSource.push_back({MusicType::GymShow1, nullptr});
    m->musicClipSource.push_back({MusicType::GymShow2, nullptr});
    m->Start();  // registers again with the longer list
    m->Play(MusicType::GymShow1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m->musicSource->audioSource->clip(), g_whack);
    m->StopMusic();
    Seconds(0.6f);
    // The list entry kept the clip from the first play, even though the music was stopped and its
    // fade has ended.
    m->Play(MusicType::GymShow1);
    EXPECT_EQ(asked, 1) << "loaded once";
    m->StopMusic();
    Seconds(0.6f);
    m->Play(MusicType::GymShow2);  // the loader has nothing: like an unconfigured track
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(m->musicSource->IsPlaying());
    m->Play(MusicType::Hit);  // not configured at all: the loader is not asked
    // The loader is asked only for tracks that have an entry in the list, so the count stays at 2.
    EXPECT_EQ(asked, 2);
}

TEST_F(AudioManagerTest, StopMusicThenPlayCutsTheOldTrackAndFadesTheNewOneIn) {
    AudioManager* m = Load();
    platform::AudioSource* player = m->musicSource->audioSource;
    m->Play(MusicType::Practice);
    Seconds(1);
    m->StopMusic();
    // The channel counts as free as soon as it is stopped, although its player is still fading.
    // This is what lets the next Play through.
    EXPECT_FALSE(m->musicSource->IsPlaying());
    Seconds(0.2f);
    // After 0.2 s of the 0.5 s fade, 1 - 0.2 / 0.5 leaves 0.6.
    EXPECT_NEAR(player->volume(), 0.6f, 0.05f) << "fading out";
    m->Play(MusicType::Whack);
    EXPECT_EQ(player->clip(), g_whack);
    EXPECT_EQ(player->volume(), 0.f);
    EXPECT_LT(player->time(), 0.01f);
    Seconds(0.25f);
    EXPECT_NEAR(player->volume(), 0.5f, 0.05f);
    // The old fade-out would have ended 0.5 s after the stop, and this reaches 0.95 s. Had it not
    // been cancelled by the new play, it would have silenced the new track and put its channel to
    // rest.
    Seconds(0.5f);  // past the end of the abandoned fade-out
    EXPECT_FLOAT_EQ(player->volume(), 1.f);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    EXPECT_TRUE(m->musicSource->gameObject()->activeSelf());
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AudioManagerTest, TheShowerRestartsAtOnceAndStopsWithAFade) {
    AudioManager* m = Load();
    platform::AudioSource* player = m->soundSourceCache->audioSource;
    m->PlayCache(SoundType::Shower, true);
    EXPECT_FLOAT_EQ(player->volume(), 1.f) << "no fade-in";
    // 9600 frames are 0.2 s at 48000 Hz. Only the clip moves on, as no engine frame is run.
    Peak(9600);  // 0.2 s into the shower
    EXPECT_GT(player->time(), 0.15f);
    m->PlayCache(SoundType::Shower, true);
    // The restart is immediate although the effect is listed with a 0.3 s interval and no engine
    // time has passed since the first call: PlayCache does not wait as Play does.
    EXPECT_EQ(player->time(), 0.f);
    EXPECT_FLOAT_EQ(player->volume(), 1.f);
    EXPECT_TRUE(m->soundSourceCache->IsPlaying());
    // One second, twice the length of the 0.5 s clip, so without looping it would have ended.
    Peak(48000);
    EXPECT_TRUE(player->isPlaying()) << "it loops";

    m->StopCache();
    Seconds(0.25f);
    EXPECT_NEAR(player->volume(), 0.5f, 0.05f);
    EXPECT_TRUE(player->isPlaying());
    Seconds(0.3f);
    EXPECT_FALSE(player->isPlaying());
    // Once the fade is over the player lets go of its clip as well, so an idle channel does not
    // keep it in memory.
    EXPECT_EQ(player->clip(), nullptr);
    EXPECT_FALSE(m->soundSourceCache->gameObject()->activeSelf());
}

TEST_F(AudioManagerTest, StopAllEndsMusicCacheAndEffects) {
    AudioManager* m = Load();
    m->Play(MusicType::Practice);
    m->PlayCache(SoundType::Shower, true);
    m->Play(SoundType::Slap);
    m->StopAll();
    EXPECT_FALSE(m->musicSource->IsPlaying());
    EXPECT_FALSE(m->soundSourceCache->IsPlaying());
    EXPECT_EQ(Busy(m), 0);
    // The channels count as stopped at once, but a fade may still be heard; 0.6 s outlasts the
    // half-second fade, and then the mix must be exactly zero.
    Seconds(0.6f);
    EXPECT_EQ(Peak(), 0.f);
}

TEST_F(AudioManagerTest, SavedSwitchesApplyAtStart) {
    // Saved before Load because the manager reads its switches when it starts. Sound is not saved
    // here and so falls back to on.
    MyPref::SetBool(AudioManager::KEY_MUSIC, false);
    MyPref::SetBool(AudioManager::KEY_VIBRATION, false);
    AudioManager* m = Load();
    EXPECT_FALSE(m->Music());
    EXPECT_TRUE(m->Sound());
    EXPECT_FALSE(m->Vibration());
    EXPECT_TRUE(m->musicSource->audioSource->mute());
    EXPECT_FALSE(m->soundSourceCache->audioSource->mute());
    // A muted channel is busy but skips the fade, and stops at once.
    m->Play(MusicType::Practice);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    EXPECT_EQ(Peak(), 0.f);
    m->StopMusic();
    // No frame has run since the stop, so the channel went to rest within the call instead of
    // fading first.
    EXPECT_FALSE(m->musicSource->gameObject()->activeSelf());
    m->SetMusic(true);
    EXPECT_TRUE(MyPref::GetBool(AudioManager::KEY_MUSIC, false));
    EXPECT_FALSE(m->musicSource->audioSource->mute());
}

TEST_F(AudioManagerTest, VibratesOnlyWhileTheSwitchIsOn) {
    AudioManager* m = Load();
    // The counter belongs to the process, so it starts from zero here.
    platform::Vibrator::Reset();
    m->Play();
    // A number given to Play is a vibration length in milliseconds, not an effect or a track.
    m->Play(500L);
    EXPECT_EQ(platform::Vibrator::Count(), 2);
    EXPECT_EQ(platform::Vibrator::LastMilliseconds(), 500);
    m->SetVibration(false);
    m->Play(500L);
    m->Play();
    // Calls made while the switch is off are not counted and do not run later.
    EXPECT_EQ(platform::Vibrator::Count(), 2);
}

TEST_F(AudioManagerTest, ASoundHandlePlaysOnlyWhileItsManagerIsAtWork) {
    platform::SceneManager::LoadSceneNow("AudioManagerTest");
    // Found by name, since Instance() is still null before the first frame.
    auto* go = platform::GameObject::Find("AudioManager");
    ASSERT_NE(go, nullptr);
    AudioManager* m = go->GetComponent<AudioManager>();
    const SoundRef sound(m);  // handed over at build time, before the manager starts
    // The handle tests false although it was given a manager: what counts is whether that manager
    // has started.
    EXPECT_FALSE(sound);
    sound.Play(SoundType::Eat);
    EXPECT_EQ(Busy(m), 0) << "a manager that has not started plays nothing";
    EXPECT_TRUE(SoundRef().SoundOn()) << "no manager: effects count as heard";

    Frames(1);
    ASSERT_EQ(sound.get(), m);
    sound.Play(SoundType::Eat);
    sound.Play(MusicType::Practice);
    // The Eat asked for before the start left no interval behind, so this one plays at once.
    EXPECT_EQ(Busy(m), 1);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    sound.StopAll();
    EXPECT_FALSE(m->musicSource->IsPlaying());
    EXPECT_EQ(Busy(m), 0);

    // From here on m points to an object that is going away, so the rest of the test goes through
    // the handle alone.
    platform::GameObject::Destroy(go);
    Frames(1);
    EXPECT_EQ(sound.get(), nullptr) << "gone: the handle lets go";
    sound.Play(SoundType::Eat);  // and a late call reaches nothing
    sound.StopAll();
}
