// Tests of the build-time sound synthesiser and of every sound recipe of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/synth/clip_analysis.h"
#include "platform/synth/loop_seam.h"
#include "platform/synth/loudness.h"
#include "platform/synth/mix_check.h"
#include "platform/synth/music_track.h"
#include "platform/synth/pattern.h"
#include "platform/synth/recipe.h"
#include "tools/synth/wav_file.h"

namespace fs = std::filesystem;
using namespace Synth;

namespace {

// Points into the source tree, so the tests below read the recipes as they are edited there.
const fs::path kAudioDir = fs::path(QUIB_SOURCE_DIR) / "assets" / "audio";

// Renders an inline recipe text.
Rendered RenderText(const std::string& text) {
    return RenderRecipe(Json::parse(text), "inline");
}

// The RMS of `b` in dB, measured plainly (independent of the synthesiser's loudness meter).
double PlainRmsDb(const Buffer& b) {
    // Summing in double keeps the many small squares exact enough. Ten times the log of the mean
    // square equals twenty times the log of the RMS: a sine of amplitude 1 has mean square 0.5 and
    // reads about -3 dB. The buffer must hold some non-zero sample for the result to be finite.
    double sum = 0.0;
    for (float x : b) sum += double(x) * x;
    return 10.0 * std::log10(sum / b.size());
}

// The `q`-quantile (0..1) of the sample-to-sample steps of `b`.
double StepQuantile(const Buffer& b, double q) {
    // The buffer needs at least two samples, because n samples give n - 1 steps and the lookup
    // below needs one step to land on.
    std::vector<double> steps;
    for (size_t i = 1; i < b.size(); ++i) steps.push_back(std::fabs(double(b[i]) - b[i - 1]));
    std::sort(steps.begin(), steps.end());
    // The fractional index is truncated, with no interpolation. With 1001 steps and q = 0.995 it
    // picks sorted step 995, so only the five largest steps lie above the result.
    return steps[static_cast<size_t>(q * (steps.size() - 1))];
}

// A temporary folder for recipe files, removed at the end of the test.
struct TempDir {
    fs::path path;
    TempDir() {
        // The running test's name is part of the folder name, so two tests do not share a folder.
        // current_test_info() is null outside a running test, so a TempDir must be created inside
        // a test body and not as a global.
        path = fs::temp_directory_path() /
               ("quib_synth_test_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    // Being a destructor, this also runs when an ASSERT returns early from the test.
    ~TempDir() { fs::remove_all(path); }
    // Writes `text` to file `name` in the folder and returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // flushed to disk before the caller gets the path and renders from it.
        std::ofstream(path / name) << text;
        return (path / name).string();
    }
};

// Mixes two noise sources with a filter sweep, a delay and a reverb, so that repeatability is
// tested through many stages at once. SameRecipeGivesSameBytes searches this text for the exact
// characters of the seed field, so that field's spelling and spacing must stay as they are.
const char* kNoisyTone = R"({"kind": "effect", "seed": 4, "layers": [
    {"wave": "saw", "note": "A3", "duration": 0.8, "noise": 0.3, "env": {"a": 0.01, "d": 0.1, "s": 0.7, "r": 0.2},
     "filters": [{"type": "lowpass", "cutoff": [[0, 300], [0.8, 4000]], "q": 4}]},
    {"wave": "pink", "start": 0.2, "duration": 0.3, "gain": 0.3}],
  "fx": [{"type": "delay", "time": 0.1, "feedback": 0.4, "mix": 0.3}, {"type": "reverb", "size": 0.6, "mix": 0.2}]})";

}  // namespace

TEST(SynthRender, SameRecipeGivesSameBytes) {
    auto a = EncodeWav(RenderText(kNoisyTone).samples);
    auto b = EncodeWav(RenderText(kNoisyTone).samples);
    EXPECT_EQ(a, b);
    // A different seed changes the noise, so the seed really drives it.
    std::string reseeded = kNoisyTone;
    // The 9 is the length of the replaced text: six characters for the quoted word, then the
    // colon, the space and the digit. If the seed field were not found, replace would throw
    // std::out_of_range and the test would fail.
    reseeded.replace(reseeded.find("\"seed\": 4"), 9, "\"seed\": 5");
    EXPECT_NE(a, EncodeWav(RenderText(reseeded).samples));
    // Repeats the check on a recipe file of the game, which goes through RenderRecipeFile and is a
    // loop, unlike the inline effect above.
    auto shower1 =
        EncodeWav(RenderRecipeFile((kAudioDir / "sfx" / "Shower.json").string()).samples);
    auto shower2 =
        EncodeWav(RenderRecipeFile((kAudioDir / "sfx" / "Shower.json").string()).samples);
    EXPECT_EQ(shower1, shower2);
}

TEST(SynthRender, WavIsSixteenBitMonoAt44100) {
    Rendered r = RenderText(kNoisyTone);
    auto bytes = EncodeWav(r.samples);
    // Must be an ASSERT: the header bytes read below would be out of bounds in a shorter result.
    // 44 bytes is the size of a plain PCM WAV header.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(bytes[22] | bytes[23] << 8, 1);  // channels
    // WAV fields are little-endian, lowest byte first: 44100 is stored as 68, 172, 0, 0, and 68 +
    // 172 * 256 = 44100.
    EXPECT_EQ(bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24, 44100);
    EXPECT_EQ(bytes[34] | bytes[35] << 8, 16);  // bits per sample
    std::vector<int16_t> pcm;
    ASSERT_TRUE(DecodeWav(bytes, pcm));
    // With one channel, each rendered sample becomes exactly one PCM value, so the counts match
    // without a factor.
    EXPECT_EQ(pcm.size(), r.samples.size());
}

// Recipes built to overload: huge gains, drive, stacked layers, a single spike.
TEST(SynthRender, NeverClips) {
    // The second recipe is the subtle one: a burst of about a millisecond over a very quiet sine
    // has a low average but a high peak, so raising it to a loudness target pulls against the peak
    // ceiling. The third sends overloaded instruments and drums through the music path.
    const char* loud[] = {
        R"({"kind": "effect", "layers": [{"wave": "square", "note": "C3", "duration": 1.0, "gain": 16, "db": 24},
            {"wave": "saw", "note": "C4", "duration": 1.0, "gain": 16, "drive": 10}]})",
        R"({"kind": "effect", "layers": [{"wave": "noise", "duration": 0.001, "gain": 16,
            "env": {"a": 0.0005, "d": 0.002, "s": 0, "r": 0.001}},
            {"wave": "sine", "freq": 60, "start": 0.1, "duration": 0.5, "gain": 0.01}]})",
        R"({"kind": "music", "tempo": 120, "bars": 2, "loudness": -6,
            "instruments": {"x": {"wave": "square", "gain": 16}},
            "tracks": [{"instrument": "x", "pattern": "C3maj7:8"}, {"drums": true, "pattern": "k cr s k", "gain": 16}]})"};
    for (const char* text : loud) {
        Rendered r = RenderText(text);
        EXPECT_LE(PeakLevel(r.samples), kPeakCeiling + 1e-6) << text;
        // The true peak estimates the waveform between samples, which can rise above the largest
        // sample, so it is checked apart from the plain peak. The 0.01 dB leaves room for
        // rounding.
        EXPECT_LE(GainToDb(TruePeak(r.samples, r.loop)), kSynthTruePeakDb + 0.01) << text;
        std::vector<int16_t> pcm;
        ASSERT_TRUE(DecodeWav(EncodeWav(r.samples), pcm));
        int16_t most = 0;
        for (int16_t s : pcm) most = std::max<int16_t>(most, static_cast<int16_t>(std::abs(s)));
        // Checks the final 16-bit values too, after encoding: 32767 * 0.9 is about 29490, roughly
        // 0.9 dB below full scale.
        EXPECT_LT(most, 32767 * 0.9) << text;
    }
}

TEST(SynthRender, LoudnessIsNormalised) {
    // Builds the same one-second triangle note with only the gain and kind varying, so any
    // difference in level between two renders comes from the gain.
    auto tone = [](double gain, const char* kind) {
        return std::string(R"({"kind": ")") + kind +
               R"(", "layers": [{"wave": "triangle", "note": "A4",
            "duration": 1.0, "gain": )" +
               std::to_string(gain) + "}]}";
    };
    // The gains 0.02 and 3.0 are a factor of 150 apart, about 43.5 dB, which normalising has to
    // remove.
    Rendered quiet = RenderText(tone(0.02, "effect"));
    Rendered loud = RenderText(tone(3.0, "effect"));
    EXPECT_NEAR(quiet.loudnessDb, kEffectLoudnessDb, 0.2);
    // The quiet render is judged by the loudness it reports and this one by measuring its samples
    // again, so both the reported figure and the audio itself are covered.
    EXPECT_NEAR(MeasureLoudness(loud.samples), kEffectLoudnessDb, 0.2);
    // Measured plainly, the two renders of one tone at different gains come out equally loud.
    EXPECT_NEAR(PlainRmsDb(quiet.samples), PlainRmsDb(loud.samples), 0.2);
    // Music sits at its own, lower target.
    Rendered music = RenderText(R"({"kind": "music", "tempo": 120, "bars": 2,
        "instruments": {"t": {"wave": "triangle", "env": {"a": 0.01, "d": 0.1, "s": 1.0, "r": 0.01}}},
        "tracks": [{"instrument": "t", "pattern": "A4:8"}]})");
    EXPECT_NEAR(music.loudnessDb, kMusicLoudnessDb, 0.2);
    // Both clips hold the same steady A4 triangle, so their plain RMS levels should differ by just
    // the gap between the two targets. The tolerance is wider here because the envelopes and clip
    // lengths differ.
    EXPECT_NEAR(PlainRmsDb(music.samples) - PlainRmsDb(quiet.samples),
                kMusicLoudnessDb - kEffectLoudnessDb, 0.5);
}

TEST(SynthLoop, FoldKeepsTheSeamSmooth) {
    // A 440 Hz sine cut where it is near its crest: a plain cut would jump by about 1.
    Buffer b(44100);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(std::sin(2 * kPi * 440 * i / 44100.0));
    // 22050 samples hold exactly 220 cycles of 440 Hz, and 25 more add about a quarter cycle. The
    // last kept sample is therefore near 1 while the first is 0.
    size_t length = 22050 + 25;
    // Proves that the plain cut really jumps; without this, the smoothness check below could pass
    // even if FoldLoop did nothing.
    ASSERT_GT(std::fabs(b[length - 1] - b[0]), 0.5);
    // The buffer is longer than the loop, so there is material past the cut to fold back in; the
    // 0.05 s fold spans 2205 samples. FoldLoop also has to trim the buffer to the loop length.
    FoldLoop(b, length, SecondsToSamples(0.05));
    ASSERT_EQ(b.size(), length);
    // A 440 Hz sine of amplitude 1 moves at most 2 * pi * 440 / 44100, about 0.063, per sample, so
    // 0.07 allows the wave's own step and hardly more.
    EXPECT_LT(std::fabs(b.back() - b.front()), 0.07);
}

TEST(SynthLoop, MusicWrapsTailsOntoTheStart) {
    // One note on the very last beat, with a long reverb and echoes: its tail must ring at the
    // start of the loop, and the seam must not step.
    Rendered r = RenderText(R"({"kind": "music", "tempo": 120, "bars": 2,
        "instruments": {"pad": {"wave": "triangle", "env": {"a": 0.05, "d": 0.2, "s": 0.8, "r": 0.6}}},
        "tracks": [{"instrument": "pad", "pattern": "r:7 C4maj:1",
                    "fx": [{"type": "delay", "beats": 0.5, "feedback": 0.5, "mix": 0.5}]}],
        "fx": [{"type": "reverb", "size": 0.9, "mix": 0.4}]})");
    // Two bars of four beats at 120 beats a minute last 8 * 0.5 = 4 seconds. The length must be
    // exact: tails may not lengthen the loop. It also keeps the slices below in range.
    ASSERT_EQ(r.samples.size(), SecondsToSamples(4.0));
    // The chord starts after seven beats of rest, at 3.5 s, so nothing is struck in the first 0.3
    // s and any sound there is the wrapped tail.
    Buffer head(r.samples.begin(), r.samples.begin() + SecondsToSamples(0.3));
    // This stretch lies in the rest before the chord, long after the wrapped tail began to fade.
    // Comparing the head with it shows a decaying tail and not a constant background.
    Buffer middle(r.samples.begin() + SecondsToSamples(2.5),
                  r.samples.begin() + SecondsToSamples(3.0));
    EXPECT_GT(AnalyseClip(head).rms, 0.01);
    EXPECT_GT(AnalyseClip(head).rms, 4 * AnalyseClip(middle).rms);
    EXPECT_LT(std::fabs(r.samples.back() - r.samples.front()), 0.05);
}

TEST(SynthRecipe, MalformedRecipesFailNamingTheFile) {
    TempDir dir;
    // Each case pairs a faulty recipe with a fragment the error message must contain, mostly the
    // offending word itself, so that the author of a recipe can find the mistake.
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"broken.json", "{\"kind\": \"effect\", \"layers\": [", "malformed JSON"},
        {"kind.json", R"({"kind": "song"})", "kind"},
        {"field.json", R"({"kind": "effect", "layers": [{"wav": "sine"}]})",
         "unknown field \"wav\""},
        {"wave.json", R"({"kind": "effect", "layers": [{"wave": "sawtooth"}]})", "sawtooth"},
        {"range.json", R"({"kind": "effect", "layers": [{"freq": -5}]})", "freq"},
        {"empty.json", R"({"kind": "effect", "layers": []})", "layers"},
        {"note.json",
         R"({"kind": "music", "instruments": {"a": {}}, "tracks": [{"instrument": "a", "pattern": "C4 H9"}]})",
         "H9"},
        {"pattern.json",
         R"({"kind": "music", "instruments": {"a": {}}, "tracks": [{"instrument": "a", "sequence": ["Nope"]}]})",
         "Nope"},
        {"instrument.json",
         R"({"kind": "music", "tracks": [{"instrument": "ghost", "pattern": "C4"}]})", "ghost"},
        {"drum.json", R"({"kind": "music", "tracks": [{"drums": true, "pattern": "C4"}]})", "drum"},
        {"fx.json", R"({"kind": "effect", "layers": [{}], "fx": [{"type": "flanger"}]})",
         "flanger"},
        {"uneven.json",
         R"({"kind": "music", "patterns": {"P": "k r:3"}, "tracks": [{"drums": true, "sequence": ["P"]}]})",
         "whole number"},
    };
    for (const Case& c : cases) {
        std::string path = dir.Write(c.file, c.text);
        try {
            RenderRecipeFile(path);
            // Reached only if the render did not throw. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << c.file << " rendered";
        } catch (const SynthError& e) {
            std::string what = e.what();
            // The message must hold the full path as well as the cause, since a build renders many
            // recipes and the cause alone would not tell which one is at fault.
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    // This file is never written, so the error has to come from opening it, and it must be the
    // same exception type naming the path.
    std::string missing = (dir.path / "absent.json").string();
    try {
        RenderRecipeFile(missing);
        ADD_FAILURE() << "a missing recipe rendered";
    } catch (const SynthError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
}

TEST(SynthPattern, ReadsNotesChordsLengthsAndVelocities) {
    // The 1.0 is the length of a token that gives none. The bar line and the rest yield no event,
    // which leaves seven events from the other tokens.
    Pattern p = ParsePattern("C4 A4:0.5 Bb3:1/3@0.5 | C4maj:2 60+64 r:2 k sh:0.25", 1.0, "test");
    ASSERT_EQ(p.events.size(), 7u);
    EXPECT_EQ(p.events[0].keys, std::vector<int>({60}));
    EXPECT_EQ(p.events[1].keys, std::vector<int>({69}));
    EXPECT_DOUBLE_EQ(p.events[1].beat, 1.0);
    EXPECT_EQ(p.events[2].keys, std::vector<int>({58}));
    EXPECT_NEAR(p.events[2].length, 1.0 / 3.0, 1e-12);
    EXPECT_DOUBLE_EQ(p.events[2].velocity, 0.5);
    EXPECT_EQ(p.events[3].keys, std::vector<int>({60, 64, 67}));
    EXPECT_EQ(p.events[4].keys, std::vector<int>({60, 64}));
    EXPECT_EQ(p.events[5].drum, "k");
    // The rest still takes up time: the drum hit falls after 1 + 0.5 + 1/3 + 2 + 1 + 2 beats,
    // about 6.83, although it is only the sixth event.
    EXPECT_NEAR(p.events[5].beat, 1 + 0.5 + 1.0 / 3 + 2 + 1 + 2, 1e-9);
    EXPECT_NEAR(p.beats, 1 + 0.5 + 1.0 / 3 + 2 + 1 + 2 + 1 + 0.25, 1e-9);
    EXPECT_NEAR(MidiToHz(69), 440.0, 1e-9);
    EXPECT_NEAR(MidiToHz(57), 220.0, 1e-9);
    // In turn: an unknown note letter, a missing octave, an unknown chord, a zero length, a
    // velocity of 2 and a length that is no number.
    for (const char* bad : {"H4", "C", "C4maj9", "C4:0", "C4@2", "C4:x"}) {
        EXPECT_THROW(ParsePattern(bad, 1.0, "test"), SynthError) << bad;
    }
}

TEST(SynthPattern, SwingDelaysOnlyTheOffBeats) {
    EXPECT_DOUBLE_EQ(SwingBeat(3.0, 0.6), 3.0);
    EXPECT_DOUBLE_EQ(SwingBeat(2.5, 0.0), 2.5);
    // Full swing moves the half-beat a quarter beat later, and smaller amounts move it in
    // proportion: 2/3 gives 2.5 + 0.25 * 2/3, about 2.667, the last third of the beat.
    EXPECT_DOUBLE_EQ(SwingBeat(2.5, 1.0), 2.75);
    EXPECT_NEAR(SwingBeat(2.5, 2.0 / 3.0), 2.0 + 2.0 / 3.0, 1e-12);  // the triplet feel
    // Swing must keep the order of notes: one late in a beat may not be pushed onto or past the
    // next beat.
    EXPECT_LT(SwingBeat(2.75, 0.5), SwingBeat(3.0, 0.5));
}

// ---------------------------------------------------------------- the game's own recipes

namespace {

// Names are recipe paths under sfx without the extension. A new recipe must be added to the
// matching list, because EveryEffectAndTrackHasARecipe also compares the total count.
const std::vector<std::string> kEffects = {
    "Shower",     "LampSwitch",       "Eat",          "DrinkPoison",
    "BreakBone",  "ManGrunt",         "BloodSplater", "Bonk",
    "MouseHit",   "CartoonLaugh",     "Lose",         "DrinkHeal",
    "Slap",       "RecoverAllStats",  "BallTouch",    "EatChilli",
    "Slap4Times", "Energy",           "OpenMouth",    "Fail",
    "Win",        "Practice",         "Soap",         "GymTap",
    "Showing1",   "Showing2",         "Showing3",     "Showing4",
    "Coin",       "PracticeComplete", "CollectCoin"};
// "Practice" is in both lists without a clash, since the folder is part of the key: sfx/Practice
// and music/Practice.
const std::vector<std::string> kMusic = {"Whack",    "Hit",      "Hungry",   "GymShow1",
                                         "GymShow2", "GymShow3", "GymShow4", "Practice"};
// A scene's own clips, played by its own sound player.
const std::vector<std::string> kSceneClips = {"crazyarrow/Throw", "crazyarrow/Arrive", "hungry/Peep",
                                              "home/Purr"};

// Every recipe under assets/audio, rendered once for all the tests below.
const std::map<std::string, Rendered>& AllRecipes() {
    // A function-local static is filled on the first call, so the rendering cost falls on
    // whichever test asks first. If a recipe throws, the static stays uninitialised and the next
    // caller tries again.
    static const std::map<std::string, Rendered> all = [] {
        std::map<std::string, Rendered> m;
        for (const auto& entry : fs::recursive_directory_iterator(kAudioDir)) {
            if (entry.path().extension() != ".json") continue;
            std::string rel = fs::relative(entry.path(), kAudioDir).replace_extension().string();
            m[rel] = RenderRecipeFile(entry.path().string());
        }
        return m;
    }();
    return all;
}

}  // namespace

TEST(GameSounds, EveryEffectAndTrackHasARecipe) {
    const auto& all = AllRecipes();
    for (const auto& name : kEffects) EXPECT_TRUE(all.count("sfx/" + name)) << name;
    for (const auto& name : kMusic) EXPECT_TRUE(all.count("music/" + name)) << name;
    for (const auto& name : kSceneClips) EXPECT_TRUE(all.count(name)) << name;
    // The lookups above catch a missing recipe; the equal count catches an extra one that no list
    // names.
    EXPECT_EQ(all.size(), kEffects.size() + kMusic.size() + kSceneClips.size());
}

TEST(GameSounds, EveryRecipeRendersSanely) {
    for (const auto& [name, r] : AllRecipes()) {
        ClipStats s = AnalyseClip(r.samples);
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        bool music = name.rfind("music/", 0) == 0;
        if (music) {
            EXPECT_TRUE(r.loop) << name;
            EXPECT_GE(s.seconds, 20.0) << name;
            EXPECT_LE(s.seconds, 60.0) << name;
            EXPECT_NEAR(r.loudnessDb, kMusicLoudnessDb, 0.5) << name;
        } else {
            // Shower is the one clip outside music that must loop, which also exempts it from the
            // length limit below.
            EXPECT_EQ(r.loop, name == "sfx/Shower") << name;
            if (!r.loop) {
                EXPECT_LT(s.seconds, 4.0) << name;
            }
            EXPECT_GT(s.seconds, 0.03) << name;
            std::ifstream in(kAudioDir / (name + ".json"));
            // The recipe is parsed again to learn its mix tier, because the expected loudness of
            // an effect depends on that tier, while music has a single target.
            const MixTier tier = ReadTier(Json::parse(in), name);
            EXPECT_NEAR(r.loudnessDb, TargetFor(tier).loudnessDb, 3.0) << name;
        }
        EXPECT_LE(s.peak, kPeakCeiling + 1e-6) << name;
        EXPECT_LE(GainToDb(s.truePeak), kSynthTruePeakDb + 0.01) << name;
        // Only a loop plays its end into its start. Using the 0.995 quantile and not the largest
        // step keeps one sharp attack inside the clip from excusing a click at the seam.
        if (r.loop) {
            // The step across the seam is no bigger than the clip's ordinary steps.
            EXPECT_LE(s.seamJump, StepQuantile(r.samples, 0.995)) << name;
        }
    }
}

TEST(GameSounds, EffectsSoundLikeTheirNames) {
    const auto& all = AllRecipes();
    // Gives the spectral centroid, the average frequency weighted by strength, of a time window in
    // seconds; a higher value sounds brighter. The default end of 100 s means the whole clip, as
    // both ends are clamped to its length.
    auto centroid = [&](const std::string& name, double from = 0.0, double to = 100.0) {
        const Buffer& b = all.at("sfx/" + name).samples;
        size_t a = std::min(b.size(), SecondsToSamples(from)),
               z = std::min(b.size(), SecondsToSamples(to));
        return AnalyseClip(Buffer(b.begin() + a, b.begin() + z)).centroidHz;
    };
    // Bright things are bright, thumps are low.
    EXPECT_GT(centroid("MouseHit"), 1500.0);
    EXPECT_GT(centroid("CollectCoin"), 3000.0);
    // The window leaves out the first 0.4 s, so only the later part of the clip has to be bright.
    EXPECT_GT(centroid("DrinkHeal", 0.4, 1.6), 3000.0);
    EXPECT_GT(centroid("Shower"), 1500.0);
    EXPECT_LT(centroid("Bonk"), 800.0);
    EXPECT_LT(centroid("GymTap"), 600.0);
    EXPECT_LT(centroid("Lose"), 900.0);
    EXPECT_LT(centroid("ManGrunt"), 900.0);
    // The coin chime rises: its second note is higher than its first.
    EXPECT_LT(centroid("Coin", 0.0, 0.11), centroid("Coin", 0.15, 0.4));
    // The sad trombone falls.
    EXPECT_GT(centroid("Lose", 0.0, 0.35), centroid("Lose", 1.3, 2.0));
    // Four slaps are four bursts: four separate loud moments.
    const Buffer& four = all.at("sfx/Slap4Times").samples;
    int bursts = 0;
    bool inside = false;
    // Walks in blocks of 64 samples, about 1.5 ms, and takes each block's peak, so the zero
    // crossings of the wave do not look like silence.
    for (size_t i = 0; i < four.size(); i += 64) {
        double peak = 0.0;
        // The bound is clamped because the last block may be shorter than 64 samples.
        for (size_t j = i; j < std::min(four.size(), i + 64); ++j)
            peak = std::max(peak, double(std::fabs(four[j])));
        if (!inside && peak > 0.3) ++bursts;
        // Two thresholds keep one slap from counting twice: a burst starts above 0.3 and ends only
        // when a block's peak is 0.1 or less. Peaks of 0.5, 0.2, 0.4, 0.05, 0.35 count as two
        // bursts, since the dip to 0.2 does not end the first. This update must follow the count,
        // which relies on the previous block's state.
        inside = peak > 0.1 ? (inside || peak > 0.3) : false;
    }
    EXPECT_EQ(bursts, 4);
}
