#include "foundation/audio_library.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "platform/audio/mixer.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Do {
namespace {
std::map<std::string, platform::AudioClipPtr>& Cache() {
    static std::map<std::string, platform::AudioClipPtr> cache;
    return cache;
}

// Loads (once) the clip at `relative` under the asset folder.
platform::AudioClipPtr Load(const std::string& relative) {
    auto& cache = Cache();
    auto it = cache.find(relative);
    if (it != cache.end()) return it->second;
    auto clip = platform::LoadSound(platform::Resources::ResolvePath(relative),
                                    platform::Mixer::Main().sampleRate());
    cache[relative] = clip;
    return clip;
}
}  // namespace

std::string AudioLibrary::MusicPath(MusicType type) {
    return std::string("audio/music/") + MusicTypeName(type) + ".ogg";
}

std::string AudioLibrary::SoundPath(SoundType type) {
    return std::string("audio/sfx/") + SoundTypeName(type) + ".ogg";
}

platform::AudioClipPtr AudioLibrary::Music(MusicType type) {
    const std::string path = MusicPath(type);
    if (Loaded(path)) return Load(path);
    ReleaseUnusedMusic();
    const auto started = std::chrono::steady_clock::now();
    platform::AudioClipPtr clip = Load(path);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    char line[120];
    std::snprintf(line, sizeof line, "Sound: music %s (%.0f s) decoded in %.0f ms",
                  MusicTypeName(type), clip->length(), ms);
    platform::Log::Info(line);
    return clip;
}

void AudioLibrary::ReleaseUnusedMusic() {
    for (int i = 0; i < kMusicTypeCount; ++i) {
        auto it = Cache().find(MusicPath(static_cast<MusicType>(i)));
        if (it != Cache().end() && it->second.use_count() == 1) Cache().erase(it);
    }
}

bool AudioLibrary::Loaded(const std::string& relative) {
    return Cache().count(relative) > 0;
}

platform::AudioClipPtr AudioLibrary::Sound(SoundType type) {
    return Load(SoundPath(type));
}

void AudioLibrary::Configure(AudioManager& manager) {
    const auto started = std::chrono::steady_clock::now();
    const size_t before = Cache().size();
    manager.musicClipSource.clear();
    manager.soundClipSource.clear();
    for (int i = 0; i < kMusicTypeCount; ++i) {
        const auto type = static_cast<MusicType>(i);
        auto known = Cache().find(MusicPath(type));
        manager.musicClipSource.push_back(
            {type, known != Cache().end() ? known->second : platform::AudioClipPtr()});
    }
    manager.musicLoader = [](MusicType type) { return Music(type); };
    double seconds = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        manager.soundClipSource.push_back({type, Sound(type), SoundRepeatInterval(type)});
        seconds += manager.soundClipSource.back().audioClip->length();
    }
    if (Cache().size() == before) return;  // every effect was decoded already
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    char line[120];
    std::snprintf(line, sizeof line, "Sound: %d effects (%.0f s) decoded in %.0f ms",
                  kSoundTypeCount, seconds, ms);
    platform::Log::Info(line);
}

AudioManager* AudioLibrary::Build(platform::GameObject* parent) {
    platform::GameObject* go = platform::GameObject::Create("AudioManager", parent);
    auto* manager = go->AddComponent<AudioManager>();
    manager->musicSource = AudioSourcePool::Create("musicSource", go);
    manager->soundSourceCache = AudioSourcePool::Create("soundSourceCache", go);
    manager->audioSourcePoolTemplate = AudioSourcePool::Create("audioSourcePoolTemplate", go);
    for (int i = 0; i < 2; ++i)
        manager->listSoundSourcePools.push_back(AudioSourcePool::Create("SoundSource", go));
    // Channels rest inactive until they play.
    manager->musicSource->gameObject()->SetActive(false);
    manager->soundSourceCache->gameObject()->SetActive(false);
    manager->audioSourcePoolTemplate->gameObject()->SetActive(false);
    for (AudioSourcePool* pool : manager->listSoundSourcePools)
        pool->gameObject()->SetActive(false);
    Configure(*manager);
    return manager;
}

void AudioLibrary::Clear() {
    Cache().clear();
}

}  // namespace Do
