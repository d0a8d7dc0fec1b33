/*
 * Checks that the pitch shifter changes the frequency of a voice without changing its length. Sine
 * tones go in, and the output is judged by its zero crossings and its loudness, since the samples
 * themselves cannot be compared. The shifter is used in three ways: a whole buffer at once, a
 * stream of Put and Receive calls ended by Flush, and a clip.
 */
#include "platform/audio/pitch_shifter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/wav_file.h"

using namespace platform;

namespace {
constexpr int kRate = 44100;

// Frequency estimated from upward zero crossings over [from, to).
double ZeroCrossingHz(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // Crossings per sample times the rate gives Hz: 150 crossings in 22050 samples are 300 Hz, so
    // one crossing more or less moves the result by 2 Hz.
    return crossings * static_cast<double>(kRate) / static_cast<double>(to - from);
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}
}  // namespace

TEST(PitchShifterTest, RaisesThePitchAndKeepsTheLength) {
    const std::vector<float> tone = quibtest::Sine(300, 1.f, kRate, 0.5f);
    struct Case {
        float semitones;
    };
    for (Case c : {Case{7}, Case{12}, Case{-5}}) {
        PitchShifter shifter(kRate);
        shifter.SetSemitones(c.semitones);
        const std::vector<float> out = shifter.Process(tone);
        ASSERT_EQ(out.size(), tone.size()) << c.semitones;
        // Twelve semitones double the frequency: 12 gives 600 Hz, 7 about 449 and -5 about 225.
        const double expect = 300 * std::pow(2.0, c.semitones / 12.0);
        // Measured well inside the utterance, away from the start-up lag and the end.
        EXPECT_NEAR(ZeroCrossingHz(out, kRate / 4, kRate * 3 / 4), expect, expect * 0.03)
            << c.semitones;
        // A sine of amplitude 0.5 has an RMS near 0.35, so 0.2 allows some loss but not a fading
        // voice.
        EXPECT_GT(Rms(out, kRate / 4, kRate * 3 / 4), 0.2) << "the voice is still there";
    }
}

TEST(PitchShifterTest, StreamingInChunksDeliversTheWholeUtteranceAfterFlush) {
    const std::vector<float> tone = quibtest::Sine(500, 0.5f, kRate, 0.5f);
    PitchShifter shifter(kRate);
    shifter.SetSemitones(7);
    std::vector<float> out, buf(777);
    for (size_t at = 0; at < tone.size(); at += 777) {
        // 777 does not divide 22050, so the last chunk holds only 294 samples.
        shifter.Put(tone.data() + at, static_cast<int>(std::min<size_t>(777, tone.size() - at)));
        // Receive returns 0 when nothing is ready, which ends the loop without ending the stream.
        while (int n = shifter.Receive(buf.data(), 777))
            out.insert(out.end(), buf.begin(), buf.begin() + n);
    }
    EXPECT_LT(out.size(), tone.size()) << "the output lags the input until the flush";
    shifter.Flush();
    while (int n = shifter.Receive(buf.data(), 777))
        out.insert(out.end(), buf.begin(), buf.begin() + n);
    // The flush may push out more than went in, so only the lower bound is fixed.
    EXPECT_GE(out.size(), tone.size());
}

TEST(PitchShifterTest, ShiftingAClipKeepsItsFormat) {
    AudioClip clip("voice", quibtest::Sine(400, 0.3f, 16000), 1, 16000);
    AudioClipPtr shifted = PitchShifter::Shift(clip, 7);
    EXPECT_EQ(shifted->samples(), clip.samples());
    EXPECT_EQ(shifted->frequency(), 16000);
    EXPECT_EQ(shifted->channels(), 1);
    AudioClip empty;
    EXPECT_TRUE(PitchShifter::Shift(empty, 7)->empty());
}
