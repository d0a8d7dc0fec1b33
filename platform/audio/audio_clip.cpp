/*
 * Holds interleaved sound samples, as floats or packed to 16 bits, and builds clips from WAV
 * files. LoadWav reads the file, ParseWav checks its chunks and decodes them to mono or stereo
 * floats, and Resample fits those to the wanted rate. After Pack16 the clip holds integers
 * instead, and GetData, SetData and Samples convert on the way. A file that can't be used gives a
 * logged error and an empty clip, so the loaders don't return null.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/file_check.h"
#include "platform/log.h"

namespace platform {

// Makes a silent clip. Any channel count but 2 becomes mono, a negative length becomes empty, and
// a rate of zero or less becomes 48000.
AudioClip::AudioClip(std::string clipName, int frames, int channels, int frequency)
    : name(std::move(clipName)),
      data_(static_cast<size_t>(frames > 0 ? frames : 0) * (channels == 2 ? 2 : 1), 0.f),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 48000) {}

AudioClip::AudioClip(std::string clipName, std::vector<float> data, int channels, int frequency)
    : name(std::move(clipName)),
      data_(std::move(data)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : 48000) {
    // Drops an unfinished last frame, so 7 stereo samples become 6. The wrapping in GetData and
    // SetData relies on whole frames to keep left and right in place.
    data_.resize(data_.size() / channels_ * channels_);
}

// The offset counts frames, while count is in samples over all channels. Reading wraps at the end
// and repeats the clip as often as needed. An empty clip or a count that splits a frame fills the
// output with silence and returns false; a null output or a count below 1 touches nothing.
bool AudioClip::GetData(float* out, int count, int offsetSamples) const {
    if (!out || count <= 0) return false;
    if (empty() || count % channels_ != 0) {
        std::memset(out, 0, sizeof(float) * count);
        return false;
    }
    const long frames = samples();
    long frame = offsetSamples % frames;
    // In C++ the remainder keeps the sign of the offset: with 100 frames, -30 stays -30 and
    // becomes frame 70 here.
    if (frame < 0) frame += frames;
    size_t at = static_cast<size_t>(frame) * channels_;
    const size_t total = sampleCount();
    for (int i = 0; i < count; ++i) {
        out[i] = packed() ? Unpack(pcm16_[at]) : data_[at];
        if (++at == total) at = 0;
    }
    return true;
}

// Follows the offset and wrapping of GetData. Input longer than the clip runs over the start
// again, so the later values stay. On failure nothing is written.
bool AudioClip::SetData(const float* in, int count, int offsetSamples) {
    if (!in || count <= 0 || empty() || count % channels_ != 0) return false;
    const long frames = samples();
    long frame = offsetSamples % frames;
    if (frame < 0) frame += frames;
    size_t at = static_cast<size_t>(frame) * channels_;
    const size_t total = sampleCount();
    for (int i = 0; i < count; ++i) {
        if (packed())
            pcm16_[at] = PackSample(in[i]);
        else
            data_[at] = in[i];
        if (++at == total) at = 0;
    }
    return true;
}

int16_t AudioClip::PackSample(float x) {
    // Has to come before the clamp, which would let a NaN through to the integer conversion.
    if (!std::isfinite(x)) return 0;
    // x * 32768 is exact (a power of two), so the one rounding is to the nearest step (ties to
    // even), done without a library call: past 1.5 * 2^23 a float keeps no bits under the units.
    const float steps = std::clamp(x * 32768.f, -32768.f, 32767.f);
    // Adding this and taking it away again turns 100.6 into 101. That needs the default rounding
    // mode and a build that doesn't simplify float sums, as fast-math options may.
    constexpr float kRound = 12582912.f;
    return static_cast<int16_t>(static_cast<int>((steps + kRound) - kRound));
}

void AudioClip::Pack16() {
    if (data_.empty()) return;  // packed already, or nothing to pack
    pcm16_.resize(data_.size());
    for (size_t i = 0; i < data_.size(); ++i) pcm16_[i] = PackSample(data_[i]);
    std::vector<float>().swap(data_);  // gives the floats' memory back
}

std::vector<float> AudioClip::Samples() const {
    if (!packed()) return data_;
    std::vector<float> out(pcm16_.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = Unpack(pcm16_[i]);
    return out;
}

// Blends the two nearest input frames in a straight line, channel by channel. Going from 24000 to
// 48000, 100 frames become 200 and the step is 0.5, so output frame 3 sits at 1.5, midway between
// inputs 1 and 2. Equal or invalid rates give the data back unchanged.
std::vector<float> Resample(const std::vector<float>& data, int channels, int fromRate,
                            int toRate) {
    if (fromRate <= 0 || toRate <= 0 || fromRate == toRate || channels <= 0) return data;
    const size_t inFrames = data.size() / channels;
    if (inFrames == 0) return {};
    const size_t outFrames =
        static_cast<size_t>(std::llround(static_cast<double>(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * channels);
    const double step = static_cast<double>(fromRate) / toRate;
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        size_t i0 = static_cast<size_t>(pos);
        if (i0 >= inFrames) i0 = inFrames - 1;
        // The last frame has no successor and is blended with itself: in a clip of 100 frames,
        // position 99.5 simply holds frame 99.
        const size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        for (int c = 0; c < channels; ++c) {
            const float a = data[i0 * channels + c], b = data[i1 * channels + c];
            out[f * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

namespace {
uint32_t U32(const unsigned char* p) {
    // The top byte is made unsigned before the shift, as its high bit would otherwise land in the
    // sign of an int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// One sample of the given encoding at `p`, as a float in [-1, 1].
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return std::isfinite(f) ? f : 0.f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return std::isfinite(d) ? static_cast<float>(d) : 0.f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 gives -1 and 128 gives 0.
            return (static_cast<int>(p[0]) - 128) / 128.f;
        case 16:
            return static_cast<int16_t>(U16(p)) / 32768.f;
        case 24: {
            int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Extends the sign of the 24-bit value: 0xFFFFFF becomes -1.
            if (v & 0x800000) v -= 0x1000000;
            return v / 8388608.f;
        }
        default:
            return static_cast<int32_t>(U32(p)) / 2147483648.f;
    }
}

AudioClipPtr Empty(const std::string& name, const std::string& why) {
    Log::Error("Audio clip " + name + " could not be loaded: " + why);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    return clip;
}
}  // namespace

AudioClipPtr ParseWav(const std::vector<unsigned char>& bytes, const std::string& name,
                      int targetRate) {
    const size_t n = bytes.size();
    const unsigned char* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Empty(name, "not a RIFF WAVE file");
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    // Each chunk is a four-byte id, a four-byte size and a body. Unknown chunks are stepped over,
    // and decoding waits until the walk is done, so format and data may come in either order.
    for (size_t at = 12; at + 8 <= n;) {
        const uint32_t size = U32(b + at + 4);
        const size_t body = at + 8;
        const size_t avail = n - body;
        if (std::memcmp(b + at, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return Empty(name, "short format chunk");
            format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            bits = U16(b + body + 14);
            // This tag marks the extensible format, whose real encoding opens the sub-format field
            // 24 bytes into the chunk.
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(b + body + 24);
        } else if (std::memcmp(b + at, "data", 4) == 0) {
            pcm = b + body;
            pcmSize = size < avail ? size : avail;  // a truncated file keeps what it has
        }
        // Bodies are padded to an even length, so one of 5 bytes moves on by 6.
        at = body + size + (size & 1);
        if (at < body) break;  // overflow
    }
    if (format == 0) return Empty(name, "no format chunk");
    if (!pcm) return Empty(name, "no data chunk");
    // Encoding 3 is IEEE float and 1 is integer PCM.
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat)
        return Empty(name, "unsupported encoding " + std::to_string(format));
    if (channels < 1 || channels > 8) return Empty(name, "bad channel count");
    if (rate < 1000 || rate > 384000) return Empty(name, "bad sample rate");
    if ((isFloat && bits != 32 && bits != 64) ||
        (!isFloat && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Empty(name, "unsupported sample size " + std::to_string(bits));

    const int bytesPer = bits / 8;
    // The division leaves out a last frame that was cut short.
    const size_t frames = pcmSize / (static_cast<size_t>(bytesPer) * channels);
    const int outChannels = channels == 1 ? 1 : 2;
    std::vector<float> data(frames * outChannels);
    for (size_t f = 0; f < frames; ++f) {
        const unsigned char* p = pcm + f * bytesPer * channels;
        if (channels <= 2) {
            for (int c = 0; c < channels; ++c)
                data[f * outChannels + c] = DecodeSample(p + c * bytesPer, bits, isFloat);
        } else {  // more than two: even channels left, odd right
            float l = 0, r = 0;
            for (int c = 0; c < channels; ++c)
                (c % 2 ? r : l) += DecodeSample(p + c * bytesPer, bits, isFloat);
            // Each side is averaged over its own channels: with five, left takes 0, 2 and 4 and
            // divides by 3, right takes 1 and 3 and divides by 2. Summing alone could go past full
            // scale.
            data[f * 2] = l / ((channels + 1) / 2);
            data[f * 2 + 1] = r / (channels / 2);
        }
    }
    int clipRate = static_cast<int>(rate);
    if (targetRate > 0 && targetRate != clipRate) {
        data = Resample(data, outChannels, clipRate, targetRate);
        clipRate = targetRate;
    }
    return std::make_shared<AudioClip>(name, std::move(data), outChannels, clipRate);
}

AudioClipPtr LoadWav(const std::string& path, int targetRate) {
    std::string text;
    const FileCheck::Verdict file = FileCheck::Read(path, FileCheck::kSoundCap, &text);
    if (!file.ok) return Empty(path, file.absent ? "file not found" : "the file " + file.why);
    if (file.empty) return Empty(path, "the file is empty");
    std::vector<unsigned char> bytes(text.begin(), text.end());
    std::string name = path;
    const size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // Cuts the extension, so sounds/hit.wav is named hit; a dot in first place is kept, or the
    // name would be empty.
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    // Parsed under the full path so that an error names the file; the short name is set
    // afterwards.
    auto clip = ParseWav(bytes, path, targetRate);
    clip->name = name;
    return clip;
}

}  // namespace platform
