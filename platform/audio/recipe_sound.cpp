#include "platform/audio/recipe_sound.h"

#include <algorithm>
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

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}


AudioClipPtr Failed(const std::string& path, const std::string& why) {
    Log::Error("Audio recipe " + path + " could not be rendered: " + why);
    auto clip = std::make_shared<AudioClip>();
    clip->name = BaseName(path);
    return clip;
}

}  // namespace

std::string RecipeFor(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    if (!FileCheck::Check(path, FileCheck::kSoundCap).absent) return "";
    const std::string recipe = path.substr(0, dot) + ".json";
    return FileCheck::Check(recipe, FileCheck::kJsonCap).ok ? recipe : "";
}

AudioClipPtr SynthesiseSound(const std::string& recipePath, int targetRate) {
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
        if (r.music) KeptMusic()[recipePath] = pcm;
    }
    std::vector<float> data(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) data[i] = static_cast<float>(pcm[i] / 32768.0);
    int rate = Synth::kSampleRate;
    if (targetRate > 0 && targetRate != rate) {
        data = Resample(data, 1, rate, targetRate);
        rate = targetRate;
    }
    return std::make_shared<AudioClip>(BaseName(recipePath), std::move(data), 1, rate);
}

void ForgetSynthesisedSounds() {
    KeptMusic().clear();
}

}  // namespace platform
