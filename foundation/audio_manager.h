// The game's music, sound effects and vibration, honouring the three saved switches.
//
// Music runs on one looping channel with fade-in and fade-out. Effects run on a growing list
// of one-shot channels, each effect with its own minimum repeat interval (real time) so rapid
// triggers do not stack. One cache channel plays a single effect that can loop and be stopped
// on demand (the shower).
//
// The scenes' builders hand it to the parts they make as a Do::SoundRef (foundation/sound_ref.h):
//   sound.Play(SoundType::Eat);
//   sound.PlayCache(SoundType::Shower, true);
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "foundation/audio_source_pool.h"
#include "foundation/singleton.h"
#include "foundation/sound_types.h"
#include "platform/audio/audio_clip.h"

namespace Do {

// A configured music track.
struct AudioMusic {
    MusicType musicType = MusicType::Whack;
    platform::AudioClipPtr audioClip;
};

// A configured effect; `duration` is the minimum time in seconds before it may start again.
struct AudioSound {
    SoundType soundType = SoundType::Shower;
    platform::AudioClipPtr audioClip;
    float duration = 0;
};

class AudioManager : public SingletonLate<AudioManager> {
  public:
    static constexpr const char* KEY_SOUND = "KEY_SOUND";
    static constexpr const char* KEY_MUSIC = "KEY_MUSIC";
    static constexpr const char* KEY_VIBRATION = "KEY_VIBRATION";

    std::vector<AudioMusic> musicClipSource;             // configured music
    std::vector<AudioSound> soundClipSource;             // configured effects
    AudioSourcePool* audioSourcePoolTemplate = nullptr;  // template for new effect channels
    AudioSourcePool* musicSource = nullptr;              // the music channel
    AudioSourcePool* soundSourceCache = nullptr;         // the cache channel
    std::vector<AudioSourcePool*> listSoundSourcePools;  // effect channels; grows, never shrinks
    // Supplies the clip of a configured track whose clip is not loaded yet (tracks are big and
    // decoded on first play); none: such a track cannot play.
    std::function<platform::AudioClipPtr(MusicType)> musicLoader;

    // The three switches. Setting one stores it, saves it, and mutes or unmutes its channels.
    bool Sound() const { return _sound; }
    void SetSound(bool value);
    bool Music() const { return _music; }
    void SetMusic(bool value);
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value);

    // Starts a music track with a fade-in; nothing changes while music plays already.
    void Play(MusicType type);
    // Plays an effect once, unless it is still within its repeat interval.
    void Play(SoundType type);
    // Plays `type` on the run's sound manager, if there is one (nothing otherwise).
    static void PlayEffect(SoundType type);
    // Plays an effect on the cache channel, replacing what plays there.
    void PlayCache(SoundType type, bool loop);
    // Vibrates for the device's default time, if vibration is on.
    void Play();
    // Vibrates for `millisecond` ms, if vibration is on.
    void Play(long millisecond);

    // Each fades out over 0.5 s.
    void StopCache();
    void StopMusic();
    // The cache channel and every busy effect channel.
    void StopSound();
    // Music, then sound.
    void StopAll();

    // Makes idle effect channels until there are at least `count`, so that a scene that knows
    // its busiest moment never makes one during play.
    void ReserveChannels(int count);

    // Seconds left before `type` may start again (0 = free).
    float TimeLeft(SoundType type) const;

    void Update() override;

  protected:
    void Register() override;

  private:
    // Takes the first idle effect channel, or makes a new one from the template.
    AudioSourcePool* FreeChannel();
    // Adds one idle effect channel made from the template.
    AudioSourcePool* MakeChannel();
    void ApplySoundMute();
    void ApplyMusicMute();

    std::map<MusicType, platform::AudioClipPtr> _dictionaryMusic;
    std::map<SoundType, platform::AudioClipPtr> _dictionarySound;
    std::map<SoundType, float> _dictionarySoundDuration;
    std::map<SoundType, float> _dictionarySoundTimes;
    bool _sound = true;
    bool _music = true;
    bool _vibration = true;
};

}  // namespace Do
