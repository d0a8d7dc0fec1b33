/*
 * Checks how audio clips are loaded from WAV files, read and written in memory, and packed to 16
 * bits. The loading tests write small files to temporary paths, pass them to LoadWav and compare
 * the resulting clip with the samples they wrote; the damaged files are made by editing or cutting
 * such files. The later tests build clips directly from float vectors and go through SetData,
 * GetData and Pack16. Frames and values are different counts throughout: a stereo frame holds two
 * values.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/support/wav_file.h"

using namespace platform;

namespace {
// Collects error lines while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        // The log has one sink for the whole program, and this one holds a pointer to the object.
        // The destructor must therefore remove it, or the next log line would write into a dead
        // object.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) lines.push_back(text);
        });
    }
    ~ErrorLog() { Log::SetSink(nullptr); }
};
}  // namespace

TEST(AudioClipTest, LoadsSixteenBitAndFloatWavFiles) {
    const std::vector<float> stereo = {0.5f, -0.25f, 0.125f, -1.f, 0.f, 0.75f};
    struct Case {
        bool isFloat;
        float tolerance;
    };
    // Sixteen-bit files may be off by one step of 1/32768, while float files have to come back
    // exactly.
    for (Case c : {Case{false, 1.f / 32768}, Case{true, 0.f}}) {
        const std::string path = quibtest::TempPath(".wav");
        ASSERT_TRUE(c.isFloat ? quibtest::WriteWavFloat(path, stereo, 2, 22050)
                              : quibtest::WriteWav16(path, stereo, 2, 22050));
        AudioClipPtr clip = LoadWav(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 22050);
        // Six values in two channels make three frames, and samples() counts frames.
        ASSERT_EQ(clip->samples(), 3);
        EXPECT_FLOAT_EQ(clip->length(), 3.f / 22050);
        for (size_t i = 0; i < stereo.size(); ++i)
            EXPECT_NEAR(clip->data()[i], stereo[i], c.tolerance) << i;
        std::remove(path.c_str());
    }
}

TEST(AudioClipTest, ResamplesToTheMixerRateAtLoad) {
    const std::string path = quibtest::TempPath(".wav");
    ASSERT_TRUE(quibtest::WriteWav16(path, quibtest::Sine(100, 0.5f, 24000), 1, 24000));
    AudioClipPtr clip = LoadWav(path, 48000);
    EXPECT_EQ(clip->frequency(), 48000);
    // Half a second at 24000 Hz is 12000 samples, which become 24000 at 48000 Hz while the length
    // in seconds stays the same.
    EXPECT_EQ(clip->samples(), 24000);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-4);
    // Every other output sample lands on an input sample.
    const std::vector<float> sine = quibtest::Sine(100, 0.5f, 24000);
    for (int i = 0; i < 1000; i += 2) EXPECT_NEAR(clip->data()[i], sine[i / 2], 2e-4) << i;
    std::remove(path.c_str());
}

TEST(AudioClipTest, MissingOrMalformedFileLogsOneErrorAndGivesAnEmptyClip) {
    const std::string garbage = quibtest::TempPath(".wav");
    // The RIFF and WAVE tags are right, but the file ends inside the size field of its format
    // chunk.
    std::ofstream(garbage, std::ios::binary) << "RIFFxxxxWAVEfmt \x02";
    const std::string noise = quibtest::TempPath(".wav");
    std::ofstream(noise, std::ios::binary) << "this is not a sound at all";
    const std::string adpcm = quibtest::TempPath(".wav");
    {
        // A well-formed header of an encoding we do not decode (ADPCM = 2).
        quibtest::WriteWav16(adpcm, {0.1f, 0.2f}, 1, 8000);
        // Opening for both reading and writing keeps the rest of the file; writing alone would
        // empty it. The inner block closes the stream before the file is loaded.
        std::fstream f(adpcm, std::ios::in | std::ios::out | std::ios::binary);
        // Byte 20 of a plain WAV header is the low byte of the encoding number, after 12 bytes of
        // RIFF header and 8 of chunk header.
        f.seekp(20);
        f.put(2);
    }
    for (const std::string& path :
         {std::string("/nonexistent/dir/Eat.wav"), garbage, noise, adpcm}) {
        ErrorLog log;
        AudioClipPtr clip = LoadWav(path, 48000);
        // A failed load still gives a clip object, not a null pointer, so callers can ask it for
        // its length.
        ASSERT_TRUE(clip) << path;
        EXPECT_TRUE(clip->empty()) << path;
        EXPECT_EQ(clip->length(), 0.f);
        // One line per failure, and it has to name the path, so that a broken sound can be found
        // from the log.
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
    }
    std::remove(garbage.c_str());
    std::remove(noise.c_str());
    std::remove(adpcm.c_str());
}

TEST(AudioClipTest, TruncatedDataChunkKeepsTheWholeFramesItHas) {
    const std::string path = quibtest::TempPath(".wav");
    ASSERT_TRUE(quibtest::WriteWav16(path, {0.5f, 0.5f, 0.5f, 0.5f}, 1, 8000));
    std::vector<char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Four samples take 8 data bytes, so 5 remain: two whole samples and one stray byte. The
    // header still announces four, and the loader has to go by what is there.
    bytes.resize(bytes.size() - 3);  // one and a half samples missing
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    AudioClipPtr clip = LoadWav(path);
    EXPECT_EQ(clip->samples(), 2);
    std::remove(path.c_str());
}

TEST(AudioClipTest, GetAndSetDataWrapAroundTheEnd) {
    AudioClip clip("ring", 5, 1, 1000);
    const float in[4] = {1, 2, 3, 4};
    ASSERT_TRUE(clip.SetData(in, 4, 3));  // frames 3, 4, 0, 1
    EXPECT_EQ(clip.data(), (std::vector<float>{3, 4, 0, 1, 2}));
    float out[7];
    ASSERT_TRUE(clip.GetData(out, 7, -1));  // starts at frame 4
    // The read is longer than the five-frame clip, so it takes frames 4, 0, 1, 2, 3 and then 4 and
    // 0 again.
    EXPECT_EQ(std::vector<float>(out, out + 7), (std::vector<float>{2, 3, 4, 0, 1, 2, 3}));

    AudioClip stereo("pairs", std::vector<float>{1, -1, 2, -2}, 2, 1000);
    float pair[4];
    // The offset counts frames but the length counts values, so this starts at the second pair and
    // wraps to the first.
    ASSERT_TRUE(stereo.GetData(pair, 4, 1));
    EXPECT_EQ(std::vector<float>(pair, pair + 4), (std::vector<float>{2, -2, 1, -1}));
    EXPECT_FALSE(stereo.GetData(pair, 3, 0));  // not a whole number of frames

    AudioClip empty;
    out[0] = 9;
    EXPECT_FALSE(empty.GetData(out, 1, 0));
    // Reading an empty clip fails but still overwrites the buffer with silence, so the 9 must be
    // gone.
    EXPECT_EQ(out[0], 0.f);
}

// Packing keeps each sample as its nearest step of 1/32768, held to the 16-bit range, and the
// clip reads, writes and measures as before.
TEST(AudioClipTest, PackedClipsKeepTheNearestSixteenBitStep) {
    const struct {
        float in;
        int16_t step;
    } cases[] = {
        {0.f, 0},
        {0.5f, 16384},
        {-0.25f, -8192},
        {3.f / 32768, 3},                    // already a step: exact
        {(3.f + 0.49f) / 32768, 3},          // under half a step: down
        {(3.f + 0.51f) / 32768, 4},          // over half a step: up
        {-(3.f + 0.51f) / 32768, -4},
        {2.5f / 32768, 2},                   // halfway: to the even step
        {3.5f / 32768, 4},
        {-2.5f / 32768, -2},
        {1.f, 32767},                        // full scale is one step short
        {-1.f, -32768},
        {1.7f, 32767},                       // held to the range
        {-3.f, -32768},
        {std::nanf(""), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    std::vector<float> in;
    for (const auto& c : cases) in.push_back(c.in);
    AudioClip clip("steps", in, 1, 1000);
    const int frames = clip.samples();
    const float seconds = clip.length();
    clip.Pack16();
    ASSERT_TRUE(clip.packed());
    EXPECT_TRUE(clip.data().empty()) << "the floats are given back";
    EXPECT_EQ(clip.samples(), frames);
    EXPECT_EQ(clip.length(), seconds);
    EXPECT_FALSE(clip.empty());
    ASSERT_EQ(clip.data16().size(), std::size(cases));
    std::vector<float> out(std::size(cases));
    ASSERT_TRUE(clip.GetData(out.data(), static_cast<int>(out.size()), 0));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(clip.data16()[i], cases[i].step) << i;
        EXPECT_EQ(out[i], cases[i].step / 32768.f) << i;
        // The half-step bound holds only for finite values inside the range. Clamped inputs such
        // as 1.7 move much further, and 1 itself moves a full step.
        if (std::isfinite(cases[i].in) && std::fabs(cases[i].in) < 1.f)
            EXPECT_LE(std::fabs(out[i] - cases[i].in), 0.5f / 32768) << i;
    }
    // Samples() gives floats whichever way the clip is stored, unlike data(), which is empty after
    // packing.
    EXPECT_EQ(clip.Samples(), out);

    // Writing into a packed clip keeps it packed, at its steps, wrapping as before.
    const float write[2] = {0.25f, -0.5f};
    // Starting at the last frame, the first value lands there and the second wraps to frame 0:
    // 0.25 times 32768 is 8192 and -0.5 gives -16384.
    ASSERT_TRUE(clip.SetData(write, 2, frames - 1));
    EXPECT_EQ(clip.data16()[frames - 1], 8192);
    EXPECT_EQ(clip.data16()[0], -16384);
    EXPECT_TRUE(clip.data().empty());

    AudioClip stereo("pairs", std::vector<float>{0.5f, -0.5f, 0.25f, -0.25f}, 2, 1000);
    stereo.Pack16();
    float pair[4];
    ASSERT_TRUE(stereo.GetData(pair, 4, 1));
    EXPECT_EQ(std::vector<float>(pair, pair + 4), (std::vector<float>{0.25f, -0.25f, 0.5f, -0.5f}));
    EXPECT_EQ(stereo.samples(), 2);

    AudioClip empty;
    empty.Pack16();
    EXPECT_TRUE(empty.empty());
    // With no samples there is nothing to pack, so an empty clip stays unpacked.
    EXPECT_FALSE(empty.packed());
}
