// Quib's voice take on its own: fed a frame's worth at a time from a looping buffer as the
// recorder does, it comes out raised by the semitones, exactly as long as asked, levelled,
// faded at its ends, whole across the buffer's end, and silent where nothing was written.
#include "talkback/voice_take.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/wav_file.h"

using platform::AudioClip;

namespace {

constexpr int kRate = 44100;
constexpr int kFrame = kRate / 60;

// Frequency of a tone from its rising zero crossings between two sample indexes.
double ZeroCrossingHz(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A looping buffer of `seconds` holding `tone` from sample `at` on (wrapping).
AudioClip Buffer(int seconds, const std::vector<float>& tone, int at) {
    AudioClip clip("Microphone", seconds * kRate, 1, kRate);
    clip.SetData(tone.data(), static_cast<int>(tone.size()), at);
    return clip;
}

// Runs a take the way the recorder does: the writer moves a frame at a time from
// `writeFrom` and the take is fed up to it, at most `perFrame` samples a frame, for `frames`.
platform::AudioClipPtr Record(Home::VoiceTake& take, const AudioClip& buffer, int writeFrom,
                              int frames, int perFrame) {
    int write = writeFrom;
    for (int i = 0; i < frames; ++i) {
        write = (write + kFrame) % buffer.samples();
        take.Feed(buffer, write, perFrame);
    }
    return take.Finish(buffer, write);
}

}  // namespace

TEST(VoiceTake, ATakeFedFrameByFrameIsRaisedBySevenSemitonesAndKeepsItsLength) {
    const std::vector<float> tone = quibtest::Sine(220, 8, kRate, 0.3f);
    const AudioClip buffer = Buffer(60, tone, 10 * kRate);
    Home::VoiceTake take;
    take.Begin(kRate, 11 * kRate, 5 * kRate, 7);
    const auto voice = Record(take, buffer, 12 * kRate, 5 * 60, 8192);
    ASSERT_EQ(voice->samples(), 5 * kRate);
    EXPECT_EQ(voice->frequency(), kRate);
    EXPECT_FALSE(take.active());
    const double expected = 220 * std::pow(2.0, 7 / 12.0);  // about 329.6 Hz
    EXPECT_NEAR(ZeroCrossingHz(voice->data(), kRate, 4 * kRate), expected, expected * 0.03);
    float peak = 0;
    for (float s : voice->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, Home::VoiceTake::TargetPeak, 0.02) << "levelled";
    EXPECT_EQ(voice->data().front(), 0.f) << "faded in";
    EXPECT_EQ(voice->data().back(), 0.f) << "faded out";
}

TEST(VoiceTake, ATakeAcrossTheBuffersEndContinuesWithWhatWasWrittenAtItsStart) {
    // A 2 s buffer: the tone from 1.5 s on runs over the end into the buffer's start.
    const std::vector<float> tone = quibtest::Sine(300, 1, kRate, 0.5f);
    const AudioClip wrapped = Buffer(2, tone, kRate * 3 / 2);
    Home::VoiceTake take;
    take.Begin(kRate, kRate * 3 / 2, kRate, 5);
    const auto voice = Record(take, wrapped, kRate * 3 / 2, 70, 8192);
    EXPECT_GT(Rms(voice->data(), kRate / 10, kRate * 4 / 10), 0.2);
    EXPECT_GT(Rms(voice->data(), kRate * 6 / 10, kRate * 9 / 10), 0.2) << "past the end: whole";

    // The same buffer with nothing at its start: the second half is silent.
    const std::vector<float> half(tone.begin(), tone.begin() + kRate / 2);
    const AudioClip cut = Buffer(2, half, kRate * 3 / 2);
    take.Begin(kRate, kRate * 3 / 2, kRate, 5);
    const auto silent = Record(take, cut, kRate * 3 / 2, 70, 8192);
    EXPECT_LT(Rms(silent->data(), kRate * 6 / 10, kRate * 9 / 10), 1e-3);
}

TEST(VoiceTake, NothingIsFedAheadOfTheWriterAndWhatWasNeverWrittenIsSilence) {
    const std::vector<float> tone = quibtest::Sine(250, 10, kRate, 0.4f);
    const AudioClip buffer = Buffer(60, tone, 0);
    Home::VoiceTake take;
    // The take starts a second ahead of the writer.
    take.Begin(kRate, 5 * kRate, 2 * kRate, 7);
    EXPECT_EQ(take.Feed(buffer, 4 * kRate, 8192), 0);
    EXPECT_EQ(take.fed(), 0);
    // The writer reaches half a second into it; then the take is finished.
    EXPECT_EQ(take.Feed(buffer, 5 * kRate + kRate / 2, 1 << 20), kRate / 2);
    const auto voice = take.Finish(buffer, 5 * kRate + kRate / 2);
    ASSERT_EQ(voice->samples(), 2 * kRate);
    EXPECT_GT(Rms(voice->data(), kRate / 10, kRate * 4 / 10), 0.1);
    EXPECT_LT(Rms(voice->data(), kRate, 2 * kRate), 1e-3);
    // A frame's feed never takes more than it is allowed.
    take.Begin(kRate, 0, 5 * kRate, 7);
    EXPECT_EQ(take.Feed(buffer, 3 * kRate, 8192), 8192);
}
