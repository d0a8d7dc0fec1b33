// Raises (or lowers) the pitch of a voice by semitones without changing its tempo, through
// SoundTouch. Streaming: Put chunks, Receive what is ready, Flush at the end of an utterance
// (the output lags the input). Process does a whole buffer: length in = length out.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace soundtouch {
class SoundTouch;
}

namespace platform {

class PitchShifter {
  public:
    // Mono or stereo interleaved float at `sampleRate`.
    PitchShifter(int sampleRate, int channels = 1);
    ~PitchShifter();
    PitchShifter(const PitchShifter&) = delete;
    PitchShifter& operator=(const PitchShifter&) = delete;

    // Pitch change in semitones (+12 = an octave up); the tempo stays.
    void SetSemitones(float semitones);
    float semitones() const { return semitones_; }

    // Feeds `frames` frames of interleaved samples.
    void Put(const float* samples, int frames);
    // Moves up to `maxFrames` ready frames into `out`; returns how many.
    int Receive(float* out, int maxFrames);
    // Frames ready to receive.
    int Ready() const;
    // Pushes the last input through (end of an utterance); receive the rest afterwards.
    void Flush();
    // Drops everything buffered.
    void Clear();

    // Shifts a whole buffer; the result has exactly the input's length.
    std::vector<float> Process(const std::vector<float>& in);
    // A shifted copy of `clip` (same rate, channels and length).
    static AudioClipPtr Shift(const AudioClip& clip, float semitones);

  private:
    std::unique_ptr<soundtouch::SoundTouch> st_;
    int channels_;
    float semitones_ = 0;
};

}  // namespace platform
