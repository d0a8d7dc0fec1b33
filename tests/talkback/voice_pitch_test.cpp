// The voice's pitch as the driver reports it: tones and buzzes of known frequency come back
// within a percent, a buzz is not taken for its own lower octave, and silence or noise has
// no pitch.
#include "talkback/voice_pitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;

// `seconds` of a buzz at `hz`: `harmonics` harmonics falling off as 1/n.
std::vector<float> Buzz(double hz, double seconds, int harmonics) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        double v = 0;
        for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * M_PI * hz * h * i / kRate) / h;
        s[i] = static_cast<float>(0.3 * v);
    }
    return s;
}

}  // namespace

TEST(VoicePitch, TonesAndBuzzesComeBackAtTheirFrequency) {
    struct Case {
        double hz;
        int harmonics;
    };
    for (const Case c :
         {Case{110, 1}, Case{180, 1}, Case{440, 1}, Case{120, 8}, Case{224.7, 8}, Case{300, 5}}) {
        SCOPED_TRACE(c.hz);
        const std::vector<float> s = Buzz(c.hz, 1, c.harmonics);
        EXPECT_NEAR(Home::VoicePitchHz(s.data(), s.size(), kRate), c.hz, c.hz * 0.01);
    }
}

TEST(VoicePitch, QuietPartsAndNoiseHaveNoPitch) {
    std::vector<float> silence(kRate, 0.f);
    EXPECT_EQ(Home::VoicePitchHz(silence.data(), silence.size(), kRate), 0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    std::vector<float> noise(kRate);
    for (float& v : noise) v = u(rng);
    EXPECT_EQ(Home::VoicePitchHz(noise.data(), noise.size(), kRate), 0);
    // A quiet hum under a loud voice is not what is measured.
    std::vector<float> s = Buzz(90, 1, 6);
    for (float& v : s) v *= 0.01f;
    const std::vector<float> loud = Buzz(150, 0.5, 6);
    s.insert(s.end(), loud.begin(), loud.end());
    EXPECT_NEAR(Home::VoicePitchHz(s.data(), s.size(), kRate), 150, 1.5);
    EXPECT_EQ(Home::VoicePitchHz(s.data(), 100, kRate), 0) << "too short to say";
}
