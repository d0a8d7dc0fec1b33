#include "talkback/audio_recorder.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/time.h"
#include "simulation/game_manager.h"

namespace Home {

using namespace platform;
using Manager::GameManager;

namespace {
const std::string kDefaultDevice;  // "" = the default microphone

// A whole number of seconds without a trailing ".0" ("60").
std::string Seconds(float s) {
    const long whole = std::lround(s);
    return std::fabs(s - static_cast<float>(whole)) < 1e-3f ? std::to_string(whole)
                                                            : std::to_string(s);
}
}  // namespace

void AudioRecorder::OnDestroy() {
    if (state == State::Listen || state == State::Recording) Microphone::End(kDefaultDevice);
    SingletonLate::OnDestroy();
}

void AudioRecorder::Enable() {
    if (!GameManager::IsMicrophonePermission) {
        if (!_toldNoPermission) {
            Log::Info(
                "Talk-back: the microphone permission was not granted; the recorder stays idle");
            _toldNoPermission = true;
        }
        // The answer may still come (a browser asks only when the page first opens the
        // microphone, and the player can take their time): the recorder starts then.
        _awaitingPermission = true;
        return;
    }
    _awaitingPermission = false;
    if (_micConnected) {
        if (GameManager::IsRecord)
            StartListen();
        else
            Log::Info("Record Off");
        return;
    }
    if (Microphone::devices().empty()) {
        Log::Warning("Microphone not connected!");
        return;
    }
    Log::Warning("Microphone connected!");
    _micConnected = true;
    Microphone::GetDeviceCaps(kDefaultDevice, _minFreq, _maxFreq);
    if (_minFreq == 0 && _maxFreq == 0) _maxFreq = 44100;
    Microphone::End(kDefaultDevice);
    _audioSource = gameObject()->GetComponent<AudioSource>();
}

void AudioRecorder::StartListen() {
    if (!_micConnected) {
        Log::Info("Microphone Fail");
        return;
    }
    Log::Info("Microphone Listen");
    _take.Cancel();
    state = State::Listen;
    _time = Timer;
    _clip = Microphone::Start(kDefaultDevice, true, Timer, _maxFreq);
    _event = [this] {
        Microphone::End(kDefaultDevice);
        StartListen();
    };
}

float AudioRecorder::Loudness() const {
    const int p = Microphone::GetPosition(kDefaultDevice);
    float level = 0;
    if (_clip && p > _sampleWindow) {
        std::vector<float> window(static_cast<size_t>(_sampleWindow));
        _clip->GetData(window.data(), _sampleWindow, p - _sampleWindow - 1);
        for (float s : window) level = std::max(level, s * s);
    }
    return level > 0 ? 20.f * std::log10(level) : -std::numeric_limits<float>::infinity();
}

bool AudioRecorder::Speech() const {
    return minDb <= Loudness();
}

void AudioRecorder::NotifyStop() {
    ++_stops;
    if (OnStop) OnStop();
}

void AudioRecorder::Update() {
    if (_awaitingPermission && GameManager::IsMicrophonePermission) {
        // Granted while the room was waiting: set the microphone up and, with the switch on,
        // listen, as the room's own start does with its two calls.
        Enable();
        if (_micConnected && state == State::None) Enable();
    }
    if (!_micConnected) return;
    switch (state) {
        case State::Listen:
            if (Speech()) StartRecord();
            break;
        case State::Recording:
            if (!_isResultDb && Speech()) _isResultDb = true;
            // Quib's voice is made while the take is still coming in, a few frames' worth at
            // a time, so the play-back starts without a hitch.
            if (_clip && _take.active())
                _take.Feed(*_clip, Microphone::GetPosition(kDefaultDevice), FeedPerFrame);
            break;
        default:
            break;
    }
    if (_time > 0) {
        _time -= Time::deltaTime;
        if (_time <= 0 && _event) {
            auto step = _event;  // the step may schedule the next one
            step();
        }
    }
}

void AudioRecorder::StartRecord() {
    Log::Info("Microphone Record From " + Seconds(_clip ? _clip->length() : Timer));
    state = State::Recording;
    _eventTime = Timer - _time;
    _time = TakeSeconds;
    _event = [this] { PlayStep(); };
    // The take starts one second before the speech was heard (at the buffer's start for
    // speech within the first second) and lasts as long as the play-back.
    _playFrom = _eventTime > 1 ? _eventTime - 1 : 0;
    const int rate = _clip ? _clip->frequency() : _maxFreq;
    _take.Begin(rate, static_cast<int>(std::lround(_playFrom * static_cast<float>(rate))),
                static_cast<int>(TakeSeconds * static_cast<float>(rate)), semitones);
    if (OnRecord) OnRecord();
    _isResultDb = false;
}

void AudioRecorder::PlayStep() {
    if (!_micConnected) {
        Log::Info("Microphone Not Connected");
        return;
    }
    if (!Microphone::IsRecording(kDefaultDevice)) {
        Log::Info("Microphone Not Recording");
        _take.Cancel();
        return;
    }
    Log::Info("Microphone Record Done");
    if (!_isResultDb) {
        Log::Info("Microphone Can't Play With Lowest Db");
        _take.Cancel();
        NotifyStop();
        StartListen();
        return;
    }
    state = State::Playing;
    _voice = _take.Finish(*_clip, Microphone::GetPosition(kDefaultDevice));
    Microphone::End(kDefaultDevice);
    if (OnPlay) OnPlay();
    if (_audioSource) {
        // The take already begins at the buffer position _playFrom.
        _audioSource->SetClip(_voice);
        _audioSource->Play();
        _audioSource->SetTime(0);
    }
    _time = TakeSeconds;
    _event = [this] { PlayEnd(); };
}

void AudioRecorder::PlayEnd() {
    Log::Info("Microphone Play Complete");
    state = State::Reload;
    if (_audioSource) {
        _audioSource->Stop();
        _audioSource->SetClip(nullptr);
    }
    NotifyStop();
    _time = 1;
    _event = [this] { StartListen(); };
}

void AudioRecorder::StopRecord() {
    switch (state) {
        case State::Playing:
            if (_audioSource) {
                _audioSource->Stop();
                _audioSource->SetClip(nullptr);
            }
            NotifyStop();
            break;
        case State::Recording:
            Microphone::End(kDefaultDevice);
            _take.Cancel();
            NotifyStop();
            break;
        case State::Listen:
            Microphone::End(kDefaultDevice);
            break;
        default:
            break;
    }
    _event = nullptr;
    _time = 0;
    state = State::None;
    _awaitingPermission = false;
}

}  // namespace Home
