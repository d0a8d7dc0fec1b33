/*
 * Mixes numbered channels into one stereo float buffer. The control calls change a channel's state
 * under mutex_; the sound is made in Render, which sends the main clip and the one-shots through
 * MixVoice to MixSamples, adds them up, then applies the master gain and SoftClip. A change is
 * therefore heard from the next buffer on. std::mutex is not recursive, so a method that holds it
 * looks channels up with Find, which takes no lock, and must not call another public method that
 * locks.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

Mixer& Mixer::Main() {
    static Mixer* mixer = new Mixer(48000);  // never destroyed: outlives every player
    return *mixer;
}

// The caller must hold mutex_ for as long as it uses the pointer, since DestroyChannel erases
// entries. An unknown id gives null, which turns the setters into no-ops.
Mixer::Channel* Mixer::Find(int id) {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

const Mixer::Channel* Mixer::Find(int id) const {
    auto it = channels_.find(id);
    return it == channels_.end() ? nullptr : &it->second;
}

int Mixer::CreateChannel() {
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not reused, so an id kept after DestroyChannel finds nothing
    // instead of a newer channel.
    const int id = nextId_++;
    channels_[id];
    return id;
}

void Mixer::DestroyChannel(int id) {
    // Has to be declared before the lock: locals are destroyed in reverse order, so the mutex is
    // free again when this reference goes.
    AudioClipPtr keep;  // the clip is released outside the lock
    std::lock_guard lock(mutex_);
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    keep = std::move(it->second.clip);
    channels_.erase(it);
}

int Mixer::ChannelCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(channels_.size());
}

void Mixer::SetClip(int id, AudioClipPtr clip) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        // Setting the clip the channel already has lets it play on; a different one stops and
        // rewinds the main voice but leaves the one-shots sounding.
        if (c->clip != clip) {
            c->playing = false;
            c->main = Voice{};
        }
        c->clip = std::move(clip);
    }
}

AudioClipPtr Mixer::Clip(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? c->clip : nullptr;
}

void Mixer::SetLoop(int id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->loop = loop;
}

bool Mixer::Loop(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && c->loop;
}

void Mixer::SetMute(int id, bool mute) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->mute = mute;
}

bool Mixer::Mute(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && c->mute;
}

void Mixer::SetVolume(int id, float volume) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id))
        c->volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float Mixer::Volume(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? c->volume : 0.f;
}

void Mixer::Play(int id) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    c->main = Voice{c->clip, 0, 1};
    c->playing = c->clip && !c->clip->empty();
}

void Mixer::PlayOneShot(int id, AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->empty()) return;
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    // New one-shots join at the back, so the front is the oldest: the 17th pushes out the first.
    if (static_cast<int>(c->oneShots.size()) >= kMaxOneShots)
        c->oneShots.erase(c->oneShots.begin());
    c->oneShots.push_back(Voice{std::move(clip), 0, std::max(0.f, volumeScale)});
}

void Mixer::Stop(int id) {
    std::vector<Voice> drop;  // released outside the lock
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    c->playing = false;
    c->main.position = 0;
    drop.swap(c->oneShots);
}

bool Mixer::IsPlaying(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && (c->playing || !c->oneShots.empty());
}

float Mixer::Time(int id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    if (!c || !c->clip || c->clip->frequency() <= 0) return 0.f;
    return static_cast<float>(c->main.position / c->clip->frequency());
}

void Mixer::SetTime(int id, float seconds) {
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c || !c->clip || c->clip->empty()) return;
    if (!std::isfinite(seconds)) seconds = 0;
    const double frames = c->clip->samples();
    // The limit is the last frame: in a 2 s clip at 48000 Hz, 5 s asks for frame 240000 and lands
    // on 95999. This does not start playback, and Play goes back to 0, so starting partway in
    // takes Play first, then SetTime.
    const double at =
        std::clamp(static_cast<double>(seconds) * c->clip->frequency(), 0.0, frames - 1);
    if (c->main.clip != c->clip) c->main = Voice{c->clip, 0, 1};
    c->main.position = at;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

long long Mixer::RenderedFrames() const {
    std::lock_guard lock(mutex_);
    return rendered_;
}

float Mixer::SoftClip(float x) {
    constexpr float k = 0.75f;
    const float a = std::fabs(x);
    if (a <= k) return x;
    // The knee leaves 0.75 with slope 1, so the curve has no corner there; an input of 1 gives
    // 0.75 + 0.25 * tanh(1), about 0.94.
    const float y = k + (1.f - k) * std::tanh((a - k) / (1.f - k));
    return x < 0 ? -y : y;
}

namespace {
// A sample of the clip as the float it plays: floats as they are, 16-bit steps exactly.
inline float At(const float* d, long i) {
    return d[i];
}
inline float At(const int16_t* d, long i) {
    return AudioClip::Unpack(d[i]);
}

// Adds frames of `d` (interleaved, `ch` channels, `n` frames) from `pos`, `step` clip frames
// per output frame, into `out` with a gain ramp from `g0` by `dg` a frame. Returns where it
// stopped: at `n` (or past it) when a non-looping clip ended.
template <typename Sample>
double MixSamples(const Sample* d, int ch, long n, double pos, double step, bool loop,
                  float g0, float dg, bool silent, float* out, int frames, bool* ended) {
    for (int i = 0; i < frames; ++i) {
        if (pos >= n) {
            if (!loop) {
                *ended = true;
                return pos;
            }
            // A step longer than a very short clip can pass its end several times over, which fmod
            // covers and a single subtraction would not.
            pos = std::fmod(pos, static_cast<double>(n));
        }
        // A silent voice skips the sampling but still advances, so after unmuting it is where it
        // would have been.
        if (!silent) {
            const long i0 = static_cast<long>(pos);
            long i1 = i0 + 1;
            // Past the last frame a loop blends towards frame 0, while a single play holds the
            // last frame. With n = 100 and pos = 99.5, a loop gives the midpoint of frames 99 and
            // 0.
            if (i1 >= n) i1 = loop ? 0 : i0;
            const float t = static_cast<float>(pos - static_cast<double>(i0));
            const float g = g0 + dg * i;
            const float a = At(d, i0 * ch), b = At(d, i1 * ch);
            float l = a + (b - a) * t;
            float r = l;
            if (ch == 2) {
                const float ra = At(d, i0 * 2 + 1), rb = At(d, i1 * 2 + 1);
                r = ra + (rb - ra) * t;
            }
            out[i * 2] += l * g;
            out[i * 2 + 1] += r * g;
        }
        pos += step;
    }
    return pos;
}
}  // namespace

bool Mixer::MixVoice(Voice& v, bool loop, float g0, float g1, float* out, int frames) {
    const AudioClip& clip = *v.clip;
    const int ch = clip.channels();
    const long n = clip.samples();
    if (n == 0) return false;
    // A 44100 Hz clip in a 48000 Hz mix moves 0.91875 clip frames per output frame.
    const double step = static_cast<double>(clip.frequency()) / sampleRate_;
    const float dg = frames > 0 ? (g1 - g0) / frames : 0.f;
    const bool silent = g0 == 0.f && g1 == 0.f;
    bool ended = false;
    const double pos =
        clip.packed()
            ? MixSamples(clip.data16().data(), ch, n, v.position, step, loop, g0, dg, silent, out,
                         frames, &ended)
            : MixSamples(clip.data().data(), ch, n, v.position, step, loop, g0, dg, silent, out,
                         frames, &ended);
    // The second test catches a clip that runs out exactly with the buffer, so it ends now and not
    // one buffer later. Resting at n makes Time report the full length afterwards.
    if (ended || (pos >= n && !loop)) {
        v.position = static_cast<double>(n);
        return false;
    }
    v.position = loop ? std::fmod(pos, static_cast<double>(n)) : pos;
    return true;
}

void Mixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    std::lock_guard lock(mutex_);
    for (auto& [id, c] : channels_) {
        const float target = c.mute ? 0.f : c.volume;
        // Gliding from the last buffer's gain keeps a volume or mute change from clicking: 1 to
        // 0.5 over 500 frames drops 0.001 a frame. A channel's first buffer has no earlier gain
        // and starts at the target.
        const float start = c.appliedGain < 0 ? target : c.appliedGain;
        c.appliedGain = target;
        if (c.playing) {
            if (!c.main.clip) c.main = Voice{c.clip, c.main.position, 1};
            if (!c.main.clip || !MixVoice(c.main, c.loop, start, target, out, frames))
                c.playing = false;
        }
        // The index moves on only when the voice stays, because erasing slides the next one into
        // slot i.
        for (size_t i = 0; i < c.oneShots.size();) {
            Voice& v = c.oneShots[i];
            if (MixVoice(v, false, start * v.scale, target * v.scale, out, frames))
                ++i;
            else
                c.oneShots.erase(c.oneShots.begin() + static_cast<long>(i));
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = SoftClip(out[i] * master_);
    rendered_ += frames;
}

}  // namespace platform
