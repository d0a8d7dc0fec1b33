// The microphone: captures mono audio into a looping clip with a moving write position, as
// a voice recorder expects.
//
//   auto clip = Microphone::Start("", true, 60, 44100);    // "" = the default device
//   int at = Microphone::GetPosition("");                  // samples written, wraps at 60 s
//   clip->GetData(window, 128, at - 129);
//
// Samples come from a capture backend (SDL's, installed when the audio device opens) or from
// our own feed: after FeedFile the microphone hears that file, then silence. The buffer is
// filled on the main thread once per frame (or by Pump), at the rate of real frame time, so the
// headless driver's fixed frames capture the same samples on every run. Without any device
// the capture goes on in silence after one log line.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {

// Where captured samples come from; the SDL backend lives in platform/sdl/.
class CaptureBackend {
  public:
    virtual ~CaptureBackend() = default;
    // Names of the capture devices the system offers.
    virtual std::vector<std::string> Devices() = 0;
    // Opens `device` ("" = default) for mono capture at `frequency`; false (and logs) if not.
    virtual bool Open(const std::string& device, int frequency) = 0;
    // Samples captured and not read yet.
    virtual int Available() = 0;
    // Moves up to `max` captured samples into `out`; returns how many.
    virtual int Read(float* out, int max) = 0;
    virtual void Close() = 0;
};

namespace Microphone {
// The name of the fed device that the feed mode lists.
inline constexpr const char* kFedDevice = "Fed microphone";

// Names of the capture devices; empty when there is no microphone.
std::vector<std::string> devices();
// The device's supported rate range; both 0 = any rate.
void GetDeviceCaps(const std::string& device, int& minFreq, int& maxFreq);
// Starts capturing from `device` into a new clip of `lengthSec` seconds at `frequency` Hz,
// wrapping when `loop`, otherwise stopping when full. Returns the clip (never null).
AudioClipPtr Start(const std::string& device, bool loop, int lengthSec, int frequency);
// Ends the capture (the clip keeps what it holds).
void End(const std::string& device);
bool IsRecording(const std::string& device);
// The write position in samples inside the clip (wraps when looping); 0 when not recording.
int GetPosition(const std::string& device);

// From now on the microphone hears this file (a 16-bit mono WAV, or raw 16-bit little-endian
// mono at the capture rate) while it records, then silence; the feed device replaces any
// real one. False (logged, feed unchanged) when the file cannot be read, is not a plain
// file (a folder, a device, a pipe) or is larger than 64 MB.
bool FeedFile(const std::string& path);
// The same with samples in memory at `frequency` Hz (0 = the capture rate).
void FeedSamples(std::vector<float> mono, int frequency);
// Lists the fed device even before a file is fed (the headless driver's microphone).
void UseFeed(bool on);
// Samples of the current feed not heard yet.
int FeedRemaining();

// Moves the capture on by `seconds` of real time (the frame hook calls it; tests may too).
void Pump(float seconds);
// Installs the capture backend (null = none); a running capture is ended first.
void SetBackend(CaptureBackend* backend);
// Ends any capture and forgets the feed (tests).
void Reset();
}  // namespace Microphone

}  // namespace platform
