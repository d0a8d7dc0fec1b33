// quib_sound_pack: the last step of every shipped sound.
//
//   quib_sound_pack [--music-quality Q] RECIPE.json IN.wav OUT.ogg
//       checks the synthesised WAV against its tier's targets (DC, rumble, true peak,
//       loudness), encodes it to Ogg Vorbis, decodes that back as the game will and checks it
//       again (length, true peak under the ceiling, loudness kept); any fault fails with a
//       message naming the file.
//       --music-quality encodes music at Q (-0.1..1) instead of kMusicVorbisQuality (the
//       browser build's smaller download); effects keep theirs.
//   quib_sound_pack --table RECIPE_DIR WAV_DIR [OGG_DIR]
//       prints the measurements of every synthesised sound (WAV_DIR/<recipe>.wav) and its
//       check as a table, with the shipped file's loudness and true peak (OGG_DIR/<recipe>.ogg),
//       for people reading the mix.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

#include "platform/synth/json_fields.h"
#include "platform/synth/loudness.h"
#include "platform/synth/mix_check.h"
#include "tools/synth/ogg_vorbis.h"
#include "tools/synth/wav_file.h"

namespace fs = std::filesystem;
using namespace Synth;

namespace {

// The bytes of the file at `path`; empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// How a recipe's sound is heard: its tier of the mix (music or an effect's), and as a loop.
struct Kind {
    MixTier tier = MixTier::Action;
    bool music = false;
    bool loop = false;
};

// Reads the kind of the recipe at `path`; throws SynthError naming it.
Kind ReadKind(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SynthError(path + ": cannot read the recipe");
    Json j = Json::parse(in, nullptr, false);
    if (!j.is_object()) throw SynthError(path + ": malformed recipe");
    Kind k;
    k.tier = ReadTier(j, path);
    k.music = k.tier == MixTier::Music;
    k.loop = k.music || j.contains("loop");
    return k;
}

// Reads a built sound, WAV or Ogg Vorbis; false if it is neither.
bool ReadSound(const std::string& path, Buffer& samples) {
    std::vector<uint8_t> bytes = ReadBytes(path);
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0)
        return DecodeOggVorbis(bytes, samples);
    std::vector<int16_t> pcm;
    if (!DecodeWav(bytes, pcm)) return false;
    samples.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) samples[i] = pcm[i] / 32768.0f;
    return true;
}

// Fails with every fault in `faults`, naming `file`.
int Fault(const std::string& file, const std::string& recipe,
          const std::vector<std::string>& faults) {
    for (const auto& f : faults)
        std::cerr << "error: " << file << " (from " << recipe << "): " << f << "\n";
    return 1;
}

// The check, encoding and second check of one sound; music at `musicQuality`.
int Pack(const std::string& recipe, const std::string& wav, const std::string& ogg,
         float musicQuality = kMusicVorbisQuality) {
    Kind kind = ReadKind(recipe);
    Buffer source;
    if (!ReadSound(wav, source)) return Fault(wav, recipe, {"not a 16-bit mono WAV"});
    ClipStats before;
    std::vector<std::string> faults = CheckMix(source, kind.tier, kind.loop, &before);
    if (!faults.empty()) return Fault(wav, recipe, faults);

    std::vector<uint8_t> bytes =
        EncodeOggVorbis(source, kind.music ? musicQuality : kEffectVorbisQuality,
                        fs::path(wav).stem().string());
    Buffer decoded;
    if (!DecodeOggVorbis(bytes, decoded))
        return Fault(ogg, recipe, {"cannot decode what was encoded"});
    if (decoded.size() != source.size()) {
        faults.push_back("decodes to " + std::to_string(decoded.size()) + " samples, not " +
                         std::to_string(source.size()));
    }
    ClipStats after = AnalyseClip(decoded, kind.loop);
    if (after.peak >= 1.0) faults.push_back("the encoded sound clips");
    if (GainToDb(after.truePeak) > kTruePeakCeilingDb) {
        char text[96];
        std::snprintf(text, sizeof text, "the encoded sound's true peak is %.2f dBTP (at most %.1f)",
                      GainToDb(after.truePeak), kTruePeakCeilingDb);
        faults.push_back(text);
    }
    if (std::fabs(after.loudnessDb - before.loudnessDb) >
        0.3) {  // well under a just-noticeable step
        faults.push_back("encoding moved the loudness by " +
                         std::to_string(after.loudnessDb - before.loudnessDb) + " LU");
    }
    if (!faults.empty()) return Fault(ogg, recipe, faults);
    if (!WriteFile(ogg, bytes)) return Fault(ogg, recipe, {"cannot write the file"});
    return 0;
}

// Prints the measurements of every synthesised WAV under `wavs` for the recipes under
// `recipes`, with its check, and beside them the loudness and peak of the shipped Ogg Vorbis
// under `oggs` when given.
int Table(const std::string& recipes, const std::string& wavs, const std::string& oggs) {
    std::set<fs::path> names;
    for (const auto& e : fs::recursive_directory_iterator(recipes))
        if (e.path().extension() == ".json") names.insert(fs::relative(e.path(), recipes));
    std::printf("%-22s %-9s %7s %7s %7s %7s %6s %7s %6s %9s %8s\n", "sound", "tier", "seconds",
                "LUFS", "peak dB", "dBTP", "DC %", "<25Hz %", "check", "ogg LUFS", "ogg dBTP");
    for (const fs::path& rel : names) {
        Kind kind = ReadKind((fs::path(recipes) / rel).string());
        std::string name = fs::path(rel).replace_extension("").string();
        Buffer b;
        if (!ReadSound((fs::path(wavs) / rel).replace_extension(".wav").string(), b)) {
            std::printf("%-22s (missing)\n", name.c_str());
            continue;
        }
        ClipStats s;
        std::vector<std::string> faults = CheckMix(b, kind.tier, kind.loop, &s);
        std::printf("%-22s %-9s %7.2f %7.1f %7.2f %7.2f %6.2f %7.1f %6s", name.c_str(),
                    TierName(kind.tier), s.seconds, s.loudnessDb, GainToDb(s.peak),
                    GainToDb(s.truePeak), s.dc * 100.0, s.lowShare * 100.0,
                    faults.empty() ? "ok" : "FAIL");
        Buffer o;
        if (!oggs.empty() &&
            ReadSound((fs::path(oggs) / rel).replace_extension(".ogg").string(), o)) {
            std::printf(" %9.1f %8.2f", MeasureLoudness(o, kind.loop),
                        GainToDb(TruePeak(o, kind.loop)));
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--table")
            return Table(argv[2], argv[3], argc == 5 ? argv[4] : "");
        if (argc == 4) return Pack(argv[1], argv[2], argv[3]);
        if (argc == 6 && std::string(argv[1]) == "--music-quality") {
            char* end = nullptr;
            const float q = std::strtof(argv[2], &end);
            if (end == argv[2] || *end || !(q >= -0.1f && q <= 1.f)) {
                std::cerr << "error: --music-quality wants a number from -0.1 to 1, not " << argv[2] << "\n";
                return 2;
            }
            return Pack(argv[3], argv[4], argv[5], q);
        }
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: quib_sound_pack [--music-quality Q] RECIPE.json IN.wav OUT.ogg\n"
                 "       quib_sound_pack --table RECIPE_DIR WAV_DIR [OGG_DIR]\n";
    return 2;
}
