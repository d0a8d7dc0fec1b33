// A player component: one channel of a mixer (clip, loop, mute, volume, play, one-shot,
// stop, position). The channel is taken on first use and given back when the component dies;
// disabling the component or deactivating its object stops it.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/object.h"

namespace platform {

class AudioSource : public Component {
  public:
    // Plays through `mixer` (the main mixer unless a test gives its own).
    explicit AudioSource(Mixer* mixer = nullptr) : mixer_(mixer ? mixer : &Mixer::Main()) {}
    ~AudioSource() override;

    AudioClipPtr clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Linear gain in [0, 1].
    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Starts the clip from its beginning.
    void Play();
    // Plays `clip` once, layered over whatever this source plays, at volume × `volumeScale`.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.f);
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or a one-shot sounds.
    bool isPlaying() const;
    // Position of the clip in seconds.
    float time() const;
    void SetTime(float seconds);

    // The mixer channel this source drives (taken on first call).
    int channel();

    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

  private:
    Mixer* mixer_;
    int channel_ = 0;
    AudioClipPtr clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
};

}  // namespace platform
