// The game's built sounds, heard the way a careful listener would: each one on the mix's
// targets, both as synthesised and as shipped, and the faults a listening found mended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/synth/clip_analysis.h"
#include "platform/synth/filter.h"
#include "platform/synth/json_fields.h"
#include "platform/synth/loudness.h"
#include "platform/synth/mix_check.h"
#include "tools/synth/ogg_vorbis.h"
#include "platform/synth/pattern.h"
#include "tools/synth/wav_file.h"

namespace fs = std::filesystem;
using namespace Synth;

namespace {

const fs::path kRecipes = fs::path(QUIB_SOURCE_DIR) / "assets" / "audio";
const fs::path kShipped = fs::path(QUIB_BUILD_ASSET_DIR) / "audio";
const fs::path kSynthesised = fs::path(QUIB_BUILD_ASSET_DIR) / ".." / "sound";

// The bytes of `path`.
std::vector<uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// The synthesised WAV of `name` ("sfx/Eat"), as the build left it.
const Buffer& Wav(const std::string& name) {
    static std::map<std::string, Buffer> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::vector<int16_t> pcm;
    EXPECT_TRUE(DecodeWav(Bytes(kSynthesised / (name + ".wav")), pcm)) << name;
    Buffer b(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) b[i] = pcm[i] / 32768.0f;
    return cache[name] = std::move(b);
}

// The recipe of `name`.
Json Recipe(const std::string& name) {
    std::ifstream in(kRecipes / (name + ".json"));
    return Json::parse(in);
}

// Every recipe's name, "sfx/..." and "music/...".
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kRecipes)) {
        if (e.path().extension() != ".json") continue;
        names.push_back(fs::relative(e.path(), kRecipes).replace_extension("").string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Level in dB of consecutive windows of `ms` milliseconds.
std::vector<double> Envelope(const Buffer& b, double ms) {
    size_t w = SecondsToSamples(ms / 1000.0);
    std::vector<double> out;
    for (size_t i = 0; i + w <= b.size(); i += w) {
        double s = 0;
        for (size_t j = i; j < i + w; ++j) s += double(b[j]) * b[j];
        out.push_back(10 * std::log10(s / w + 1e-20));
    }
    return out;
}

// `b` through a fourth-order band pass from `lo` to `hi` Hz (0 = open).
Buffer Band(const Buffer& b, double lo, double hi) {
    Buffer o = b;
    for (int pass = 0; pass < 2; ++pass) {
        Filter h(FilterType::Highpass), l(FilterType::Lowpass);
        h.SetCutoff(lo > 0 ? lo : 10);
        l.SetCutoff(hi > 0 ? hi : 20000);
        for (float& x : o) x = l.Process(lo > 0 ? h.Process(x) : x);
    }
    return o;
}

// Times (s) of the peaks of the `ms` envelope that stand `dip` dB over the valleys on both
// sides and within `range` dB of the loudest moment: the separate events a listener hears.
std::vector<double> Peaks(const Buffer& b, double ms, double dip, double range = 30.0) {
    const double pad = 0.05;
    Buffer padded(SecondsToSamples(pad), 0.0f);
    padded.insert(padded.end(), b.begin(), b.end());
    padded.resize(padded.size() + SecondsToSamples(pad), 0.0f);
    std::vector<double> e = Envelope(padded, ms), out;
    double loudest = *std::max_element(e.begin(), e.end()), valley = e[0], top = 0;
    size_t at = 0;
    bool rising = false;
    for (size_t i = 0; i < e.size(); ++i) {
        if (!rising) {
            valley = std::min(valley, e[i]);
            if (e[i] > valley + dip) rising = true, top = e[i], at = i;
        } else {
            if (e[i] > top) top = e[i], at = i;
            if (e[i] < top - dip) {
                if (top > loudest - range) out.push_back(at * ms / 1000.0 - pad);
                rising = false;
                valley = e[i];
            }
        }
    }
    return out;
}

// The spectral centroid of `b` between `from` and `to` seconds.
double Centroid(const Buffer& b, double from, double to) {
    size_t a = std::min(b.size(), SecondsToSamples(from)),
           z = std::min(b.size(), SecondsToSamples(to));
    return AnalyseClip(Buffer(b.begin() + a, b.begin() + z)).centroidHz;
}

// Whether recipe `name` is music, and a loop.
bool IsMusic(const std::string& name) {
    return name.rfind("music/", 0) == 0;
}
bool IsLoop(const std::string& name) {
    return IsMusic(name) || Recipe(name).contains("loop");
}
// The tier of the mix that recipe `name` sits in.
MixTier Tier(const std::string& name) {
    return ReadTier(Recipe(name), name);
}

// The melody of a show track (its track whose "about" is "melody") as MIDI keys in order.
std::vector<int> Melody(const std::string& name) {
    Json j = Recipe(name);
    for (const Json& track : j["tracks"]) {
        if (track.value("about", "") != "melody") continue;
        std::vector<int> keys;
        for (const Json& entry : track["sequence"]) {
            std::string text = entry.get<std::string>(), pattern = text;
            int shift = 0;
            size_t cut = text.find_first_of("+-*");
            if (cut != std::string::npos) {
                pattern = text.substr(0, cut);
                if (text[cut] != '*') shift = std::stoi(text.substr(cut));
            }
            Pattern p = ParsePattern(j["patterns"][pattern].get<std::string>(), 1.0, name);
            for (const NoteEvent& e : p.events)
                if (!e.keys.empty()) keys.push_back(e.keys.front() + shift);
        }
        return keys;
    }
    ADD_FAILURE() << name << " names no melody track";
    return {};
}

}  // namespace

// Every sound the build made is on its tier's targets, and so is what ships after encoding:
// decoded as the game decodes it, nothing clips between the samples either.
TEST(GameMix, EverySoundIsOnTheMixsTargetsAsMadeAndAsShipped) {
    std::vector<std::string> names = AllNames();
    // 31 effects, 8 tracks, CrazyArrow's two own clips, Hungry's peep, the house's purr
    ASSERT_EQ(names.size(), 43u);
    for (const std::string& name : names) {
        const Buffer& wav = Wav(name);
        ClipStats s;
        std::vector<std::string> faults = CheckMix(wav, Tier(name), IsLoop(name), &s);
        EXPECT_TRUE(faults.empty()) << name << ": " << (faults.empty() ? "" : faults[0]);
        Buffer shipped;
        ASSERT_TRUE(DecodeOggVorbis(Bytes(kShipped / (name + ".ogg")), shipped)) << name;
        EXPECT_EQ(shipped.size(), wav.size()) << name;
        EXPECT_LE(GainToDb(TruePeak(shipped, IsLoop(name))), kTruePeakCeilingDb)
            << name << " clips between its samples once encoded";
        EXPECT_NEAR(MeasureLoudness(shipped, IsLoop(name)), s.loudnessDb, 0.3) << name;
        EXPECT_EQ(fs::exists(kShipped / (name + ".wav")), false) << "no WAV ships: " << name;
    }
}

// The mix has a hierarchy: every effect names its tier; interface ticks and taps sit a few
// LU under the actions, rewards and jingles a few over them, the music under them all; and
// the short hits are as loud as the rest of their tier.
TEST(GameMix, TiersSitAFewLUApartWithTheMusicUnderThemAll) {
    std::map<MixTier, std::vector<double>> levels;
    for (const std::string& name : AllNames()) {
        if (!IsMusic(name)) EXPECT_TRUE(Recipe(name).contains("tier")) << name << " names no tier";
        levels[Tier(name)].push_back(MeasureLoudness(Wav(name), IsLoop(name)));
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    for (MixTier t : {MixTier::Interface, MixTier::Action, MixTier::Reward, MixTier::Music})
        ASSERT_FALSE(levels[t].empty()) << TierName(t);
    const double tick = median(levels[MixTier::Interface]),
                 action = median(levels[MixTier::Action]),
                 reward = median(levels[MixTier::Reward]), music = median(levels[MixTier::Music]);
    EXPECT_GE(action - tick, 2.5);
    EXPECT_LE(action - tick, 6.0);
    EXPECT_GE(reward - action, 2.5);
    EXPECT_LE(reward - action, 6.0);
    EXPECT_GE(tick - music, 3.0) << "the music sits under the quietest tier";
    EXPECT_GE(action - music, 6.0);
    EXPECT_LE(action - music, 10.0);
    // The loudest tick stays under the quietest action, the loudest action under the
    // quietest jingle.
    auto loudest = [&](MixTier t) {
        return *std::max_element(levels[t].begin(), levels[t].end());
    };
    auto quietest = [&](MixTier t) {
        return *std::min_element(levels[t].begin(), levels[t].end());
    };
    EXPECT_LT(loudest(MixTier::Interface), quietest(MixTier::Action));
    EXPECT_LT(loudest(MixTier::Action), quietest(MixTier::Reward));
    for (const char* hit : {"LampSwitch", "Slap", "BreakBone", "GymTap", "BloodSplater"}) {
        const std::string name = std::string("sfx/") + hit;
        EXPECT_NEAR(MeasureLoudness(Wav(name)), median(levels[Tier(name)]), 1.0) << hit;
    }
}

// The bass of the shows and of Hungry is held from note to note: no hole opens before a bar.
TEST(GameMix, SustainedBassLeavesNoHoleBeforeTheBar) {
    for (const char* name :
         {"music/GymShow1", "music/GymShow2", "music/GymShow3", "music/GymShow4", "music/Hungry"}) {
        std::vector<double> e = Envelope(Band(Wav(name), 0, 150), 10);
        std::vector<double> sorted = e;
        std::sort(sorted.begin(), sorted.end());
        double median = sorted[sorted.size() / 2];
        int run = 0, longest = 0;
        for (double v : e) longest = std::max(longest, run = v < median - 20 ? run + 1 : 0);
        EXPECT_LT(longest * 10, 30)
            << name << ": the bass falls silent for " << longest * 10 << " ms";
    }
}

// No track's second half is a copy of its first.
TEST(GameMix, NoTrackRepeatsItsFirstHalf) {
    for (const std::string& name : AllNames()) {
        if (!IsMusic(name)) continue;
        const Buffer& b = Wav(name);
        size_t half = b.size() / 2;
        double diff = 0, energy = 0;
        for (size_t i = 0; i < half; ++i) {
            double d = double(b[i]) - b[i + half];
            diff += d * d;
            energy += double(b[i]) * b[i];
        }
        EXPECT_GT(diff / energy, 0.1) << name << " plays its first half twice";
    }
}

// The four show tracks are four tunes, not one tune moved about, and each level is grander
// than the one before: faster, with more parts.
TEST(GameMix, TheFourShowsAreDistinctTunesGrowingGrander) {
    const std::vector<std::string> shows = {"music/GymShow1", "music/GymShow2", "music/GymShow3",
                                            "music/GymShow4"};
    std::vector<std::vector<int>> steps;
    for (const std::string& show : shows) {
        std::vector<int> keys = Melody(show), step;
        for (size_t i = 1; i < keys.size(); ++i) step.push_back(keys[i] - keys[i - 1]);
        ASSERT_GE(step.size(), 24u) << show;
        steps.push_back(step);
    }
    for (size_t a = 0; a < shows.size(); ++a) {
        for (size_t b = a + 1; b < shows.size(); ++b) {
            // The interval sequence is what a transposition keeps: compare the first 24 steps.
            int same = 0;
            for (size_t i = 0; i < 24; ++i) same += steps[a][i] == steps[b][i];
            EXPECT_LT(same, 12) << shows[a] << " and " << shows[b] << " share their tune";
        }
    }
    for (size_t i = 1; i < shows.size(); ++i) {
        Json before = Recipe(shows[i - 1]), now = Recipe(shows[i]);
        EXPECT_GT(now["tempo"].get<double>(), before["tempo"].get<double>()) << shows[i];
        EXPECT_GT(now["tracks"].size(), before["tracks"].size()) << shows[i];
    }
}

// The mouse is hit: a low hollow bonk first, then a squeak well above it that bends in pitch.
TEST(GameMix, MouseHitIsABonkAndASqueak) {
    const Buffer& b = Wav("sfx/MouseHit");
    double bonk = Centroid(b, 0.0, 0.04), squeak = Centroid(b, 0.06, 0.2);
    EXPECT_LT(bonk, 1000.0);
    EXPECT_GT(squeak, 2.0 * bonk);
    // The squeak's strongest partial moves: compare its first and last thirds.
    auto strongest = [&](double from, double to) {
        Buffer part(b.begin() + SecondsToSamples(from), b.begin() + SecondsToSamples(to));
        std::vector<double> p = PowerSpectrum(Band(part, 1500, 0), 2048);
        return std::max_element(p.begin(), p.end()) - p.begin();
    };
    EXPECT_NE(strongest(0.06, 0.1), strongest(0.15, 0.19)) << "a bare beep holds one pitch";
}

// Eating is bites at a chewing pace, each breaking into a burst of tiny crackles.
TEST(GameMix, EatIsCrunchingBitesAtAChewingPace) {
    const Buffer& b = Wav("sfx/Eat");
    std::vector<double> bites = Peaks(b, 50, 6);
    ASSERT_GE(bites.size(), 3u);
    for (size_t i = 1; i < bites.size(); ++i) EXPECT_GE(bites[i] - bites[i - 1], 0.2);
    Buffer crunch = Band(Buffer(b.begin(), b.begin() + SecondsToSamples(0.12)), 2000, 12000);
    EXPECT_GE(Peaks(crunch, 1, 6, 40).size(), 8u) << "a crunch is many crackles, not one burst";
}

// Four slaps from a hand, not a machine: four separate smacks, unevenly spaced, unequal.
TEST(GameMix, FourSlapsAreVariedAndHumanlyTimed) {
    const Buffer& b = Wav("sfx/Slap4Times");
    std::vector<double> slaps = Peaks(b, 10, 8);
    ASSERT_EQ(slaps.size(), 4u);
    std::vector<double> gaps, levels;
    for (size_t i = 1; i < slaps.size(); ++i) gaps.push_back(slaps[i] - slaps[i - 1]);
    EXPECT_GT(
        *std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()),
        0.015)
        << "slaps on an exact grid";
    for (double t : slaps) {
        Buffer part(b.begin() + SecondsToSamples(t), b.begin() + SecondsToSamples(t + 0.03));
        levels.push_back(AnalyseClip(part).loudnessDb);
    }
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()) -
                  *std::min_element(levels.begin(), levels.end()),
              1.0)
        << "four identical slaps";
}

// The laugh runs at a laughing pace, about four syllables a second.
TEST(GameMix, CartoonLaughIsSlowEnoughToReadAsALaugh) {
    std::vector<double> ha = Peaks(Wav("sfx/CartoonLaugh"), 20, 6);
    ASSERT_GE(ha.size(), 4u);
    ASSERT_LE(ha.size(), 7u);
    double pace = (ha.back() - ha.front()) / (ha.size() - 1);
    EXPECT_GT(pace, 0.18);
    EXPECT_LT(pace, 0.4);
}

// The applause is many hands: dozens of separate claps, not one crackling band.
TEST(GameMix, ApplauseIsManyClaps) {
    for (const auto& [name, least] :
         std::vector<std::pair<std::string, size_t>>{{"sfx/Showing3", 30}, {"sfx/Showing4", 40}}) {
        EXPECT_GE(Peaks(Band(Wav(name), 500, 3000), 4, 3).size(), least) << name;
    }
}
