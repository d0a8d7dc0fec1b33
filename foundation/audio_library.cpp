/*
 * Turns sound and music types into decoded clips and wires them into an AudioManager. Two maps
 * keyed by asset path are the shared state: one owns the effects, the other only watches tracks
 * that somebody else owns. Sound and Music look in their map first and fall back to Decode on a
 * miss. Build makes the manager and its channels, then calls Configure, which decodes the effects
 * through Sound and leaves the manager a loader that comes back to Music later.
 */
#include "foundation/audio_library.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/audio/recipe_sound.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Do {
namespace {
// The effects, kept for the run.
std::map<std::string, platform::AudioClipPtr>& Effects() {
    static std::map<std::string, platform::AudioClipPtr> effects;
    return effects;
}
// The tracks, while something plays or lists them: a track nothing holds any more is freed
// at once (it is decoded again, in tens of ms, when a scene plays it again).
std::map<std::string, std::weak_ptr<platform::AudioClip>>& Tracks() {
    static std::map<std::string, std::weak_ptr<platform::AudioClip>> tracks;
    return tracks;
}

// The live track at `relative`, or null.
platform::AudioClipPtr LiveTrack(const std::string& relative) {
    auto it = Tracks().find(relative);
    if (it == Tracks().end()) return nullptr;
    // Locking gives a shared owner in one step, so the clip cannot be freed between the test and
    // the return. An expired entry is erased here, which makes even a plain lookup change the map.
    platform::AudioClipPtr clip = it->second.lock();
    if (!clip) Tracks().erase(it);
    return clip;
}
}  // namespace

platform::AudioClipPtr AudioLibrary::Decode(const std::string& relative) {
    platform::AudioClipPtr clip = platform::LoadSound(platform::Resources::ResolvePath(relative),
                                                      platform::Mixer::Main().sampleRate());
    // Packed before the pointer is handed out, so every holder sees the 16-bit form.
    clip->Pack16();
    return clip;
}

std::string AudioLibrary::MusicPath(MusicType type) {
    return std::string("audio/music/") + MusicTypeName(type) + ".ogg";
}

std::string AudioLibrary::SoundPath(SoundType type) {
    return std::string("audio/sfx/") + SoundTypeName(type) + ".ogg";
}

platform::AudioClipPtr AudioLibrary::Music(MusicType type) {
    const std::string path = MusicPath(type);
    if (platform::AudioClipPtr live = LiveTrack(path)) return live;
    // The browser's download carries the music as its recipe, rendered here.
    const char* made =
        platform::RecipeFor(platform::Resources::ResolvePath(path)).empty() ? "decoded"
                                                                            : "synthesised";
    const auto started = std::chrono::steady_clock::now();
    platform::AudioClipPtr clip = Decode(path);
    // The map takes only a weak reference, so `clip` is what keeps the track alive until the
    // caller has it; a caller that drops the result frees the track.
    Tracks()[path] = clip;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    char line[120];
    std::snprintf(line, sizeof line, "Sound: music %s (%.0f s) %s in %.0f ms",
                  MusicTypeName(type), clip->length(), made, ms);
    platform::Log::Info(line);
    return clip;
}

bool AudioLibrary::Loaded(const std::string& relative) {
    return Effects().count(relative) > 0 || LiveTrack(relative) != nullptr;
}

platform::AudioClipPtr AudioLibrary::Sound(SoundType type) {
    const std::string path = SoundPath(type);
    auto it = Effects().find(path);
    if (it != Effects().end()) return it->second;
    // An empty clip from a missing file is kept like any other, so the file is not tried again
    // until Clear.
    return Effects()[path] = Decode(path);
}

void AudioLibrary::Configure(AudioManager& manager) {
    const auto started = std::chrono::steady_clock::now();
    // The map grows only when an effect is newly decoded, so comparing sizes at the end tells
    // whether there is anything to log.
    const size_t before = Effects().size();
    // Emptied first so that configuring the same manager again does not list each clip twice.
    manager.musicClipSource.clear();
    manager.soundClipSource.clear();
    for (int i = 0; i < kMusicTypeCount; ++i) {
        const auto type = static_cast<MusicType>(i);
        // LiveTrack rather than Music, so listing the tracks never decodes one; a track nobody
        // holds is listed with a null clip.
        manager.musicClipSource.push_back({type, LiveTrack(MusicPath(type))});
    }
    // Captures nothing and calls a static method, so it stays valid after Configure returns.
    manager.musicLoader = [](MusicType type) { return Music(type); };
    double seconds = 0;
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const auto type = static_cast<SoundType>(i);
        manager.soundClipSource.push_back({type, Sound(type), SoundRepeatInterval(type)});
        seconds += manager.soundClipSource.back().audioClip->length();
    }
    if (Effects().size() == before) return;  // every effect was decoded already
    const char* made =
        platform::RecipeFor(platform::Resources::ResolvePath(SoundPath(SoundType(0)))).empty()
            ? "decoded"
            : "synthesised";
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    char line[120];
    std::snprintf(line, sizeof line, "Sound: %d effects (%.0f s) %s in %.0f ms",
                  kSoundTypeCount, seconds, made, ms);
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
    // Clips are shared, so a manager already configured keeps its old ones until Configure runs on
    // it again.
    Effects().clear();
    Tracks().clear();
}

}  // namespace Do
