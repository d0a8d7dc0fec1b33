/*
 * Plays music, effects and vibration under three saved switches. Register has to run before clips
 * are played, because it reads the switches and fills the maps in which clips are looked up by
 * type. An effect goes to the first free channel of a growing list, and starting it arms a
 * countdown that Update runs down and that blocks repeats until it reaches zero. Music and the
 * cache channel use one fixed source each, and a track's clip may be decoded only when it is asked
 * for.
 */
#include "foundation/audio_manager.h"

#include <algorithm>
#include <string>

#include "foundation/my_pref.h"
#include "foundation/vibration.h"
#include "platform/log.h"
#include "platform/time.h"

namespace Do {

void AudioManager::Register() {
    SingletonLate<AudioManager>::Register();
    // The setters also save what they are given, so a switch with no stored value is written as
    // true.
    SetSound(MyPref::GetBool(KEY_SOUND, true));
    SetMusic(MyPref::GetBool(KEY_MUSIC, true));
    SetVibration(MyPref::GetBool(KEY_VIBRATION, true));
    _dictionaryMusic.clear();
    _dictionarySound.clear();
    _dictionarySoundDuration.clear();
    _dictionarySoundTimes.clear();
    // If a type is configured twice, the later entry wins.
    for (const AudioMusic& m : musicClipSource) _dictionaryMusic[m.musicType] = m.audioClip;
    for (const AudioSound& s : soundClipSource) {
        _dictionarySound[s.soundType] = s.audioClip;
        _dictionarySoundDuration[s.soundType] = s.duration;
        _dictionarySoundTimes[s.soundType] = 0;
    }
    ApplyMusicMute();
    ApplySoundMute();
}

void AudioManager::ApplySoundMute() {
    if (soundSourceCache) soundSourceCache->UnMute(_sound);
    for (AudioSourcePool* pool : listSoundSourcePools)
        if (pool) pool->UnMute(_sound);
}

void AudioManager::ApplyMusicMute() {
    if (musicSource) musicSource->UnMute(_music);
}

void AudioManager::SetSound(bool value) {
    _sound = value;
    MyPref::SetBool(KEY_SOUND, value);
    ApplySoundMute();
}

void AudioManager::SetMusic(bool value) {
    _music = value;
    MyPref::SetBool(KEY_MUSIC, value);
    ApplyMusicMute();
}

void AudioManager::SetVibration(bool value) {
    _vibration = value;
    MyPref::SetBool(KEY_VIBRATION, value);
}

void AudioManager::Update() {
    const float dt = platform::Time::unscaledDeltaTime;  // real time, whatever the time scale
    // The clamp ends the countdown at exactly 0: with 0.05 s left and frames of 0.02 s it goes
    // 0.03, 0.01, 0.
    for (auto& [type, left] : _dictionarySoundTimes)
        if (left > 0) left = std::max(0.f, left - dt);
}

float AudioManager::TimeLeft(SoundType type) const {
    auto it = _dictionarySoundTimes.find(type);
    return it == _dictionarySoundTimes.end() ? 0.f : it->second;
}

AudioSourcePool* AudioManager::FreeChannel() {
    for (AudioSourcePool* pool : listSoundSourcePools)
        if (pool && !pool->IsPlaying()) return pool;
    return MakeChannel();
}

AudioSourcePool* AudioManager::MakeChannel() {
    AudioSourcePool* pool =
        AudioSourcePool::Create("SoundSource", gameObject(), audioSourcePoolTemplate);
    // ApplySoundMute reaches only channels already in the list, so a new one must take the current
    // switch here.
    pool->UnMute(_sound);
    listSoundSourcePools.push_back(pool);
    return pool;
}

void AudioManager::ReserveChannels(int count) {
    while (static_cast<int>(listSoundSourcePools.size()) < count) MakeChannel();
}

void AudioManager::PlayEffect(SoundType type) {
    if (AudioManager* a = Instance()) a->Play(type);
}

void AudioManager::Play(SoundType type) {
    auto clip = _dictionarySound.find(type);
    if (clip == _dictionarySound.end() || !clip->second) return;
    // A trigger inside the interval is dropped, not queued.
    if (TimeLeft(type) > 0) return;
    FreeChannel()->PlayOneShot(clip->second);
    _dictionarySoundTimes[type] = _dictionarySoundDuration[type];
}

void AudioManager::PlayCache(SoundType type, bool loop) {
    if (!soundSourceCache) return;
    auto clip = _dictionarySound.find(type);
    if (clip == _dictionarySound.end() || !clip->second) {
        platform::Log::Error(std::string("AudioManager: no clip for the effect ") +
                             SoundTypeName(type));
        return;
    }
    // The skip frees the channel at once; a looping Play does nothing on a busy channel.
    if (soundSourceCache->IsPlaying()) soundSourceCache->Stop(true);
    if (loop)
        soundSourceCache->Play(clip->second, -1);
    else
        soundSourceCache->PlayOneShot(clip->second);
}

void AudioManager::Play(MusicType type) {
    if (!musicSource) return;
    auto clip = _dictionaryMusic.find(type);
    if (clip != _dictionaryMusic.end() && !clip->second && musicLoader) {
        // A track is 5 MB or more of decoded sound: the ones decoded for earlier scenes are
        // let go (decoded again, in tens of ms, when a scene plays them again).
        for (auto& [other, decoded] : _dictionaryMusic) decoded = nullptr;
        // The map and the configured list both hold the clips, so both are cleared before the new
        // track is decoded. Assigning null to the map's values keeps its entries, so `clip` stays
        // valid.
        for (AudioMusic& m : musicClipSource) m.audioClip = nullptr;
        clip->second = musicLoader(type);
        // Written back because Register rebuilds the map from this list.
        for (AudioMusic& m : musicClipSource)
            if (m.musicType == type) m.audioClip = clip->second;
    }
    if (clip == _dictionaryMusic.end() || !clip->second) {
        platform::Log::Error(std::string("AudioManager: no clip for the music ") +
                             MusicTypeName(type));
        return;
    }
    // A fade time of 0 selects the default 0.5 s fade-in, whereas the -1 in PlayCache starts at
    // full volume.
    musicSource->Play(clip->second, 0);
}

void AudioManager::Play() {
    if (_vibration) Do::Vibration::Vibrate();
}

void AudioManager::Play(long millisecond) {
    if (_vibration) Do::Vibration::Vibrate(millisecond);
}

void AudioManager::StopCache() {
    if (soundSourceCache) soundSourceCache->Stop(false);
}

void AudioManager::StopMusic() {
    if (musicSource) musicSource->Stop(false);
}

void AudioManager::StopSound() {
    StopCache();
    for (AudioSourcePool* pool : listSoundSourcePools)
        if (pool && pool->IsPlaying()) pool->Stop(false);
}

void AudioManager::StopAll() {
    StopMusic();
    StopSound();
}

}  // namespace Do
