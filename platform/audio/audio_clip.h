// A sound held in memory: interleaved PCM, mono or stereo, at its own sample rate. Samples are
// floats, or 16-bit steps of 1/32768 once packed (half the memory, for sounds kept for the run).
//
//   auto clip = LoadWav(path, Mixer::Main().sampleRate());   // never null; empty on failure
//   float seconds = clip->length();
//   clip->Pack16();                                         // kept as 16-bit from now on
#pragma once

#include <cstdint>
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
    int samples() const { return static_cast<int>(sampleCount() / channels_); }
    int channels() const { return channels_; }
    // Frames per second.
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_)
                              : 0.f;
    }
    bool empty() const { return sampleCount() == 0; }

    // Copies `count` interleaved floats into `out` starting at frame `offsetSamples`, wrapping
    // around the end; false (and `out` zeroed) when the clip is empty or the request is bad.
    bool GetData(float* out, int count, int offsetSamples) const;
    // Writes `count` interleaved floats from `in` starting at frame `offsetSamples`, wrapping
    // (a packed clip keeps them to its 16 bits).
    bool SetData(const float* in, int count, int offsetSamples);

    // Keeps the samples as 16 bits each from now on: each becomes the nearest step of 1/32768
    // (at most half a step away), held to [-1, 32767/32768]. Played and read (GetData,
    // Samples) as those steps; data() is empty from then on.
    void Pack16();
    bool packed() const { return !pcm16_.empty(); }

    // The interleaved float samples of an unpacked clip (empty once packed), for the mixer.
    const std::vector<float>& data() const { return data_; }
    std::vector<float>& data() { return data_; }
    // The interleaved 16-bit samples of a packed clip (empty unless packed), for the mixer.
    const std::vector<int16_t>& data16() const { return pcm16_; }
    // Every interleaved sample as a float, packed or not (a copy).
    std::vector<float> Samples() const;

    // A packed sample as the float the mixer plays (exact: a step of 1/32768).
    static float Unpack(int16_t s) { return static_cast<float>(s) * (1.f / 32768.f); }
    // The nearest 16-bit step of `x` (non-finite: 0).
    static int16_t PackSample(float x);

  private:
    size_t sampleCount() const { return data_.empty() ? pcm16_.size() : data_.size(); }

    std::vector<float> data_;
    std::vector<int16_t> pcm16_;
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
