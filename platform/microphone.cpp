#include "platform/microphone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine.h"
#include "platform/file_check.h"
#include "platform/log.h"
#include "platform/session_tap.h"
#include "platform/time.h"

namespace platform::Microphone {
namespace {
struct State {
    CaptureBackend* backend = nullptr;
    bool backendOpen = false;
    bool feedMode = false;
    std::vector<std::string> listed;  // what devices() answered last
    std::vector<float> feedSource;  // as fed
    int feedSourceRate = 0;         // 0 = already at the capture rate
    std::vector<float> feed;        // at the capture rate
    size_t feedAt = 0;
    AudioClipPtr clip;
    bool recording = false;
    bool loop = false;
    int frequency = 0;
    int position = 0;
    double owed = 0;  // samples the elapsed time owes the clip
    int hook = 0;
    std::vector<float> scratch;
};

State& S() {
    // Built on the first call, so it is ready however early another function needs it.
    static State s;
    return s;
}

// Converts the fed samples to the capture rate.
void PrepareFeed() {
    State& s = S();
    const size_t heard = s.feedAt;
    const int rate = s.feedSourceRate;
    // Before the first Start the capture rate is 0, so the samples are copied as they are; Start
    // calls this again once the rate is known.
    s.feed = (rate > 0 && s.frequency > 0 && rate != s.frequency)
                 ? Resample(s.feedSource, 1, rate, s.frequency)
                 : s.feedSource;
    if (rate > 0 && s.frequency > 0 && rate != s.frequency)
        s.feedAt = static_cast<size_t>(static_cast<double>(heard) * s.frequency / rate);
    // Keeps the read position inside the feed, because the unsigned subtraction in TakeFeed would
    // otherwise wrap to a huge count.
    s.feedAt = std::min(s.feedAt, s.feed.size());
}

// Fills `out` with `n` samples from the feed, then silence.
void TakeFeed(float* out, int n) {
    State& s = S();
    const size_t left = s.feed.size() - s.feedAt;
    const size_t take = std::min(left, static_cast<size_t>(n));
    std::copy_n(s.feed.begin() + static_cast<long>(s.feedAt), take, out);
    std::fill(out + take, out + n, 0.f);
    s.feedAt += take;
}

// Writes `n` samples at the write position, wrapping or ending the capture at the clip's end.
void Write(const float* in, int n) {
    State& s = S();
    const int len = s.clip->samples();
    // Goes round as often as the block needs. With a looping clip of 100 samples, position 90 and
    // n = 30, it writes 10 at the end and then 20 from the start. Without looping the other 20 are
    // dropped, because recording turns false.
    while (n > 0 && s.recording) {
        const int room = len - s.position;
        const int chunk = std::min(n, room);
        s.clip->SetData(in, chunk, s.position);
        in += chunk;
        n -= chunk;
        s.position += chunk;
        if (s.position >= len) {
            if (s.loop) {
                s.position = 0;
            } else {
                s.position = len;
                s.recording = false;
                if (s.backendOpen) s.backend->Close();
                s.backendOpen = false;
            }
        }
    }
}

void EnsureHook() {
    State& s = S();
    // Added once and left in place; Pump returns at once while nothing is recording.
    if (!s.hook) s.hook = Engine::AddHook(FramePhase::Input, [] { Pump(Time::unscaledDeltaTime); });
}

void CloseBackend() {
    State& s = S();
    if (s.backendOpen && s.backend) s.backend->Close();
    s.backendOpen = false;
}
}  // namespace

std::vector<std::string> devices() {
    State& s = S();
    if (const auto& replayed = SessionTap::MicrophoneDevices()) return *replayed;
    std::vector<std::string> listed;
    if (s.feedMode)
        listed = {kFedDevice};
    else if (s.backend)
        listed = s.backend->Devices();
    // A list that changed between two looks is news from outside for a recording.
    if (listed != s.listed) {
        s.listed = listed;
        if (auto* heard = SessionTap::Current()) heard->MicrophonesListed(listed);
    }
    return listed;
}

void GetDeviceCaps(const std::string&, int& minFreq, int& maxFreq) {
    // Both the SDL backend (which converts) and the feed (which resamples) take any rate.
    minFreq = 0;
    maxFreq = 0;
}

AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency) {
    State& s = S();
    if (s.recording) End(device);
    if (frequency <= 0 || frequency > 192000) {
        Log::Warning("Microphone: bad capture rate " + std::to_string(frequency) + ", using 44100");
        frequency = 44100;
    }
    if (lengthSec <= 0 || lengthSec > 3600) {
        Log::Warning("Microphone: bad buffer length " + std::to_string(lengthSec) + " s, using 60");
        lengthSec = 60;
    }
    s.clip = std::make_shared<AudioClip>("Microphone", lengthSec * frequency, 1, frequency);
    s.frequency = frequency;
    s.loop = loop;
    s.position = 0;
    s.owed = 0;
    s.recording = true;
    EnsureHook();
    if (SessionTap::MicrophoneSource()) {
        // A replay: the record holds what the device heard.
    } else if (s.feedMode) {
        PrepareFeed();
    } else if (!s.backend || s.backend->Devices().empty()) {
        Log::Warning("Microphone: no capture device; recording silence");
    } else {
        s.backendOpen = s.backend->Open(device, frequency);
        if (!s.backendOpen)
            Log::Warning("Microphone: the capture device did not open; recording silence");
    }
    return s.clip;
}

void End(const std::string&) {
    State& s = S();
    CloseBackend();
    s.recording = false;
    s.position = 0;
    s.owed = 0;
}

bool IsRecording(const std::string&) {
    return S().recording;
}

int GetPosition(const std::string&) {
    State& s = S();
    return s.recording ? s.position : 0;
}

void FeedSamples(std::vector<float> mono, int frequency) {
    State& s = S();
    // The feed takes over from the device at once; a recording in progress goes on in the same
    // clip.
    CloseBackend();
    s.feedMode = true;
    s.feedSource = std::move(mono);
    s.feedSourceRate = frequency;
    s.feedAt = 0;
    PrepareFeed();
}

bool FeedFile(const std::string& path) {
    // Only a plain file of a sensible size is read whole: a folder, a device that never ends
    // (/dev/zero) or a pipe would throw, read without end or wait for ever.
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kSoundCap, &text);
    if (!file.ok) {
        Log::Error("Microphone: the feed file " + path + " " +
                   (file.absent ? std::string("does not exist") : file.why));
        return false;
    }
    std::vector<unsigned char> bytes(text.begin(), text.end());
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        AudioClipPtr clip = ParseWav(bytes, path);
        if (clip->empty()) return false;  // ParseWav logged why
        std::vector<float> mono(static_cast<size_t>(clip->samples()));
        const auto& d = clip->data();
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = clip->channels() == 2 ? (d[i * 2] + d[i * 2 + 1]) * 0.5f : d[i];
        FeedSamples(std::move(mono), clip->frequency());
    } else {
        std::vector<float> mono(bytes.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = static_cast<int16_t>(bytes[i * 2] | bytes[i * 2 + 1] << 8) / 32768.f;
        FeedSamples(std::move(mono), 0);
    }
    Log::Info("Microphone: feeding " + path);
    return true;
}

void UseFeed(bool on) {
    State& s = S();
    if (on) CloseBackend();
    s.feedMode = on;
    // Leaving feed mode does not open the device, so a running capture continues in silence until
    // the next Start.
    if (!on) {
        s.feed.clear();
        s.feedSource.clear();
        s.feedAt = 0;
    }
}

int FeedRemaining() {
    State& s = S();
    return static_cast<int>(s.feed.size() - std::min(s.feedAt, s.feed.size()));
}

void Pump(float seconds) {
    State& s = S();
    if (!s.recording || !(seconds > 0)) return;
    if (const auto& source = SessionTap::MicrophoneSource()) {
        // A replay: exactly the samples the recorded frame wrote.
        source(s.scratch);
        Write(s.scratch.data(), static_cast<int>(s.scratch.size()));
        return;
    }
    s.owed += static_cast<double>(seconds) * s.frequency;
    int n = static_cast<int>(s.owed);
    if (n <= 0) return;
    s.scratch.resize(static_cast<size_t>(n));
    if (s.feedMode) {
        TakeFeed(s.scratch.data(), n);
    } else if (s.backendOpen) {
        n = s.backend->Read(s.scratch.data(), n);  // what it has, or what it waits for
        // A device that runs behind may catch up, but by no more than a quarter second.
        s.owed = std::min(s.owed - n, 0.25 * s.frequency);
        if (auto* heard = SessionTap::Current()) heard->Microphone(s.scratch.data(), n);
        Write(s.scratch.data(), n);
        return;
    } else {
        std::fill(s.scratch.begin(), s.scratch.begin() + n, 0.f);
    }
    s.owed -= n;
    if (auto* heard = SessionTap::Current()) heard->Microphone(s.scratch.data(), n);
    Write(s.scratch.data(), n);
}

void SetBackend(CaptureBackend* backend) {
    State& s = S();
    // A recording from the feed does not use the backend, so it may carry on.
    if (s.recording && !s.feedMode) End("");
    // Must come before the pointer changes, since CloseBackend closes whichever backend is stored.
    // The pointer is only borrowed: nothing here deletes it.
    CloseBackend();
    s.backend = backend;
}

void Reset() {
    State& s = S();
    End("");
    UseFeed(false);
    // Drops only this reference; the clip lives on while a caller holds it. The backend and the
    // frame hook stay installed.
    s.clip.reset();
}

}  // namespace platform::Microphone
