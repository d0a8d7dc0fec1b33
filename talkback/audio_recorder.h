// AudioRecorder: Quib repeats what the player says. It listens to the microphone, notices
// speech (loudness over `minDb`), records five seconds, plays them back in Quib's own voice
// (the take raised in pitch, tempo unchanged) and listens again. It knows nothing of the pet:
// the living room switches it and animates the pet from its three notices.
//
// It runs only with the microphone permission (GameManager::IsMicrophonePermission) and the
// talk-back switch on (GameManager::IsRecord).
#pragma once

#include "foundation/callback.h"
#include "foundation/singleton.h"
#include "platform/audio/audio_clip.h"
#include "talkback/voice_take.h"

namespace platform {
class AudioSource;
}

namespace Home {

class AudioRecorder : public Do::SingletonLate<AudioRecorder> {
  public:
    enum class State { None = 0, Listen = 1, Recording = 2, Playing = 3, Reload = 4 };

    // Seconds of the microphone's looping buffer.
    static constexpr int Timer = 60;
    // Seconds recorded after speech is heard, and seconds played back.
    static constexpr float TakeSeconds = 5;
    // Most buffer samples given to the pitch shifter in one frame (a few frames' worth).
    static constexpr int FeedPerFrame = 8192;

    State state = State::None;
    // Loudness threshold, decibels of the squared sample (-20 = a magnitude of about 0.32).
    float minDb = -20;
    // Samples examined for loudness.
    int _sampleWindow = 128;
    // Quib's voice: semitones above the player's.
    float semitones = 7;

    // Notices for the living room: speech heard, play-back started, take over.
    Do::Callback<> OnRecord, OnPlay, OnStop;

    // Sets the microphone up on first use; afterwards listens if the switch is on.
    void Enable();
    // (Re)starts listening.
    void StartListen();
    // Ends whatever goes on and goes back to None.
    void StopRecord();
    // The same as StopRecord (the living room calls it when it is hidden).
    void Disable() { StopRecord(); }

    // The loudness of the newest samples in decibels (minus infinity for silence).
    float Loudness() const;

    void Update() override;
    void OnDestroy() override;

    // ---- what the driver and tests read
    bool micConnected() const { return _micConnected; }
    bool isResultDb() const { return _isResultDb; }
    float time() const { return _time; }
    float eventTime() const { return _eventTime; }
    int maxFreq() const { return _maxFreq; }
    // Where in the buffer the play-back starts, seconds (-1 before the first take).
    float playFrom() const { return _playFrom; }
    // The pitched take given to the player (null when none).
    platform::AudioClipPtr voice() const { return _voice; }
    const VoiceTake& take() const { return _take; }
    platform::AudioSource* player() const { return _audioSource; }
    // How many times OnStop was sent.
    int stops() const { return _stops; }

  private:
    // Speech heard: five seconds of recording begin.
    void StartRecord();
    // Five seconds after the speech: play the take back, or drop it if it was a lone click.
    void PlayStep();
    // Five seconds of play-back are over: a second's pause, then listening again.
    void PlayEnd();
    // Loudness at or over the threshold.
    bool Speech() const;
    // Sends OnStop.
    void NotifyStop();

    bool _micConnected = false;
    bool _isResultDb = false;
    bool _toldNoPermission = false;
    bool _awaitingPermission = false;  // enabled without the permission; it may come later
    int _minFreq = 0;
    int _maxFreq = 0;
    platform::AudioSource* _audioSource = nullptr;
    platform::AudioClipPtr _clip;
    platform::AudioClipPtr _voice;
    float _time = 0;
    float _eventTime = 0;
    float _playFrom = -1;
    int _stops = 0;
    Do::Callback<> _event;
    VoiceTake _take;
};

}  // namespace Home
