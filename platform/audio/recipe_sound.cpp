/*
 * Turns a JSON recipe into a mono clip, using the cheapest source that has it: music already in
 * memory, then a rendering kept in the store, then the synthesiser. SynthesiseSound drives this;
 * the store is addressed by a hash of the recipe's text, and its bytes are written and checked by
 * the pack and unpack pair. All sources hold 16-bit samples at the synthesiser's rate, and
 * resampling comes last, so one rendering serves every target rate. The shared maps and counters
 * are not locked here, so calls must not overlap.
 */
#include "platform/audio/recipe_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/file_check.h"
#include "platform/log.h"
#include "platform/synth/recipe.h"

namespace platform {
namespace {

// Rendered music by recipe path: mono 16-bit samples at the synthesiser's rate.
std::map<std::string, std::vector<int16_t>>& KeptMusic() {
    static std::map<std::string, std::vector<int16_t>> kept;
    return kept;
}

RenderedSoundStore& Kept() {
    static RenderedSoundStore store;
    return store;
}

SynthesisCounts g_counts;

// The layout of a kept rendering; a change to it, or to what the synthesiser makes of a
// recipe, takes a new number so that every device renders again.
constexpr uint32_t kRenderedLayout = 1;
constexpr char kMagic[4] = {'Q', 'S', 'N', 'D'};
// Byte offsets: magic 0, layout 4 (three bytes), music flag 7, sample rate 8, sample count 12,
// checksum 16; the samples start at 24.
constexpr size_t kHeader = 4 + 4 + 4 + 4 + 8;

// Serves both the store keys and the sample checksum, so changing it makes existing renderings
// unfindable.
uint64_t Fnv1a(const void* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

void PutLe(std::string& out, uint64_t v, int bytes) {
    // Lowest byte first whatever the machine's own order: 0x1234 in two bytes is written as 34 12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint64_t GetLe(const std::string& in, size_t at, int bytes) {
    uint64_t v = 0;
    // Without the step through unsigned char, a byte of 0x80 or more could sign-extend and fill
    // the higher bits with ones. The caller has to make sure the bytes are in range.
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A dot in first place is not an extension: "a/hit.json" gives "hit", but ".json" stays whole.
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}


AudioClipPtr Failed(const std::string& path, const std::string& why) {
    Log::Error("Audio recipe " + path + " could not be rendered: " + why);
    auto clip = std::make_shared<AudioClip>();
    clip->name = BaseName(path);
    return clip;
}

}  // namespace

void SetRenderedSoundStore(RenderedSoundStore store) {
    Kept() = std::move(store);
}

// The key depends on the layout, the sample rate and the exact text, so any edit to a recipe, even
// to its spacing, leads to a new rendering, and files with equal text share one.
std::string RenderedSoundKey(const std::string& recipeText) {
    char key[64];
    std::snprintf(key, sizeof key, "v%u/%d/%016llx", static_cast<unsigned>(kRenderedLayout),
                  Synth::kSampleRate,
                  static_cast<unsigned long long>(Fnv1a(recipeText.data(), recipeText.size())));
    return key;
}

std::string PackRenderedSound(const std::vector<int16_t>& pcm, bool music) {
    std::string out(kMagic, 4);
    PutLe(out, kRenderedLayout, 3);
    PutLe(out, music ? 1 : 0, 1);
    PutLe(out, static_cast<uint32_t>(Synth::kSampleRate), 4);
    PutLe(out, pcm.size(), 4);
    std::string samples;
    samples.reserve(pcm.size() * 2);
    for (int16_t v : pcm) PutLe(samples, static_cast<uint16_t>(v), 2);
    PutLe(out, Fnv1a(samples.data(), samples.size()), 8);
    return out + samples;
}

bool UnpackRenderedSound(const std::string& bytes, std::vector<int16_t>* pcm, std::string* why,
                         bool* music) {
    auto fail = [why](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    // The size test comes first because the header reads below do not check their range. The
    // output is left alone until every test has passed, so after a failure the caller can still
    // render into it.
    if (bytes.size() < kHeader || bytes.compare(0, 4, kMagic, 4) != 0)
        return fail("not a kept rendering");
    if (GetLe(bytes, 4, 3) != kRenderedLayout) return fail("another layout");
    if (GetLe(bytes, 7, 1) > 1) return fail("an unknown kind");
    if (GetLe(bytes, 8, 4) != static_cast<uint64_t>(Synth::kSampleRate))
        return fail("another sample rate");
    const uint64_t count = GetLe(bytes, 12, 4);
    // Three samples must make exactly 24 + 6 = 30 bytes. The count is held in 64 bits, so doubling
    // it cannot overflow.
    if (bytes.size() != kHeader + 2 * count)
        return fail("cut short or too long (" + std::to_string(bytes.size()) + " bytes for " +
                    std::to_string(count) + " samples)");
    if (GetLe(bytes, 16, 8) != Fnv1a(bytes.data() + kHeader, bytes.size() - kHeader))
        return fail("its samples do not match their checksum");
    if (music) *music = GetLe(bytes, 7, 1) == 1;
    pcm->resize(count);
    for (size_t i = 0; i < count; ++i)
        (*pcm)[i] = static_cast<int16_t>(static_cast<uint16_t>(GetLe(bytes, kHeader + 2 * i, 2)));
    return true;
}

SynthesisCounts SynthesisCounters() {
    return g_counts;
}

std::string RecipeFor(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    // A recipe stands in only for a sound file that is absent: "sfx/hit.wav" leads to
    // "sfx/hit.json" if that passes its own check. A dot in a folder name alone, as in "a.b/hit",
    // does not count as an extension.
    if (!FileCheck::Check(path, FileCheck::kSoundCap).absent) return "";
    const std::string recipe = path.substr(0, dot) + ".json";
    return FileCheck::Check(recipe, FileCheck::kJsonCap).ok ? recipe : "";
}

AudioClipPtr SynthesiseSound(const std::string& recipePath, int targetRate) {
    // Looked up by path without reading the file, so an edited music recipe is not noticed until
    // ForgetSynthesisedSounds.
    auto kept = KeptMusic().find(recipePath);
    std::vector<int16_t> pcm;
    if (kept != KeptMusic().end()) {
        pcm = kept->second;
    } else {
        std::string text;
        const FileCheck::Verdict file = FileCheck::Read(recipePath, FileCheck::kJsonCap, &text);
        if (!file.ok || file.empty)
            return Failed(recipePath, file.absent ? "file not found"
                                      : file.empty ? "the file is empty"
                                                   : "the file " + file.why);
        const std::string key = RenderedSoundKey(text);
        std::string stored, why;
        bool music = false, found = false;
        if (Kept().read && Kept().read(key, &stored)) {
            found = UnpackRenderedSound(stored, &pcm, &why, &music);
            if (found) {
                ++g_counts.fromStore;
            } else {
                ++g_counts.damaged;
                Log::Warning("Sound: the kept rendering of " + recipePath + " is damaged (" + why +
                             "); rendering it again");
            }
        }
        // Also reached after a damaged rendering, which the write below then replaces under the
        // same key. A parse or render failure returns before anything is kept, so the next call
        // tries again.
        if (!found) {
            Synth::Json j;
            try {
                j = Synth::Json::parse(text);
            } catch (const Synth::Json::exception& e) {
                return Failed(recipePath, std::string("malformed JSON: ") + e.what());
            }
            Synth::Rendered r;
            try {
                r = Synth::RenderRecipe(j, recipePath);
            } catch (const std::exception& e) {
                return Failed(recipePath, e.what());
            }
            pcm.resize(r.samples.size());
            std::transform(r.samples.begin(), r.samples.end(), pcm.begin(), Synth::ToPcm16);
            music = r.music;
            ++g_counts.rendered;
            if (Kept().write) Kept().write(key, PackRenderedSound(pcm, music));
        }
        // Only music stays in memory, whether it was rendered or read from the store; other sounds
        // go back to the store on each call.
        if (music) KeptMusic()[recipePath] = pcm;
    }
    std::vector<float> data(pcm.size());
    // Dividing by 32768 is exact in a float: 16384 becomes 0.5 and -32768 becomes -1.
    for (size_t i = 0; i < pcm.size(); ++i) data[i] = static_cast<float>(pcm[i] / 32768.0);
    int rate = Synth::kSampleRate;
    if (targetRate > 0 && targetRate != rate) {
        data = Resample(data, 1, rate, targetRate);
        rate = targetRate;
    }
    return std::make_shared<AudioClip>(BaseName(recipePath), std::move(data), 1, rate);
}

// Empties only the music in memory; the store and the counters keep what they have.
void ForgetSynthesisedSounds() {
    KeptMusic().clear();
}

}  // namespace platform
