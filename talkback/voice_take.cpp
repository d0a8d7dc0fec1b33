#include "talkback/voice_take.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/pitch_shifter.h"

namespace Home {

using namespace platform;

VoiceTake::VoiceTake() = default;
VoiceTake::~VoiceTake() = default;

void VoiceTake::Begin(int rate, int from, int length, float semitones) {
    rate_ = rate > 0 ? rate : 44100;
    from_ = std::max(0, from);
    length_ = std::max(0, length);
    fed_ = 0;
    out_.clear();
    out_.reserve(static_cast<size_t>(length_));
    if (!shifter_ || shifter_->semitones() != semitones) {
        shifter_ = std::make_unique<PitchShifter>(rate_, 1);
        shifter_->SetSemitones(semitones);
    }
    shifter_->Clear();
    active_ = true;
}

void VoiceTake::Cancel() {
    active_ = false;
    out_.clear();
    if (shifter_) shifter_->Clear();
}

int VoiceTake::Feed(const AudioClip& buffer, int writePos, int maxSamples) {
    const int len = buffer.samples();
    if (!active_ || len <= 0 || maxSamples <= 0 || fed_ >= length_) return 0;
    const int readPos = static_cast<int>((static_cast<long long>(from_) + fed_) % len);
    int ready = ((writePos - readPos) % len + len) % len;
    // More than half the buffer "ahead" means the writer is behind the take's start (the
    // take began where nothing was written yet): wait for it.
    if (ready > len / 2) ready = 0;
    const int n = std::min({ready, maxSamples, length_ - fed_});
    if (n <= 0) return 0;
    scratch_.resize(static_cast<size_t>(n));
    buffer.GetData(scratch_.data(), n, readPos);
    shifter_->Put(scratch_.data(), n);
    fed_ += n;
    Drain();
    return n;
}

void VoiceTake::Drain() {
    const int want = length_ - static_cast<int>(out_.size());
    if (want <= 0) {
        shifter_->Clear();
        return;
    }
    const size_t at = out_.size();
    out_.resize(at + static_cast<size_t>(want));
    const int got = shifter_->Receive(out_.data() + at, want);
    out_.resize(at + static_cast<size_t>(std::max(0, got)));
}

AudioClipPtr VoiceTake::Finish(const AudioClip& buffer, int writePos) {
    if (!active_) return std::make_shared<AudioClip>("Voice", length_, 1, rate_);
    while (Feed(buffer, writePos, 1 << 16) > 0) {
    }
    // What was never captured is silence; then the shifter's tail is pushed out.
    if (fed_ < length_) {
        std::vector<float> silence(static_cast<size_t>(length_ - fed_), 0.f);
        shifter_->Put(silence.data(), static_cast<int>(silence.size()));
        fed_ = length_;
        Drain();
    }
    shifter_->Flush();
    Drain();
    shifter_->Clear();  // the flush's padding past the take's end is dropped
    out_.resize(static_cast<size_t>(length_), 0.f);

    // Level the voice: the loudest sample to TargetPeak, a quiet take raised by at most
    // MaxGain; then a short fade at each end.
    float peak = 0;
    for (float s : out_) peak = std::max(peak, std::fabs(s));
    const float gain = peak > 1e-6f ? std::min(TargetPeak / peak, MaxGain) : 1.f;
    const int fade = std::min(length_ / 2, static_cast<int>(EdgeFade * static_cast<float>(rate_)));
    for (int i = 0; i < length_; ++i) {
        float g = gain;
        if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
        if (length_ - 1 - i < fade)
            g *= static_cast<float>(length_ - 1 - i) / static_cast<float>(fade);
        out_[static_cast<size_t>(i)] *= g;
    }
    active_ = false;
    auto clip = std::make_shared<AudioClip>("Voice", std::move(out_), 1, rate_);
    out_ = {};
    return clip;
}

}  // namespace Home
