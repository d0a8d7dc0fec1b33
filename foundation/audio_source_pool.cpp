/*
 * Drives one audio player through looped and one-shot plays, with a single tween slot that holds
 * either a fade or the one-shot's end timer. A play or stop that takes effect first kills what is
 * in the slot, so an old completion cannot end a newer play. The busy flag clears when a stop
 * begins, not when its fade ends, which lets a fading channel be reused.
 */
#include "foundation/audio_source_pool.h"

#include "foundation/callback.h"

namespace Do {

AudioSourcePool* AudioSourcePool::Create(const std::string& name, platform::GameObject* parent,
                                         const AudioSourcePool* config) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* source = go->AddComponent<platform::AudioSource>();
    auto* pool = go->AddComponent<AudioSourcePool>();
    pool->audioSource = source;
    if (config) pool->maxVolume = config->maxVolume;
    source->SetClip(nullptr);
    source->SetVolume(1.0f);
    return pool;
}

void AudioSourcePool::Awake() {
    if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
}

// The fade and timer callbacks use this channel and its player, so none may run on after it is
// gone.
void AudioSourcePool::OnDestroy() {
    KillTween();
}

void AudioSourcePool::UnMute(bool value) {
    if (audioSource) audioSource->SetMute(!value);
}

void AudioSourcePool::KillTween() {
    if (_tween) _tween.Kill(false);
    _tween = platform::Tween();
}

void AudioSourcePool::Silence() {
    audioSource->Stop();
    audioSource->SetClip(nullptr);
    gameObject()->SetActive(false);
}

platform::Tween AudioSourcePool::FadeVolume(float to, float seconds) {
    platform::AudioSource* source = audioSource;
    return platform::Tweens::To([source] { return source->volume(); },
                                [source](float v) { source->SetVolume(v); }, to, seconds)
        .SetEase(platform::Ease::Linear)
        .SetTarget(*this);
}

void AudioSourcePool::Play(platform::AudioClipPtr clip, float fadeTime) {
    gameObject()->SetActive(true);
    if (_isPlaying || !audioSource) return;
    _isPlaying = true;
    // A fade-out may still be running here, since Stop clears the busy flag first; its completion
    // would silence the new loop.
    KillTween();
    audioSource->SetClip(std::move(clip));
    audioSource->SetLoop(true);
    audioSource->Play();
    if (audioSource->mute()) return;
    if (fadeTime < 0) {
        audioSource->SetVolume(maxVolume);
        return;
    }
    audioSource->SetVolume(0);
    // 0 means the default: Play(clip, 0) rises from 0 to maxVolume in 0.5 s, Play(clip, 2) in 2 s.
    _tween = FadeVolume(maxVolume, fadeTime == 0 ? FadeTime : fadeTime).OnComplete([this] {
        _tween = platform::Tween();
    });
}

void AudioSourcePool::PlayOneShot(platform::AudioClipPtr clip) {
    gameObject()->SetActive(true);
    if (!audioSource) return;
    _isPlaying = true;
    KillTween();  // a fade-out still running would otherwise end this play
    audioSource->SetVolume(maxVolume);
    // A null clip counts as 0 s, so the end timer still runs and frees the channel.
    const float length = clip ? clip->length() : 0.f;
    audioSource->PlayOneShot(std::move(clip));
    std::weak_ptr<void> alive = LifeToken();
    Callback<> done = [this, alive] {
        if (alive.expired()) return;
        _tween = platform::Tween();
        _isPlaying = false;
        gameObject()->SetActive(false);
    };
    // The end timer (game time) belongs to the channel, not to the scene's timer pool: a
    // clip still sounding when the scene changes must free its channel all the same.
    _tween = platform::Tweens::Delay(length).SetTarget(*this).OnComplete(std::move(done));
}

void AudioSourcePool::Stop(bool isSkip) {
    if (!_isPlaying) return;
    _isPlaying = false;
    KillTween();
    if (!audioSource) return;
    if (audioSource->mute() || isSkip) {
        Silence();
        return;
    }
    audioSource->SetVolume(maxVolume);
    // The clip and object stay until the fade ends, because Silence would cut the sound off.
    _tween = FadeVolume(0, FadeTime).OnComplete([this] {
        _tween = platform::Tween();
        Silence();
    });
}

}  // namespace Do
