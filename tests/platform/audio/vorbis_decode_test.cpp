/*
 * Checks Ogg Vorbis decoding against the WAV a shipped sound was made from, and the handling of
 * damaged, cut and misnamed files. LoadOgg reads from a path, ParseOgg takes bytes already in
 * memory, and LoadSound chooses the decoder by content. Each test watches the log sink, because a
 * bad file is reported there and by an empty clip, not by a null pointer.
 */
#include "platform/audio/vorbis_decode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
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
        // The callback writes into this very object, so it must not be copied or moved while it is
        // the sink.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) lines.push_back(text);
        });
    }
    ~ErrorLog() { Log::SetSink(nullptr); }
};

// A shipped sound of the build and its synthesised source.
const std::string kShipped = std::string(QUIB_BUILD_ASSET_DIR) + "/audio/sfx/Coin.ogg";
const std::string kSource = std::string(QUIB_BUILD_ASSET_DIR) + "/../sound/sfx/Coin.wav";

std::vector<unsigned char> Bytes(const std::string& path) {
    // A file that cannot be opened yields an empty vector here, which is why the caller checks the
    // size before slicing.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

void Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}
}  // namespace

// A shipped effect decodes to its synthesised samples, at its own rate or the mixer's.
TEST(VorbisDecodeTest, AShippedSoundDecodesToItsSource) {
    ErrorLog log;
    AudioClipPtr source = LoadWav(kSource);
    ASSERT_FALSE(source->empty());
    AudioClipPtr clip = LoadOgg(kShipped);
    ASSERT_FALSE(clip->empty());
    EXPECT_EQ(clip->name, "Coin");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    // Has to be an assertion: the loop below indexes both clips by this count.
    ASSERT_EQ(clip->samples(), source->samples()) << "every sample, no padding";
    double error = 0, energy = 0;
    for (int i = 0; i < clip->samples(); ++i) {
        double d = clip->data()[i] - source->data()[i];
        error += d * d;
        energy += double(source->data()[i]) * source->data()[i];
    }
    // The codec is lossy, so samples are not compared one by one. Below -20 dB the summed squared
    // error is less than a hundredth of the source's energy; a shift in time or a wrong gain would
    // push it above that.
    EXPECT_LT(10 * std::log10(error / energy), -20.0) << "the waveform survives";
    AudioClipPtr resampled = LoadOgg(kShipped, 48000);
    EXPECT_EQ(resampled->frequency(), 48000);
    EXPECT_NEAR(resampled->length(), source->length(), 1e-3);
    EXPECT_TRUE(log.lines.empty());
}

// Damaged, foreign and missing files log one error naming the file and give an empty clip;
// a file cut short keeps what it has, with one warning.
TEST(VorbisDecodeTest, BadFilesGiveAnEmptyClipAndOneError) {
    const std::vector<unsigned char> good = Bytes(kShipped);
    ASSERT_GT(good.size(), 1000u);
    std::vector<unsigned char> damaged = good;
    // The first 28 bytes stay intact, so the data still opens with its Ogg signature and the fault
    // is met further in.
    for (size_t i = 28; i < damaged.size(); i += 7) damaged[i] ^= 0x5A;
    const std::vector<std::vector<unsigned char>> bad = {
        {},
        {'O', 'g', 'g'},
        {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5},
        damaged,
        std::vector<unsigned char>(good.begin(), good.begin() + 40)};
    for (size_t i = 0; i < bad.size(); ++i) {
        // A new log for each input, so one error is counted per file and not across the loop.
        ErrorLog log;
        AudioClipPtr clip = ParseOgg(bad[i], "bad.ogg", 48000);
        ASSERT_TRUE(clip) << i;
        EXPECT_TRUE(clip->empty()) << i;
        ASSERT_EQ(log.lines.size(), 1u) << i;
        EXPECT_NE(log.lines[0].find("bad.ogg"), std::string::npos) << log.lines[0];
    }
    ErrorLog log;
    EXPECT_TRUE(LoadOgg("/nonexistent/dir/Eat.ogg")->empty());
    EXPECT_EQ(log.lines.size(), 1u);
    std::vector<std::string> warnings;
    // Takes the sink over from log, which collects nothing from here on.
    Log::SetSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    AudioClipPtr cut = ParseOgg(
        std::vector<unsigned char>(good.begin(), good.begin() + good.size() / 2), "cut.ogg");
    // Needed before the end of the test: warnings is destroyed before log, whose destructor would
    // otherwise clear the sink only after the vector it writes to was gone.
    Log::SetSink(nullptr);
    EXPECT_FALSE(cut->empty()) << "the first half still plays";
    // Half the bytes must give fewer samples than the whole file, so the missing part is not
    // padded out.
    EXPECT_LT(cut->samples(), LoadOgg(kShipped)->samples());
    ASSERT_EQ(warnings.size(), 1u) << "one warning says the file is damaged";
    EXPECT_NE(warnings[0].find("cut.ogg"), std::string::npos) << warnings[0];
}

// LoadSound tells the two kinds apart by their bytes, whatever the file is called.
TEST(VorbisDecodeTest, LoadSoundReadsWavAndOggByContent) {
    ErrorLog log;
    const std::string wav = quibtest::TempPath(".ogg");  // a WAV under the wrong name
    ASSERT_TRUE(quibtest::WriteWav16(wav, quibtest::Sine(440, 0.25f, 22050), 1, 22050));
    AudioClipPtr fromWav = LoadSound(wav, 48000);
    EXPECT_EQ(fromWav->frequency(), 48000);
    EXPECT_NEAR(fromWav->length(), 0.25f, 1e-3);
    const std::string ogg = quibtest::TempPath(".wav");  // and an Ogg Vorbis one
    Write(ogg, Bytes(kShipped));
    // Equal sample counts show that the Vorbis decoder was chosen in spite of the .wav name.
    EXPECT_EQ(LoadSound(ogg)->samples(), LoadOgg(kShipped)->samples());
    EXPECT_TRUE(log.lines.empty());
    std::remove(wav.c_str());
    std::remove(ogg.c_str());
}
