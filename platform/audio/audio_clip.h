// A sound held in memory: interleaved float PCM, mono or stereo, at its own sample rate.
//
//   auto clip = LoadWav(path, Mixer::Main().sampleRate());   // never null; empty on failure
//   float seconds = clip->length();
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    AudioClip() = default;
    // A clip of `frames` frames of silence.
    AudioClip(std::string name, int frames, int channels, int frequency);
    // A clip that takes over interleaved `data` (its size is a whole number of frames).
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name;

    // Samples per channel (frames).
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size()) / channels_ : 0; }
    int channels() const { return channels_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_)
                              : 0.f;
    }
    bool empty() const { return data_.empty(); }

    // Copies `count` interleaved floats into `out` starting at frame `offsetSamples`, wrapping
    // around the end; false (and `out` zeroed) when the clip is empty or the request is bad.
    bool GetData(float* out, int count, int offsetSamples) const;
    // Writes `count` interleaved floats from `in` starting at frame `offsetSamples`, wrapping.
    bool SetData(const float* in, int count, int offsetSamples);

    // The interleaved samples, for the mixer.
    const std::vector<float>& data() const { return data_; }
    std::vector<float>& data() { return data_; }

  private:
    std::vector<float> data_;
    int channels_ = 1;
    int frequency_ = 48000;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Loads a RIFF WAV file (8/16/24/32-bit PCM, 32/64-bit float; mono or stereo; more channels are
// mixed down to stereo), resampled to `targetRate` when it is above 0 and differs. A missing or
// malformed file logs one error naming it and gives an empty clip: never null.
AudioClipPtr LoadWav(const std::string& path, int targetRate = 0);

// Parses WAV bytes already in memory; `name` names them in the error line. Never null.
AudioClipPtr ParseWav(const std::vector<unsigned char>& bytes, const std::string& name,
                      int targetRate = 0);

// Linear-interpolation resampling of interleaved `data` from `fromRate` to `toRate`.
std::vector<float> Resample(const std::vector<float>& data, int channels, int fromRate, int toRate);

}  // namespace platform
