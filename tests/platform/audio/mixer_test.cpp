/*
 * Checks the sound mixer by rendering small buffers and comparing the samples, with clips simple
 * enough that each expected value can be worked out by hand. A channel is created, given a clip
 * and played, and its position then moves only as frames are rendered. Further tests mix the same
 * sound from floats and from packed 16-bit samples and compare the two. The last ones go through
 * the layers above: an audio source that owns a channel, and the pump that renders with each
 * engine frame and writes the mix to a file.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/audio/audio_pump.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/engine.h"
#include "platform/scene.h"

using namespace platform;

namespace {
// A low rate keeps buffers short: 60 frames are 0.0075 s.
constexpr int kRate = 8000;

AudioClipPtr Constant(float value, int frames, int rate = kRate) {
    return std::make_shared<AudioClip>("c", std::vector<float>(frames, value), 1, rate);
}

// sample i = i / 1000, so a rendered value says which frame was played.
AudioClipPtr Ramp(int frames) {
    std::vector<float> d(frames);
    for (int i = 0; i < frames; ++i) d[i] = i / 1000.f;
    return std::make_shared<AudioClip>("ramp", std::move(d), 1, kRate);
}

class MixerTest : public ::testing::Test {
  protected:
    Mixer mixer{kRate};
    // Renders `frames` frames; returns the left channel.
    std::vector<float> Render(int frames) {
        std::vector<float> out(frames * 2);
        mixer.Render(out.data(), frames);
        std::vector<float> left(frames);
        for (int i = 0; i < frames; ++i) {
            left[i] = out[i * 2];
            // The output is interleaved, two floats a frame. Since both sides must be equal, this
            // helper suits mono clips only; the stereo test calls the mixer itself.
            EXPECT_EQ(out[i * 2], out[i * 2 + 1]) << "a mono clip sounds the same on both sides";
        }
        return left;
    }
};
}  // namespace

TEST_F(MixerTest, AClipPlaysToItsEndThenStops) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Constant(0.5f, 100));
    EXPECT_FALSE(mixer.IsPlaying(ch));
    mixer.Play(ch);
    auto a = Render(60);
    EXPECT_TRUE(mixer.IsPlaying(ch));
    EXPECT_FLOAT_EQ(mixer.Time(ch), 60.f / kRate);
    for (float x : a) EXPECT_FLOAT_EQ(x, 0.5f);
    auto b = Render(60);
    // The first buffer used 60 of the 100 frames, so 40 are left here and the rest of the buffer
    // must be filled with silence.
    for (int i = 0; i < 40; ++i) EXPECT_FLOAT_EQ(b[i], 0.5f) << i;
    for (int i = 40; i < 60; ++i) EXPECT_FLOAT_EQ(b[i], 0.f) << i;
    EXPECT_FALSE(mixer.IsPlaying(ch));
    // The count covers every frame rendered, including the 20 silent ones after the clip ended.
    EXPECT_EQ(mixer.RenderedFrames(), 120);
}

TEST_F(MixerTest, ALoopingClipWrapsAndKeepsPlaying) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Ramp(100));
    mixer.SetLoop(ch, true);
    mixer.Play(ch);
    // Two whole passes of 100 frames and 50 more, so the last output is frame 49 of the clip.
    auto out = Render(250);
    EXPECT_TRUE(mixer.IsPlaying(ch));
    EXPECT_FLOAT_EQ(out[99], 0.099f);
    EXPECT_FLOAT_EQ(out[100], 0.f);
    EXPECT_FLOAT_EQ(out[249], 0.049f);
    // Time is the position within the clip, not the total time played.
    EXPECT_NEAR(mixer.Time(ch), 50.f / kRate, 1e-7);
}

TEST_F(MixerTest, StopSilencesTheClipAndItsOneShots) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Constant(0.25f, 1000));
    mixer.SetLoop(ch, true);
    mixer.Play(ch);
    // The one-shot is long enough to be still sounding at the stop, so silence afterwards shows
    // that it was cut off too.
    mixer.PlayOneShot(ch, Constant(0.25f, 1000));
    Render(10);
    mixer.Stop(ch);
    EXPECT_FALSE(mixer.IsPlaying(ch));
    EXPECT_EQ(mixer.Time(ch), 0.f);
    for (float x : Render(10)) EXPECT_EQ(x, 0.f);
}

TEST_F(MixerTest, VolumeScalesAndChangesRampOverOneBuffer) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Constant(0.5f, 10000));
    mixer.SetVolume(ch, 0.5f);
    mixer.Play(ch);
    for (float x : Render(32)) EXPECT_FLOAT_EQ(x, 0.25f);  // the first buffer starts at its gain
    mixer.SetVolume(ch, 1.f);
    auto ramp = Render(32);
    // The ramp begins at the old gain and moves towards the new one: the last of 32 samples is
    // about 0.492, and the next buffer sits at the full 0.5.
    EXPECT_FLOAT_EQ(ramp[0], 0.25f);
    for (int i = 1; i < 32; ++i) EXPECT_GT(ramp[i], ramp[i - 1]);
    EXPECT_NEAR(ramp[31], 0.5f, 0.5f / 32);
    for (float x : Render(32)) EXPECT_FLOAT_EQ(x, 0.5f);
    // Volumes are held to the range 0 to 1, and a value that is not a number becomes 0 and so
    // cannot spread into the mix.
    mixer.SetVolume(ch, 7.f);
    EXPECT_EQ(mixer.Volume(ch), 1.f);
    mixer.SetVolume(ch, NAN);
    EXPECT_EQ(mixer.Volume(ch), 0.f);
}

TEST_F(MixerTest, MuteIsSilentButThePlayKeepsMoving) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Constant(0.5f, 100));
    mixer.SetMute(ch, true);
    mixer.Play(ch);
    Render(8);  // the mute ramp settles in the first buffer
    for (float x : Render(50)) EXPECT_EQ(x, 0.f);
    EXPECT_TRUE(mixer.IsPlaying(ch));
    // The 8 frames that settle the ramp count as well, so the position is 58. The next 50 pass the
    // end at 100.
    EXPECT_FLOAT_EQ(mixer.Time(ch), 58.f / kRate);
    Render(50);
    EXPECT_FALSE(mixer.IsPlaying(ch));
}

TEST_F(MixerTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Constant(0.25f, 1000));
    mixer.SetLoop(ch, true);
    mixer.Play(ch);
    mixer.PlayOneShot(ch, Constant(0.25f, 20));
    mixer.PlayOneShot(ch, Constant(0.1f, 10), 0.5f);
    auto out = Render(40);
    // The clip gives 0.25, the first one-shot 0.25 and the second 0.1 at half volume: 0.55. By
    // frame 15 the ten-frame one has ended, and by frame 30 only the clip is left.
    EXPECT_FLOAT_EQ(out[0], 0.55f);
    EXPECT_FLOAT_EQ(out[15], 0.5f);
    EXPECT_FLOAT_EQ(out[30], 0.25f);

    // Without a clip the channel is busy exactly as long as its one-shot.
    const int fx = mixer.CreateChannel();
    mixer.PlayOneShot(fx, Constant(0.5f, 30));
    EXPECT_TRUE(mixer.IsPlaying(fx));
    Render(29);
    EXPECT_TRUE(mixer.IsPlaying(fx));
    Render(1);
    EXPECT_FALSE(mixer.IsPlaying(fx));
}

TEST_F(MixerTest, TheOldestOneShotGivesWayAtTheLimit) {
    const int ch = mixer.CreateChannel();
    // Every layer has the same value and outlasts the render, so the mixed sample tells how many
    // are sounding.
    for (int i = 0; i < Mixer::kMaxOneShots + 4; ++i) mixer.PlayOneShot(ch, Constant(0.01f, 100));
    auto out = Render(1);
    EXPECT_NEAR(out[0], 0.01f * Mixer::kMaxOneShots, 1e-5);
}

TEST_F(MixerTest, PositionCanBeReadAndMoved) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, Ramp(400));
    mixer.Play(ch);
    mixer.SetTime(ch, 250.f / kRate);
    EXPECT_FLOAT_EQ(mixer.Time(ch), 250.f / kRate);
    auto out = Render(3);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2], 0.252f);
    mixer.SetTime(ch, 99.f);  // past the end: clamped into the clip
    // The position must stay strictly below the length, so that it still names a frame of the
    // clip.
    EXPECT_LT(mixer.Time(ch), 400.f / kRate);
    mixer.SetTime(ch, -1.f);
    EXPECT_EQ(mixer.Time(ch), 0.f);
}

TEST_F(MixerTest, AClipAtAnotherRateIsResampledOnTheFly) {
    const int ch = mixer.CreateChannel();
    std::vector<float> d(100);
    for (int i = 0; i < 100; ++i) d[i] = i / 1000.f;
    mixer.SetClip(ch, std::make_shared<AudioClip>("half", std::move(d), 1, kRate / 2));
    mixer.Play(ch);
    // At half the mixer's rate the 100 frames last 200 output frames, so the clip still plays
    // after 199 and has ended after 201.
    auto out = Render(199);
    // Output 10 falls on source frame 5, and output 11 on position 5.5, between 0.005 and 0.006.
    EXPECT_FLOAT_EQ(out[10], 0.005f);
    EXPECT_FLOAT_EQ(out[11], 0.0055f);  // halfway between two samples
    EXPECT_TRUE(mixer.IsPlaying(ch));
    Render(2);
    EXPECT_FALSE(mixer.IsPlaying(ch));
}

TEST_F(MixerTest, StereoClipsKeepTheirSides) {
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch, std::make_shared<AudioClip>(
                          "lr", std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f}, 2, kRate));
    mixer.Play(ch);
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f}));
}

TEST_F(MixerTest, LoudMixesAreSoftLimitedBelowFullScale) {
    EXPECT_EQ(Mixer::SoftClip(0.5f), 0.5f);
    EXPECT_EQ(Mixer::SoftClip(-0.75f), -0.75f);
    // Up to 0.75 the limiter returns its input unchanged. Above that the curve must keep rising,
    // stay at or below 1 and mirror itself for negative input.
    float last = 0.75f;
    for (float x : {0.8f, 1.f, 1.5f, 2.f}) {
        const float y = Mixer::SoftClip(x);
        EXPECT_GT(y, last) << x;
        EXPECT_LE(y, 1.f) << x;
        EXPECT_EQ(Mixer::SoftClip(-x), -y);
        last = y;
    }
    EXPECT_LE(Mixer::SoftClip(50.f), 1.f);
    const int a = mixer.CreateChannel(), b = mixer.CreateChannel();
    mixer.SetClip(a, Constant(0.9f, 10));
    mixer.SetClip(b, Constant(0.9f, 10));
    mixer.Play(a);
    mixer.Play(b);
    auto out = Render(1);
    // Two clips at 0.9 add up to 1.8, which has to come out louder than one alone but no higher
    // than full scale.
    EXPECT_GT(out[0], 0.9f);
    EXPECT_LE(out[0], 1.f);
}

namespace {
// The same play on a float clip and on its packed copy: a looping main clip whose volume
// moves, a one-shot of it layered on top at `oneShot`, the master at 0.8 (so the gains add up
// to at most (1 + oneShot) * 0.8); returns the two mixes (interleaved stereo), rendered in
// uneven buffers.
std::pair<std::vector<float>, std::vector<float>> MixBoth(const AudioClip& clip, int rate,
                                                          int frames, float oneShot) {
    auto packed = std::make_shared<AudioClip>(clip);
    // Packing a copy leaves the caller's clip in floats, so the two passes differ only in how the
    // samples are stored.
    packed->Pack16();
    std::vector<float> mixes[2];
    int which = 0;
    for (const AudioClipPtr& c : {std::make_shared<AudioClip>(clip), packed}) {
        // Each pass gets a new mixer, so positions, ramps and one-shots start out the same.
        Mixer mixer(rate);
        mixer.SetMasterVolume(0.8f);
        const int ch = mixer.CreateChannel();
        mixer.SetClip(ch, c);
        mixer.SetLoop(ch, true);
        mixer.Play(ch);
        mixer.PlayOneShot(ch, c, oneShot);
        std::vector<float>& out = mixes[which++];
        out.resize(static_cast<size_t>(frames) * 2);
        // The buffer sizes run 1, 4, 13, 40, 121, 364, 392 and so on, never above 701. Clip ends
        // and volume ramps thus fall at many different places within a buffer.
        for (int at = 0, n = 1; at < frames; at += n, n = n * 3 % 701 + 1) {
            n = std::min(n, frames - at);
            // The volume depends only on the frame count, so both passes get the same changes: 0.3
            // at frame 0, 0.475 at frame 1, up to 1 when the remainder is 4.
            mixer.SetVolume(ch, 0.3f + 0.7f * (at % 5) / 4);
            mixer.Render(out.data() + static_cast<size_t>(at) * 2, n);
        }
    }
    return {mixes[0], mixes[1]};
}
}  // namespace

// A clip whose samples are 16-bit steps (as a 16-bit file's are) mixes sample for sample the
// same packed as in floats: mono and stereo, at the mixer's rate and resampled on the fly.
TEST(MixerPackedTest, SixteenBitSamplesMixTheSamePackedOrNot) {
    // A fixed seed gives the same samples on every run. The unsigned arithmetic wraps by
    // definition.
    uint32_t seed = 12345;
    auto step = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int16_t>(seed >> 16) / 32768.f;
    };
    for (int channels : {1, 2}) {
        for (int clipRate : {kRate, 11025}) {
            // The clip is much shorter than the 5000 rendered frames, so the loop point is crossed
            // several times in each case.
            std::vector<float> d(static_cast<size_t>(997) * channels);
            for (float& x : d) x = step() * 0.7f;
            // Scaling by 0.7 moves the values off the 16-bit steps. This round trip puts them
            // back, without which packing would change them and the exact comparison would fail.
            for (float& x : d) x = AudioClip::Unpack(AudioClip::PackSample(x));
            const AudioClip clip("steps", d, channels, clipRate);
            const auto [floats, packed] = MixBoth(clip, kRate, 5000, 0.6f);
            ASSERT_EQ(floats.size(), packed.size());
            for (size_t i = 0; i < floats.size(); ++i)
                ASSERT_EQ(floats[i], packed[i])
                    << channels << " channel(s) at " << clipRate << " Hz, sample " << i;
            // Two silent mixes would also be equal, so the sound itself is checked.
            EXPECT_GT(*std::max_element(floats.begin(), floats.end()), 0.1f) << "it sounds";
        }
    }
}

// A shipped sound decoded at the mixer's rate is not on the 16-bit steps: packed, it mixes
// within half a step of its floats (the play's gains add up to at most 1, and the limiter
// never steepens a difference).
TEST(MixerPackedTest, ADecodedSoundMixesWithinHalfASixteenBitStepPacked) {
    const AudioClipPtr decoded =
        LoadSound(std::string(QUIB_BUILD_ASSET_DIR) + "/audio/sfx/Eat.ogg", 48000);
    ASSERT_FALSE(decoded->empty());
    ASSERT_FALSE(decoded->packed());
    // Rendering 3000 frames past the clip's end takes in the loop. The gains reach (1 + 0.25) *
    // 0.8 = 1, so the mix cannot enlarge the packing error.
    const auto [floats, packed] = MixBoth(*decoded, 48000, decoded->samples() + 3000, 0.25f);
    double worst = 0;
    size_t differ = 0;
    for (size_t i = 0; i < floats.size(); ++i) {
        worst = std::max(worst, std::fabs(double(floats[i]) - packed[i]));
        differ += floats[i] != packed[i];
    }
    // Half a step is about 0.000015; the small extra allows for rounding in the float sums.
    EXPECT_LE(worst, 0.5 / 32768 + 1e-7);
    EXPECT_GT(differ, floats.size() / 2) << "the floats were not on the steps";
}

TEST(AudioSourceTest, DrivesOneChannelAndStopsWhenItsObjectIsDeactivated) {
    Mixer mixer(kRate);
    SceneManager::Register("AudioSourceScene", [] {});
    SceneManager::LoadSceneNow("AudioSourceScene");
    GameObject* go = GameObject::Create("voice");
    // The source gets a pointer to the local mixer, which is declared first and is still alive
    // when the engine shuts down at the end.
    auto* source = go->AddComponent<AudioSource>(&mixer);
    source->SetClip(Constant(0.5f, 1000));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    std::vector<float> out(20);
    mixer.Render(out.data(), 10);
    // The clip's 0.5 at volume 0.5 gives 0.25, from the first buffer on.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 10.f / kRate);
    EXPECT_EQ(mixer.ChannelCount(), 1);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Destroying at once, not at the end of a frame, lets the next line check that the source gave
    // its channel back.
    GameObject::DestroyImmediate(go);
    EXPECT_EQ(mixer.ChannelCount(), 0);
    Engine::Shutdown();
}

TEST(AudioPumpTest, EachFrameMixesItsRealTimeAndTheFileHoldsTheMix) {
    Mixer mixer(48000);
    const int ch = mixer.CreateChannel();
    mixer.SetClip(ch,
                  std::make_shared<AudioClip>("tone", std::vector<float>(48000, 0.5f), 1, 48000));
    mixer.Play(ch);
    const std::string path = ::testing::TempDir() + "pump_mix.raw";
    ASSERT_TRUE(AudioPump::Start(mixer, path));
    for (int i = 0; i < 60; ++i) Engine::Frame(1 / 60.f);
    // Sixty frames of 1/60 s at 48000 Hz are 800 samples each. The margin of one covers the
    // rounding of the frame time.
    EXPECT_NEAR(mixer.RenderedFrames(), 48000, 1);
    EXPECT_NEAR(mixer.Time(ch), 1.f, 1e-3);
    // The pump is stopped before the file is opened for reading, and the frame after it shows that
    // no more is mixed.
    AudioPump::Stop();
    Engine::Frame(1 / 60.f);
    EXPECT_NEAR(mixer.RenderedFrames(), 48000, 1) << "stopped";
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so its position is the file size. The slack of 8 floats is
    // four stereo frames.
    EXPECT_NEAR(static_cast<double>(in.tellg()), 48000.0 * 2 * sizeof(float), 8 * sizeof(float));
    // The file is raw interleaved floats with no header, so frame 1000 starts at byte 8000.
    in.seekg(1000 * 2 * sizeof(float));
    float sample = 0;
    in.read(reinterpret_cast<char*>(&sample), sizeof sample);
    EXPECT_FLOAT_EQ(sample, 0.5f);
    std::remove(path.c_str());
    Engine::Shutdown();
}
