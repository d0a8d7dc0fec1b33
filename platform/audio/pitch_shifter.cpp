/*
 * Runs float samples through a SoundTouch stream that changes the pitch and leaves the tempo
 * alone. A stream is fed with Put, read with Receive and finished with Flush; Process runs that
 * whole cycle on one buffer, and Shift does so for a clip with a shifter of its own. Process
 * clears the stream before and after, so calling it in the middle of a streamed utterance would
 * lose what is buffered.
 */
#include "platform/audio/pitch_shifter.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace platform {

PitchShifter::PitchShifter(int sampleRate, int channels)
    : st_(std::make_unique<soundtouch::SoundTouch>()), channels_(channels == 2 ? 2 : 1) {
    st_->setSampleRate(static_cast<unsigned>(sampleRate > 0 ? sampleRate : 48000));
    st_->setChannels(static_cast<unsigned>(channels_));
    st_->setTempoChange(0);
    st_->setPitchSemiTones(0.f);
}

// Defined here because unique_ptr needs the complete SoundTouch type to delete it, and the header
// only declares it.
PitchShifter::~PitchShifter() = default;

void PitchShifter::SetSemitones(float semitones) {
    semitones_ = std::isfinite(semitones) ? std::clamp(semitones, -60.f, 60.f) : 0.f;
    st_->setPitchSemiTones(semitones_);
}

void PitchShifter::Put(const float* samples, int frames) {
    if (samples && frames > 0) st_->putSamples(samples, static_cast<unsigned>(frames));
}

int PitchShifter::Receive(float* out, int maxFrames) {
    if (!out || maxFrames <= 0) return 0;
    return static_cast<int>(st_->receiveSamples(out, static_cast<unsigned>(maxFrames)));
}

int PitchShifter::Ready() const {
    return static_cast<int>(st_->numSamples());
}

void PitchShifter::Flush() {
    st_->flush();
}

void PitchShifter::Clear() {
    st_->clear();
}

std::vector<float> PitchShifter::Process(const std::vector<float>& in) {
    Clear();
    const size_t frames = in.size() / channels_;
    // Starts as silence, so the tail stays zero if fewer frames come out than went in.
    std::vector<float> out(frames * channels_, 0.f);
    size_t got = 0;
    constexpr size_t kChunk = 4096;
    // Takes what is ready, never past the input's length.
    auto drain = [&] {
        while (got < frames) {
            const int n = Receive(out.data() + got * channels_,
                                  static_cast<int>(std::min(kChunk, frames - got)));
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
    };
    // 10000 frames go in as 4096, 4096 and 1808, with the ready output taken after each.
    for (size_t at = 0; at < frames; at += kChunk) {
        Put(in.data() + at * channels_, static_cast<int>(std::min(kChunk, frames - at)));
        drain();
    }
    Flush();
    drain();
    Clear();  // the flush's padding past the input's end is dropped
    return out;
}

AudioClipPtr PitchShifter::Shift(const AudioClip& clip, float semitones) {
    PitchShifter shifter(clip.frequency(), clip.channels());
    shifter.SetSemitones(semitones);
    return std::make_shared<AudioClip>(clip.name, shifter.Process(clip.Samples()), clip.channels(),
                                       clip.frequency());
}

}  // namespace platform
