// One audio channel of the game: a player with fades and a busy flag.
//
// idle (object inactive) -> busy (IsPlaying) -> fading out (not IsPlaying, still sounding) ->
// idle; or busy -> idle at once when skipped, muted, or when a one-shot's length has passed.
#pragma once

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/routine.h"
#include "platform/tween.h"

namespace Do {

class AudioSourcePool : public platform::Behaviour {
  public:
    // Default fade length in seconds.
    static constexpr float FadeTime = 0.5f;

    platform::AudioSource* audioSource = nullptr;  // the player it drives
    float maxVolume = 1.0f;                        // volume at full level

    // Creates a channel object named `name` under `parent` with its own player, taking
    // maxVolume from `config` when given (the channel template).
    static AudioSourcePool* Create(const std::string& name, platform::GameObject* parent,
                                   const AudioSourcePool* config = nullptr);

    // The channel is busy.
    bool IsPlaying() const { return _isPlaying; }
    // The player is muted exactly when `value` is false.
    void UnMute(bool value);
    // Loops `clip`: fades in over `fadeTime` (0 = FadeTime), or starts at full volume when
    // `fadeTime` < 0. Does nothing while the channel is busy.
    void Play(platform::AudioClipPtr clip, float fadeTime);
    // Plays `clip` once at full volume; the channel is busy for the clip's length.
    void PlayOneShot(platform::AudioClipPtr clip);
    // Ends the play: at once when `isSkip` or muted, otherwise with a fade-out over 0.5 s.
    void Stop(bool isSkip);

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

  private:
    // Stops the running fade or timer without its completion.
    void KillTween();
    // Stops the player, clears its clip and deactivates the channel.
    void Silence();
    // Animates the player's volume to `to` over `seconds` (game time).
    platform::Tween FadeVolume(float to, float seconds);

    bool _isPlaying = false;
    platform::Tween _tween;
};

}  // namespace Do
