// VoiceTake: the pet's copy of what the microphone heard, raised in pitch, built a little at
// a time while the take is still being recorded so that nothing heavy happens in one frame.
//
//   take.Begin(44100, from, 5 * 44100, 7);           // when speech is heard
//   take.Feed(*buffer, Microphone::GetPosition(""), 8192);   // every frame while recording
//   AudioClipPtr voice = take.Finish(*buffer, Microphone::GetPosition(""));  // at play time
//
// The take is read from the looping capture buffer by position, wrapping at its end, so a
// take that runs past the end of the buffer continues with what the microphone wrote at its
// start: it comes out whole and in order (unwrapped).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace platform {
class PitchShifter;
}

namespace Home {

class VoiceTake {
  public:
    // Peak level a finished take is brought to (about -3 dB of full scale).
    static constexpr float TargetPeak = 0.7f;
    // The most a quiet take is amplified.
    static constexpr float MaxGain = 6.f;
    // Seconds of the fade at each end of a take (no click where it starts and stops).
    static constexpr float EdgeFade = 0.008f;

    VoiceTake();
    ~VoiceTake();
    VoiceTake(const VoiceTake&) = delete;
    VoiceTake& operator=(const VoiceTake&) = delete;

    // Starts a take of `length` samples at `rate` Hz that begins at sample `from` of the
    // capture buffer, raised by `semitones`. Drops any take in progress.
    void Begin(int rate, int from, int length, float semitones);
    // Feeds the shifter what the buffer holds past the part already fed, up to the write
    // position `writePos` (wrapping), the take's end, and `maxSamples` in this call.
    // Returns how many samples were fed.
    int Feed(const platform::AudioClip& buffer, int writePos, int maxSamples);
    // Feeds what is left up to `writePos`, pushes the rest through and returns the take:
    // exactly `length` samples (silence where the buffer had nothing yet), levelled and
    // faded at both ends. The take is over afterwards.
    platform::AudioClipPtr Finish(const platform::AudioClip& buffer, int writePos);
    // Forgets the take in progress.
    void Cancel();

    bool active() const { return active_; }
    // The buffer position the take starts at, in samples.
    int from() const { return from_; }
    int length() const { return length_; }
    // Samples of the buffer fed so far.
    int fed() const { return fed_; }
    // Pitched samples received so far.
    int received() const { return static_cast<int>(out_.size()); }

  private:
    // Moves what the shifter has ready into the take.
    void Drain();

    std::unique_ptr<platform::PitchShifter> shifter_;
    std::vector<float> out_;
    std::vector<float> scratch_;
    int rate_ = 44100;
    int from_ = 0;
    int length_ = 0;
    int fed_ = 0;
    bool active_ = false;
};

}  // namespace Home
