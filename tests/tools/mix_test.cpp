// Tests of the sound pipeline's measuring and shipping pieces: BS.1770 loudness, the clip
// analysis, the pulse oscillator's balance, the rumble filter, the mix check and Ogg Vorbis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/synth/clip_analysis.h"
#include "platform/synth/loudness.h"
#include "platform/synth/mix_check.h"
#include "tools/synth/ogg_vorbis.h"
#include "platform/synth/oscillator.h"

using namespace Synth;

namespace {

// `seconds` of a sine of `hz` at peak `amplitude`, plus `dc`.
Buffer Sine(double hz, double seconds, double amplitude, double dc = 0.0) {
    Buffer b(SecondsToSamples(seconds));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(dc + amplitude * std::sin(2 * kPi * hz * i / kSampleRate));
    return b;
}

// `a` followed by `b`.
Buffer Join(Buffer a, const Buffer& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Seeded white noise at `amplitude`.
Buffer Noise(double seconds, double amplitude, uint64_t seed) {
    Rng rng(seed);
    Buffer b(SecondsToSamples(seconds));
    for (float& x : b) x = static_cast<float>(amplitude * rng.Signed());
    return b;
}

}  // namespace

// The standard's own reference points: a 997 Hz sine at -20 dBFS in one channel reads
// -23 LUFS, the K-weighting lifts the treble (10 kHz reads 3.3 dB over 1 kHz) and cuts deep
// bass, and gating keeps silence (and anything 10 LU under the rest) out of the figure.
TEST(Loudness, MeetsTheBroadcastReferencePoints) {
    EXPECT_NEAR(MeasureLoudness(Sine(997, 5, 0.1)), -23.0, 0.05);
    EXPECT_NEAR(MeasureLoudness(Sine(997, 5, 1.0)), -3.0, 0.05);
    const double mid = MeasureLoudness(Sine(1000, 3, 0.1));
    EXPECT_NEAR(MeasureLoudness(Sine(10000, 3, 0.1)) - mid, 3.3, 0.15) << "the head's shelf";
    EXPECT_LT(MeasureLoudness(Sine(30, 3, 0.1)) - mid, -5.0) << "deep bass counts for less";
    // Silence around a tone does not dilute it (only the blocks that straddle its edges count
    // a little of the silence); a much quieter passage does not either.
    Buffer gappy = Join(Join(Buffer(SecondsToSamples(10), 0.0f), Sine(997, 8, 0.1)),
                        Buffer(SecondsToSamples(10), 0.0f));
    EXPECT_NEAR(MeasureLoudness(gappy), -23.0, 0.2);
    // (Only the few blocks that straddle the step count a little of the quiet part.)
    EXPECT_NEAR(MeasureLoudness(Join(Sine(997, 3, 0.1), Sine(997, 3, 0.01))), -23.0, 0.3);
    EXPECT_LT(MeasureLoudness(Join(Sine(997, 3, 0.1), Sine(997, 3, 0.05))), -23.5)
        << "a passage only 6 LU down is counted";
    EXPECT_EQ(MeasureLoudness(Buffer(1000, 0.0f)), -200.0);
    EXPECT_EQ(MeasureLoudness(Buffer()), -200.0);
}

// A clip shorter than a block is heard as one block padded with silence: a 100 ms tone reads
// 6 LU under the same tone held. A loop's blocks wrap across its seam.
TEST(Loudness, ShortClipsAndLoops) {
    EXPECT_NEAR(MeasureLoudness(Sine(997, 0.1, 0.1)), -23.0 - 6.02, 0.1);
    // A loop that is loud only across its seam: measured as a loop it is one steady tone.
    Buffer seam = Join(Sine(997, 1.0, 0.1), Sine(997, 1.0, 0.0));
    Buffer rotated = Join(Buffer(seam.begin() + seam.size() / 4, seam.end()),
                          Buffer(seam.begin(), seam.begin() + seam.size() / 4));
    EXPECT_NEAR(MeasureLoudness(seam, true), MeasureLoudness(rotated, true), 0.05);
    EXPECT_NEAR(MeasureLoudness(Sine(997, 0.2, 0.1), true), -23.0, 0.1) << "a short loop";
}

// DC and rumble are measured apart from the rest of the signal.
TEST(ClipAnalysis, MeasuresDcAndThePowerBelow25Hz) {
    ClipStats clean = AnalyseClip(Sine(440, 1, 0.5));
    EXPECT_NEAR(clean.dc, 0.0, 1e-4);
    EXPECT_LT(clean.lowShare, 0.001);
    EXPECT_NEAR(clean.peak, 0.5, 1e-3);
    ClipStats offset = AnalyseClip(Sine(440, 1, 0.5, 0.06));
    EXPECT_NEAR(offset.dc, 0.06, 1e-4);
    EXPECT_NEAR(offset.lowShare, 0.0036 / (0.125 + 0.0036), 0.002);
    ClipStats rumble = AnalyseClip(Join(Sine(12, 2, 0.5), Buffer()));
    EXPECT_GT(rumble.lowShare, 0.95);
    EXPECT_NEAR(AnalyseClip(Sine(997, 5, 0.1)).loudnessDb, -23.0, 0.05);
}

// A pulse of any width is balanced around zero: narrow pulses used to sit off centre by
// 2 pw - 1 of full scale.
TEST(Oscillator, APulseCarriesNoDcWhateverItsWidth) {
    for (double pw : {0.05, 0.125, 0.25, 0.5, 0.8}) {
        Oscillator osc(Wave::Square, 1);
        double sum = 0.0;
        const int n = kSampleRate;  // 220 whole cycles
        for (int i = 0; i < n; ++i) sum += osc.Next(220.0, 0.0, pw);
        EXPECT_NEAR(sum / n, 0.0, 0.002) << "width " << pw;
    }
}

// The rumble filter takes DC away, leaves the audible band alone, and keeps a loop seamless.
TEST(RemoveRumble, TakesDcKeepsTheBandAndTheSeam) {
    Buffer b = Sine(220, 2, 0.4, 0.05);
    RemoveRumble(b, kRumbleHz, false);
    Buffer tail(b.begin() + b.size() / 2, b.end());
    EXPECT_NEAR(AnalyseClip(tail).dc, 0.0, 1e-3);
    EXPECT_NEAR(AnalyseClip(tail).peak, 0.4, 0.01);
    // A whole number of periods as a loop: the filtered loop joins without a step.
    Buffer loop = Sine(220, 1.0, 0.4, 0.05);
    RemoveRumble(loop, kRumbleHz, true);
    EXPECT_NEAR(AnalyseClip(loop, true).dc, 0.0, 1e-3);
    double step = std::fabs(double(loop.front()) - loop.back());
    EXPECT_LT(step, 2 * kPi * 220 * 0.4 / kSampleRate * 1.5) << "no bigger than a sine's step";
}

// Each of the mix's faults is found and named; a clip on target passes.
TEST(MixCheck, NamesEachFault) {
    struct Case {
        const char* name;
        Buffer clip;
        MixTier tier;
        const char* fault;  // nullptr: passes
    };
    // The amplitude of a 997 Hz sine at `lufs`: -17 LUFS is a peak of 0.1995.
    auto amp = [](double lufs) { return std::pow(10.0, (lufs + 3.01) / 20.0); };
    const double effectAmp = amp(-17.0);
    Buffer clipped = Sine(997, 1, effectAmp);
    clipped[1000] = 0.99f;
    // Samples under -3 dBFS that swing to -0.3 dBFS between them: a quarter of the sample rate
    // sampled 45 degrees off its crests, at the action tier's loudness.
    Buffer between(SecondsToSamples(1));
    for (size_t i = 0; i < between.size(); ++i)
        between[i] = static_cast<float>(0.966 * std::sin(kPi / 2 * i + kPi / 4));
    const std::vector<Case> cases = {
        {"action on target", Sine(997, 1, effectAmp), MixTier::Action, nullptr},
        {"interface on target", Sine(997, 1, amp(-21)), MixTier::Interface, nullptr},
        {"reward on target", Sine(997, 1, amp(-14)), MixTier::Reward, nullptr},
        {"music on target", Sine(997, 4, amp(-25)), MixTier::Music, nullptr},
        {"music at the actions' level", Sine(997, 4, effectAmp), MixTier::Music, "loudness"},
        {"a tick as loud as an action", Sine(997, 1, effectAmp), MixTier::Interface, "loudness"},
        {"a jingle no louder than an action", Sine(997, 1, effectAmp), MixTier::Reward,
         "loudness"},
        {"quiet short hit", Sine(997, 0.08, effectAmp), MixTier::Action, "loudness"},
        {"sample over the ceiling", clipped, MixTier::Action, "true peak"},
        {"peak between the samples", between, MixTier::Reward, "true peak"},
        {"DC offset", Sine(997, 1, effectAmp, 0.01), MixTier::Action, "DC offset"},
        {"rumble", Join(Sine(997, 1, effectAmp), Sine(15, 1, 0.3)), MixTier::Action,
         "below 25 Hz"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = CheckMix(c.clip, c.tier, false);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << (faults.empty() ? "" : faults[0]);
            continue;
        }
        bool named = false;
        for (const auto& f : faults) named |= f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.name << " should report " << c.fault;
    }
    EXPECT_FALSE(CheckMix(Buffer(), MixTier::Action, false).empty()) << "an empty clip fails";
}

// A quarter-rate sine of `amplitude` at `phase`, faded in and out over 400 samples (a
// sudden start rings like any step); a loop of whole periods needs no fade.
Buffer QuarterRate(double amplitude, double phase, bool fade) {
    Buffer b(4000);
    for (size_t i = 0; i < b.size(); ++i) {
        double g = 1.0;
        if (fade) {
            const double edge = std::min<double>(i, b.size() - 1 - i);
            g = edge < 400 ? 0.5 - 0.5 * std::cos(kPi * edge / 400) : 1.0;
        }
        b[i] = static_cast<float>(g * amplitude * std::sin(kPi / 2 * i + phase));
    }
    return b;
}

// The true peak finds what lies between the samples: a quarter-rate tone peaks at its
// amplitude whichever phase the samples catch it at (their own peak falls to 0.71 of it),
// as a one-shot and as a loop whose interpolation wraps across the seam.
TEST(MixTruePeak, MeasuresThePeaksBetweenTheSamples) {
    struct Case {
        const char* name;
        double phase;       // radians
        double samplePeak;  // the samples' own peak over the amplitude
    };
    const Case cases[] = {
        {"sampled on its crests", kPi / 2, 1.0},
        {"sampled 45 degrees off its crests", kPi / 4, 0.7071},
        {"sampled 20 degrees off its crests", kPi / 2 - 0.35, 0.9394},
    };
    for (const Case& c : cases) {
        const Buffer once = QuarterRate(0.5, c.phase, true), loop = QuarterRate(0.5, c.phase, false);
        EXPECT_NEAR(PeakLevel(loop) / 0.5, c.samplePeak, 0.001) << c.name;
        EXPECT_NEAR(TruePeak(once) / 0.5, 1.0, 0.01) << c.name;
        EXPECT_NEAR(TruePeak(loop, true) / 0.5, 1.0, 0.01) << c.name << ", as a loop";
    }
    const Buffer slow = Sine(997, 1, 0.5);
    EXPECT_NEAR(TruePeak(slow), 0.5, 0.002) << "a slow tone peaks on its samples";
    EXPECT_GE(TruePeak(slow), PeakLevel(slow));
    EXPECT_EQ(TruePeak(Buffer()), 0.0);
}

// Normalising holds the true peak, not only the samples, under the ceiling: a loud sound
// made of quarter-rate swings and clicks reaches its loudness with every peak in place.
TEST(MixTruePeak, NormaliseHoldsTheTruePeakUnderTheCeiling) {
    Buffer b(SecondsToSamples(1));
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(0.2 * std::sin(kPi / 2 * i + kPi / 4) +
                                  (i % 4410 == 100 ? 1.5 : 0.0));
    for (bool loop : {false, true}) {
        Buffer x = b;
        const double ceiling = DbToGain(-1.5);
        Normalised n = Normalise(x, -13.0, ceiling, loop);
        EXPECT_LE(TruePeak(x, loop), ceiling * 1.0001) << (loop ? "loop" : "one-shot");
        EXPECT_NEAR(n.loudnessDb, -13.0, 0.3);
        EXPECT_GT(n.limiterDb, 0.0) << "the clicks had to be limited";
    }
}

// What the build ships decodes back to the source: every sample there, the same loudness,
// the same band levels; the same input gives the same bytes.
TEST(OggVorbis, RoundTripKeepsLengthLoudnessAndSpectrum) {
    // A tone with a noisy attack, like an effect, and a long steady part.
    Buffer source = Join(Noise(0.05, 0.3, 3), Sine(660, 1.5, 0.25));
    for (float q : {kEffectVorbisQuality, kMusicVorbisQuality}) {
        std::vector<uint8_t> ogg = EncodeOggVorbis(source, q, "test");
        ASSERT_GT(ogg.size(), 100u);
        EXPECT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
        EXPECT_LT(ogg.size(), source.size() * 2 / 8) << "far smaller than 16-bit PCM";
        EXPECT_EQ(ogg, EncodeOggVorbis(source, q, "test")) << "deterministic";
        Buffer back;
        ASSERT_TRUE(DecodeOggVorbis(ogg, back));
        ASSERT_EQ(back.size(), source.size()) << "no padding, nothing lost at the ends";
        EXPECT_NEAR(MeasureLoudness(back), MeasureLoudness(source), 0.2);
        std::vector<double> a = PowerSpectrum(source, 2048), b = PowerSpectrum(back, 2048);
        size_t k660 = static_cast<size_t>(660.0 * 2048 / kSampleRate + 0.5);
        EXPECT_NEAR(10 * std::log10(b[k660] / a[k660]), 0.0, 0.5) << "the tone keeps its level";
    }
    Buffer none;
    EXPECT_FALSE(DecodeOggVorbis({'O', 'g', 'g', 'S', 0, 1, 2}, none));
    EXPECT_FALSE(DecodeOggVorbis({}, none));
}
