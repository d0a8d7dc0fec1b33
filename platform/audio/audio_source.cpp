/*
 * Mirrors a player's settings on a mixer channel that is made only when first needed. Setters
 * store the value and then forward it through channel(), which loads a new channel with everything
 * stored so far. Stop, isPlaying and time work without making one. The mixer is not owned and must
 * outlive the source.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioSource::~AudioSource() {
    if (channel_) mixer_->DestroyChannel(channel_);
}

int AudioSource::channel() {
    // 0 means that no channel has been taken yet.
    if (!channel_) {
        channel_ = mixer_->CreateChannel();
        mixer_->SetClip(channel_, clip_);
        mixer_->SetLoop(channel_, loop_);
        mixer_->SetMute(channel_, mute_);
        mixer_->SetVolume(channel_, volume_);
    }
    return channel_;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    mixer_->SetClip(channel(), clip_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    mixer_->SetLoop(channel(), loop);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    mixer_->SetMute(channel(), mute);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, so non-finite values become 0.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    mixer_->SetVolume(channel(), volume_);
}

void AudioSource::Play() {
    mixer_->Play(channel());
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    mixer_->PlayOneShot(channel(), std::move(clip), volumeScale);
}

void AudioSource::Stop() {
    if (channel_) mixer_->Stop(channel_);
}

bool AudioSource::isPlaying() const {
    return channel_ && mixer_->IsPlaying(channel_);
}

float AudioSource::time() const {
    return channel_ ? mixer_->Time(channel_) : 0.f;
}

void AudioSource::SetTime(float seconds) {
    mixer_->SetTime(channel(), seconds);
}

// Only playback ends; the channel, clip and settings stay for the next Play.
void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
