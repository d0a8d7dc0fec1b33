// Our own small mixer: numbered channels, each with a main clip (loop, volume, mute, position)
// and one-shots layered on top, summed into interleaved stereo float and soft-limited.
//
// The main thread drives channels; the audio callback (or a test, or the headless pump) calls
// Render. One mutex guards the state; the main thread holds it only to read or write a field,
// and Render holds it for one mix of a buffer (microseconds), so the callback never waits long.
#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

class Mixer {
  public:
    // Output frames per second of the mix.
    explicit Mixer(int sampleRate = 48000);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The mixer the game plays through (the one the audio device renders).
    static Mixer& Main();

    int sampleRate() const { return sampleRate_; }

    // A new silent channel; returns its id (never 0).
    int CreateChannel();
    // Stops and forgets a channel.
    void DestroyChannel(int id);
    int ChannelCount() const;

    void SetClip(int id, AudioClipPtr clip);
    AudioClipPtr Clip(int id) const;
    void SetLoop(int id, bool loop);
    bool Loop(int id) const;
    // A muted channel keeps playing and moving on, silently.
    void SetMute(int id, bool mute);
    bool Mute(int id) const;
    // Linear gain, clamped to [0, 1].
    void SetVolume(int id, float volume);
    float Volume(int id) const;

    // Starts the channel's clip from the beginning.
    void Play(int id);
    // Plays `clip` once on top of whatever the channel plays, at volume × `volumeScale`.
    void PlayOneShot(int id, AudioClipPtr clip, float volumeScale = 1.f);
    // Stops the clip and every one-shot of the channel.
    void Stop(int id);
    // True while the clip or any one-shot of the channel sounds.
    bool IsPlaying(int id) const;
    // Position of the main clip in seconds.
    float Time(int id) const;
    // Moves the main clip to `seconds` (clamped into the clip).
    void SetTime(int id, float seconds);

    // Gain applied to the whole mix, clamped to [0, 1].
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    // Mixes `frames` frames of interleaved stereo into `out` (overwritten) and moves every
    // channel on by that much.
    void Render(float* out, int frames);
    // Total frames rendered so far.
    long long RenderedFrames() const;

    // The limiter curve: unity below 0.75, then a tanh knee that never exceeds 1.
    static float SoftClip(float x);

    // Most one-shots one channel layers at once; the oldest gives way.
    static constexpr int kMaxOneShots = 16;

  private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;  // frames of the clip
        float scale = 1;
    };
    struct Channel {
        AudioClipPtr clip;
        Voice main;
        bool playing = false;
        bool loop = false;
        bool mute = false;
        float volume = 1;
        float appliedGain = -1;  // gain at the end of the last buffer; -1 = none yet
        std::vector<Voice> oneShots;
    };

    Channel* Find(int id);
    const Channel* Find(int id) const;
    // Adds voice `v` into `out` with a gain ramp; returns false when a non-looping voice ended.
    bool MixVoice(Voice& v, bool loop, float g0, float g1, float* out, int frames);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::unordered_map<int, Channel> channels_;
    int nextId_ = 1;
    float master_ = 1;
    long long rendered_ = 0;
};

}  // namespace platform
