/*
 * Turns a JSON voice description into a Voice and renders single notes of it to mono samples.
 * ReadVoice supplies defaults and range limits and leaves the check of top-level keys to its
 * caller, while nested objects such as the filters have theirs checked here. RenderNote then runs
 * sample by sample: oscillators, noise mix, drive, bit reduction, sample hold, filters, and last
 * the envelope and gains. Its working state is local to the call, and its random draws all stem
 * from the seed.
 */
#include "platform/synth/voice.h"

#include <algorithm>
#include <cmath>

#include "platform/synth/rng.h"

namespace Synth {

// Must stay in step with the keys ReadVoice looks up, since callers check recipes against this
// list.
const std::initializer_list<const char*> kVoiceKeys = {
    "wave",  "pw",  "unison",  "spread", "detune", "pitch",       "vibrato", "fm",
    "noise", "env", "filters", "drive",  "bits",   "rate_divide", "gain",    "db"};

namespace {

// Reads one filter description.
FilterSpec ReadFilter(const Json& j, const std::string& where) {
    CheckKeys(j, {"type", "cutoff", "q", "key_track"}, where);
    FilterSpec f;
    std::string type = ReadText(j, "type", "lowpass", where);
    if (!ParseFilterType(type, f.type)) Fail(where, "unknown filter type \"" + type + "\"");
    // Read before the cutoff, whose default depends on it: 4 times the note (1760 Hz for a 440 Hz
    // note) or a fixed 2000 Hz.
    f.keyTrack = ReadBool(j, "key_track", false, where);
    f.cutoff = ReadCurve(j, "cutoff", f.keyTrack ? 4.0 : 2000.0, 0.01, 22000.0, true, where);
    f.q = ReadNumber(j, "q", 0.707, 0.1, 30.0, where);
    return f;
}

// Soft-clips `x` with `drive`, keeping small signals at roughly unit gain.
float Drive(float x, double drive) {
    // Dividing by tanh(k) keeps an input of 1 at 1, while quieter input is lifted: with drive 3,
    // 0.1 becomes about 0.38. As drive is at least 0, k is at least 1 and the divisor is never
    // zero.
    double k = 1.0 + drive;
    return static_cast<float>(std::tanh(x * k) / std::tanh(k));
}

}  // namespace

// Reads a voice from `j`.
Voice ReadVoice(const Json& j, const std::string& where) {
    Voice v;
    std::string wave = ReadText(j, "wave", "sine", where);
    if (!ParseWave(wave, v.wave)) Fail(where, "unknown wave \"" + wave + "\"");
    v.pulseWidth = ReadCurve(j, "pw", 0.5, 0.01, 0.99, false, where);
    v.unison = ReadInt(j, "unison", 1, 1, 8, where);
    v.spreadCents = ReadNumber(j, "spread", 0.0, 0.0, 200.0, where);
    v.detuneCents = ReadNumber(j, "detune", 0.0, -1200.0, 1200.0, where);
    v.pitch = ReadCurve(j, "pitch", 0.0, -96.0, 96.0, false, where);
    if (auto it = j.find("vibrato"); it != j.end()) {
        std::string w = where + ".vibrato";
        CheckKeys(*it, {"rate", "depth", "delay"}, w);
        v.vibratoRate = ReadNumber(*it, "rate", 5.0, 0.0, 60.0, w);
        v.vibratoDepth = ReadNumber(*it, "depth", 0.2, 0.0, 24.0, w);
        v.vibratoDelay = ReadNumber(*it, "delay", 0.0, 0.0, 10.0, w);
    }
    // The lower limit on the ratio keeps it above 0, which is how RenderNote tells that FM is on.
    // Without "index_end" the index stays constant.
    if (auto it = j.find("fm"); it != j.end()) {
        std::string w = where + ".fm";
        CheckKeys(*it, {"ratio", "index", "index_end", "decay"}, w);
        v.fmRatio = ReadNumber(*it, "ratio", 1.0, 0.01, 32.0, w);
        v.fmIndex = ReadNumber(*it, "index", 1.0, 0.0, 50.0, w);
        v.fmIndexEnd = ReadNumber(*it, "index_end", v.fmIndex, 0.0, 50.0, w);
        v.fmDecay = ReadNumber(*it, "decay", 0.2, 0.001, 20.0, w);
    }
    v.noise = ReadNumber(j, "noise", 0.0, 0.0, 1.0, where);
    if (auto it = j.find("env"); it != j.end()) v.env = ReadAdsr(*it, where + ".env");
    if (auto it = j.find("filters"); it != j.end()) {
        if (!it->is_array()) Fail(where, "\"filters\" must be a list");
        for (size_t i = 0; i < it->size(); ++i) {
            v.filters.push_back(
                ReadFilter((*it)[i], where + ".filters[" + std::to_string(i) + "]"));
        }
    }
    v.drive = ReadNumber(j, "drive", 0.0, 0.0, 50.0, where);
    v.bits = ReadInt(j, "bits", 0, 0, 16, where);
    v.rateDivide = ReadInt(j, "rate_divide", 1, 1, 64, where);
    // The two gains multiply: a gain of 0.5 with 6 dB gives about 1.0.
    v.gain = ReadNumber(j, "gain", 1.0, 0.0, 16.0, where) *
             DbToGain(ReadNumber(j, "db", 0.0, -80.0, 24.0, where));
    return v;
}

// Renders one note of `freq` Hz held for `gate` seconds at `velocity`.
Buffer RenderNote(const Voice& v, double freq, double gate, double velocity, uint64_t seed) {
    constexpr int kControlStep = 16;  // samples between pitch, cutoff and index updates
    // A note without sustain is a hit: it always plays out its decay, however short the gate.
    if (v.env.sustain <= 0.0) gate = std::max(gate, v.env.attack + v.env.decay);
    // The lengthened gate also reaches AdsrLevel below. Attack 0.01, decay 0.2 and release 0.1
    // with a gate of 0.05 give 0.31 s, or 13671 samples.
    size_t n = SecondsToSamples(gate + v.env.release);
    Buffer out(n, 0.0f);
    Rng rng(seed);
    std::vector<Oscillator> oscs;
    std::vector<double> cents;
    bool noiseWave = v.wave == Wave::Noise || v.wave == Wave::Pink;
    for (int u = 0; u < v.unison; ++u) {
        // Tonal voices start at phase 0 (no click at the attack); unison copies spread out.
        double phase = (u == 0 || noiseWave) ? 0.0 : rng.Uniform();
        // The order of draws from rng is part of the sound: moving or adding one changes what a
        // given seed renders.
        oscs.emplace_back(v.wave, rng.NextBits(), phase);
        // Spaces the copies evenly around the centre: 3 copies with a spread of 20 get -10, 0 and
        // 10 cents. The test for one copy avoids 0 / 0.
        double spread = v.unison > 1 ? v.spreadCents * (double(u) / (v.unison - 1) - 0.5) : 0.0;
        cents.push_back(v.detuneCents + spread);
    }
    Oscillator modulator(Wave::Sine, 0, 0.0);
    Rng noise(rng.NextBits());
    std::vector<Filter> filters;
    for (const auto& f : v.filters) filters.emplace_back(f.type, f.q);
    double f0 = freq, pw = 0.5, index = 0.0, held = 0.0;
    double norm = 1.0 / std::sqrt(double(v.unison));
    std::vector<double> oscFreq(oscs.size(), freq);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kSampleRate;
        // True at sample 0, so the placeholder values above are replaced and the cutoffs set
        // before first use.
        if (i % kControlStep == 0) {
            double semis = v.pitch.At(t);
            if (v.vibratoDepth > 0 && t >= v.vibratoDelay) {
                double fade = std::min(1.0, (t - v.vibratoDelay) / 0.15);
                semis += fade * v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * t);
            }
            f0 = freq * std::exp2(semis / 12.0);
            for (size_t u = 0; u < oscs.size(); ++u) oscFreq[u] = f0 * std::exp2(cents[u] / 1200.0);
            pw = v.pulseWidth.At(t);
            if (v.fmRatio > 0) {
                // At t = fmDecay about 5% of the distance is left: from 5 towards 1, the index is
                // then about 1.2.
                index = v.fmIndexEnd + (v.fmIndex - v.fmIndexEnd) * std::exp(-3.0 * t / v.fmDecay);
            }
            for (size_t k = 0; k < filters.size(); ++k) {
                double c = v.filters[k].cutoff.At(t);
                // Tracks the nominal note, not f0, so the pitch curve and vibrato leave the cutoff
                // alone.
                filters[k].SetCutoff(v.filters[k].keyTrack ? c * freq : c);
            }
        }
        double pm = 0.0;
        if (v.fmRatio > 0) pm = index * modulator.Next(f0 * v.fmRatio, 0.0, 0.5) / (2.0 * kPi);
        double s = 0.0;
        for (size_t u = 0; u < oscs.size(); ++u) {
            s += oscs[u].Next(oscFreq[u], pm, pw);
        }
        s *= norm;
        if (v.noise > 0) s = s * (1.0 - v.noise) + noise.Signed() * v.noise;
        if (v.drive > 0) s = Drive(static_cast<float>(s), v.drive);
        if (v.bits > 0) {
            // With 4 bits there are 8 steps per unit, so 0.3 becomes 0.25.
            double steps = std::exp2(v.bits - 1);
            s = std::round(s * steps) / steps;
        }
        if (v.rateDivide > 1) {
            if (i % v.rateDivide == 0) held = s;
            s = held;
        }
        float y = static_cast<float>(s);
        for (auto& f : filters) y = f.Process(y);
        // Velocity and envelope come after drive and filters, so a softer note keeps the same
        // distortion.
        out[i] = static_cast<float>(y * AdsrLevel(v.env, t, gate) * velocity * v.gain);
    }
    return out;
}

}  // namespace Synth
