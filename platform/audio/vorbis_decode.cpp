/*
 * Turns sound files into clips, reporting its own failures as an empty clip rather than null.
 * LoadSound tries a recipe first, then reads the file whole and picks the Ogg or WAV parser by the
 * first bytes; LoadOgg goes straight to the Ogg parser. ParseOgg decodes block by block into one
 * interleaved float buffer and resamples it at the end. The parsers get the full path as the name,
 * so that their log lines tell which file is meant, and the loaders shorten it afterwards.
 */
#include "platform/audio/vorbis_decode.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/audio/recipe_sound.h"
#include "platform/file_check.h"
#include "platform/log.h"

// Declarations only: the implementation is Debian's compiled libstb on the desktop, and the
// web build's one C file of stb implementations there.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace platform {
namespace {

// An empty clip named `name`, after one error line saying why.
AudioClipPtr Failed(const std::string& name, const std::string& why) {
    Log::Error("Audio clip " + name + " could not be loaded: " + why);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}

// The bytes of the file at `path`; false (with the reason in `why`) when it is not a
// readable sound file.
bool ReadAll(const std::string& path, std::vector<unsigned char>& bytes, std::string* why) {
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kSoundCap, &text);
    // FileCheck leaves its `why` blank for an absent or an empty file, so both get their wording
    // here.
    if (!file.ok || file.empty) {
        *why = file.absent  ? "file not found"
               : file.empty ? "the file is empty"
                            : "the file " + file.why;
        return false;
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

// `path` without its folder and extension.
std::string BaseName(const std::string& path) {
    std::string name = path;
    const size_t slash = name.find_last_of('/');
    // The folder goes first, so that a dot in a folder's name is not taken for the extension:
    // "a.b/Whack" gives "Whack". A leading dot stays, so ".ogg" keeps its name.
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

}  // namespace

AudioClipPtr ParseOgg(const std::vector<unsigned char>& bytes, const std::string& name,
                      int targetRate) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return Failed(name, "not an Ogg file");
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Failed(name, "file too large");
    int error = 0;
    stb_vorbis* v =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return Failed(name, "not a Vorbis stream (error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const int channels = info.channels;
    const int rate = static_cast<int>(info.sample_rate);
    if (channels < 1 || rate < 1000 || rate > 384000) {
        stb_vorbis_close(v);
        return Failed(name, "bad stream format");
    }
    const int outChannels = channels == 1 ? 1 : 2;
    std::vector<float> data;
    const unsigned total = stb_vorbis_stream_length_in_samples(v);
    // The stated length only sizes the buffer. A claim of 2^28 frames or more reserves nothing,
    // and the loop grows the buffer as samples arrive.
    if (total > 0 && total < (1u << 28)) data.reserve(static_cast<size_t>(total) * outChannels);
    float chunk[4096];
    // The decoder is told the room in floats but returns frames: in stereo, 4096 floats hold 2048
    // frames.
    const int perChunk = 4096 / outChannels;
    int got;
    while ((got = stb_vorbis_get_samples_float_interleaved(v, outChannels, chunk,
                                                           perChunk * outChannels)) > 0) {
        data.insert(data.end(), chunk, chunk + static_cast<size_t>(got) * outChannels);
    }
    // Must come before the close, which frees the decoder. Once there are samples an error only
    // warns: 96000 stereo floats at 48000 Hz count as 1.00 s and are kept.
    const int trouble = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (data.empty()) return Failed(name, "no audio in the stream");
    if (trouble != VORBIS__no_error) {
        char line[64];
        std::snprintf(line, sizeof line, "the stream breaks off after %.2f s (error %d)",
                      static_cast<double>(data.size() / outChannels) / rate, trouble);
        Log::Warning("Audio clip " + name + " is damaged: " + line + "; playing what it holds");
    }
    int clipRate = rate;
    if (targetRate > 0 && targetRate != clipRate) {
        data = Resample(data, outChannels, clipRate, targetRate);
        clipRate = targetRate;
    }
    return std::make_shared<AudioClip>(name, std::move(data), outChannels, clipRate);
}

AudioClipPtr LoadOgg(const std::string& path, int targetRate) {
    std::vector<unsigned char> bytes;
    if (std::string why; !ReadAll(path, bytes, &why)) return Failed(path, why);
    auto clip = ParseOgg(bytes, path, targetRate);
    clip->name = BaseName(path);
    return clip;
}

AudioClipPtr LoadSound(const std::string& path, int targetRate) {
    if (const std::string recipe = RecipeFor(path); !recipe.empty())
        return SynthesiseSound(recipe, targetRate);
    std::vector<unsigned char> bytes;
    if (std::string why; !ReadAll(path, bytes, &why)) return Failed(path, why);
    // The size test keeps the comparison inside a file shorter than four bytes. Whatever lacks the
    // Ogg mark goes to the WAV parser.
    AudioClipPtr clip = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0
                            ? ParseOgg(bytes, path, targetRate)
                            : ParseWav(bytes, path, targetRate);
    clip->name = BaseName(path);
    return clip;
}

}  // namespace platform
