#include "platform/audio/recipe_sound.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/vorbis_decode.h"
#include "platform/log.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Recipe(const std::string& stem) {
    return Read(std::string(QUIB_SOURCE_DIR) + "/assets/audio/" + stem + ".json");
}

// A store in memory in place of the browser's, with the warnings logged while it lives.
struct FakeStore {
    std::map<std::string, std::string> entries;
    int reads = 0;
    int writes = 0;
    std::vector<std::string> warnings;
    FakeStore() {
        ForgetSynthesisedSounds();
        RenderedSoundStore s;
        s.read = [this](const std::string& key, std::string* bytes) {
            ++reads;
            auto it = entries.find(key);
            if (it == entries.end()) return false;
            *bytes = it->second;
            return true;
        };
        s.write = [this](const std::string& key, const std::string& bytes) {
            ++writes;
            entries[key] = bytes;
        };
        SetRenderedSoundStore(std::move(s));
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level != LogLevel::Info) warnings.push_back(text);
        });
    }
    ~FakeStore() {
        Log::SetSink(nullptr);
        SetRenderedSoundStore({});
        ForgetSynthesisedSounds();
    }
};

SynthesisCounts Since(const SynthesisCounts& before) {
    const SynthesisCounts now = SynthesisCounters();
    return {now.rendered - before.rendered, now.fromStore - before.fromStore,
            now.damaged - before.damaged};
}
}  // namespace

// A rendering is stored under its recipe's key; the next start reads the same samples back
// instead of rendering, music included (kept for the run as a rendered track is).
TEST(RecipeSoundStoreTest, TheSecondStartReadsWhatTheFirstRendered) {
    for (const std::string stem : {"sfx/Coin", "music/Whack"}) {
        FakeStore store;
        testsupport::TempDir dir;
        const std::string recipe = dir.File("Sound.json");
        std::ofstream(recipe, std::ios::binary) << Recipe(stem);
        const SynthesisCounts start = SynthesisCounters();
        AudioClipPtr first = SynthesiseSound(recipe, 48000);
        ASSERT_FALSE(first->empty()) << stem;
        ASSERT_EQ(store.entries.size(), 1u) << stem;
        EXPECT_EQ(store.entries.begin()->first, RenderedSoundKey(Recipe(stem)));
        EXPECT_EQ(Since(start).rendered, 1) << stem;

        ForgetSynthesisedSounds();  // a new start: only the store remembers
        AudioClipPtr again = SynthesiseSound(recipe, 48000);
        EXPECT_EQ(again->data(), first->data()) << stem << ": the same samples";
        EXPECT_EQ(again->frequency(), 48000);
        EXPECT_EQ(Since(start).rendered, 1) << stem << ": not rendered again";
        EXPECT_EQ(Since(start).fromStore, 1) << stem;
        EXPECT_EQ(store.writes, 1) << stem;
        EXPECT_TRUE(store.warnings.empty()) << stem;

        // Music read back is kept for the run like a rendered track; an effect is asked again.
        const int reads = store.reads;
        SynthesiseSound(recipe, 48000);
        EXPECT_EQ(store.reads - reads, stem == "music/Whack" ? 0 : 1) << stem;
    }
}

// The key follows the recipe's text: a changed recipe is rendered again, not read back.
TEST(RecipeSoundStoreTest, AChangedRecipeIsRenderedAgain) {
    FakeStore store;
    testsupport::TempDir dir;
    const std::string recipe = dir.File("Coin.json");
    std::ofstream(recipe, std::ios::binary) << Recipe("sfx/Coin");
    AudioClipPtr coin = SynthesiseSound(recipe);
    std::ofstream(recipe, std::ios::binary) << Recipe("sfx/Bonk");
    const SynthesisCounts start = SynthesisCounters();
    AudioClipPtr pop = SynthesiseSound(recipe);
    EXPECT_EQ(Since(start).rendered, 1);
    EXPECT_EQ(Since(start).fromStore, 0);
    EXPECT_NE(pop->data(), coin->data());
    EXPECT_EQ(store.entries.size(), 2u);
    EXPECT_NE(RenderedSoundKey(Recipe("sfx/Coin")), RenderedSoundKey(Recipe("sfx/Coin") + " "));
}

// A damaged entry (cut short, a sample changed, another layout or rate, not ours at all) is
// noticed: one warning naming the recipe, the sound rendered as without a store, and the entry
// written again whole.
TEST(RecipeSoundStoreTest, ADamagedEntryIsRenderedAgainWithOneWarning) {
    const struct {
        const char* what;
        void (*damage)(std::string&);
        const char* says;
    } cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 3); }, "cut short"},
        {"a sample changed", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
        {"another layout", [](std::string& b) { b[4] = 99; }, "layout"},
        {"another rate", [](std::string& b) { b[9] ^= 0x01; }, "sample rate"},
        {"not a rendering", [](std::string& b) { b = "garbage"; }, "not a kept rendering"},
        {"empty", [](std::string& b) { b.clear(); }, "not a kept rendering"},
    };
    for (const auto& c : cases) {
        FakeStore store;
        testsupport::TempDir dir;
        const std::string recipe = dir.File("Coin.json");
        std::ofstream(recipe, std::ios::binary) << Recipe("sfx/Coin");
        AudioClipPtr rendered = SynthesiseSound(recipe);
        ASSERT_EQ(store.entries.size(), 1u);
        std::string& entry = store.entries.begin()->second;
        const std::string whole = entry;
        c.damage(entry);
        const SynthesisCounts start = SynthesisCounters();
        AudioClipPtr again = SynthesiseSound(recipe);
        EXPECT_EQ(again->data(), rendered->data()) << c.what << ": never silence";
        EXPECT_EQ(Since(start).damaged, 1) << c.what;
        EXPECT_EQ(Since(start).rendered, 1) << c.what;
        ASSERT_EQ(store.warnings.size(), 1u) << c.what;
        EXPECT_NE(store.warnings[0].find("Coin.json"), std::string::npos) << store.warnings[0];
        EXPECT_NE(store.warnings[0].find(c.says), std::string::npos) << store.warnings[0];
        EXPECT_EQ(entry, whole) << c.what << ": written again whole";
    }
}

// Packing keeps every sample (the extremes and the sign) and whether the sound is music.
TEST(RecipeSoundStoreTest, PackedSamplesComeBackExactly) {
    const std::vector<int16_t> pcm = {0, 1, -1, 32767, -32768, 12345, -2};
    for (bool music : {false, true}) {
        std::vector<int16_t> back;
        std::string why;
        bool wasMusic = !music;
        ASSERT_TRUE(UnpackRenderedSound(PackRenderedSound(pcm, music), &back, &why, &wasMusic))
            << why;
        EXPECT_EQ(back, pcm);
        EXPECT_EQ(wasMusic, music);
    }
    std::vector<int16_t> none;
    EXPECT_TRUE(UnpackRenderedSound(PackRenderedSound({}, false), &none, nullptr));
    EXPECT_TRUE(none.empty());
}
