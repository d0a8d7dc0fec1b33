/*
 * Builds drum hits from short voices that die away by themselves. RenderDrum picks a recipe by
 * name, sets up voices with Hit and AddFilter, renders them through Play and mixes the layers into
 * one buffer. The layers of one hit take neighbouring seeds, so no two share one. The tone factor
 * reaches only the kick, the toms and the body of the snare.
 */
#include "platform/synth/drum_kit.h"

#include "platform/synth/voice.h"

namespace Synth {

namespace {

// A voice of `wave` with a percussive envelope decaying over `decay` seconds.
Voice Hit(Wave wave, double decay, double gain) {
    Voice v;
    v.wave = wave;
    // With a sustain of 0 the level has reached silence when the decay ends, so the release that
    // follows has nothing left to fade.
    v.env = {0.001, decay, 0.0, 0.01};
    v.gain = gain;
    return v;
}

// Adds one filter with a fixed cutoff to `v`.
void AddFilter(Voice& v, FilterType type, double hz, double q = 0.707) {
    FilterSpec f;
    f.type = type;
    f.cutoff.points = {{0.0, hz}};
    f.cutoff.logarithmic = true;
    f.q = q;
    v.filters.push_back(f);
}

// Renders `v` at `freq` Hz as a hit that lasts its decay.
Buffer Play(const Voice& v, double freq, double velocity, uint64_t seed) {
    // The length comes from the voice's own envelope, so a recipe that changes the envelope must
    // do so before this call.
    return RenderNote(v, freq, v.env.attack + v.env.decay, velocity, seed);
}

// Renders a tuned drum: a sine that falls from `high` to `low` Hz, with a soft click.
Buffer Tuned(double high, double low, double fall, double decay, double velocity, uint64_t seed) {
    Voice body = Hit(Wave::Sine, decay, 1.0);
    // The sweep is in semitones above the low note: 160 to 48 Hz starts about 20.8 semitones up
    // and reaches 0 after the fall time. Scaling both ends by the same tone leaves the ratio, and
    // so the sweep, unchanged.
    body.pitch.points = {{0.0, 12.0 * std::log2(high / low)}, {fall, 0.0}};
    Buffer out = Play(body, low, velocity, seed);
    Voice click = Hit(Wave::Noise, 0.006, 0.25);
    AddFilter(click, FilterType::Lowpass, 4000.0);
    MixInto(out, Play(click, 1.0, velocity, seed + 1), 0, 1.0);
    return out;
}

}  // namespace

// Renders one hit of drum `name` at `velocity`.
Buffer RenderDrum(const std::string& name, double velocity, uint64_t seed, double tone) {
    if (name == "k") return Tuned(160.0 * tone, 48.0 * tone, 0.07, 0.32, velocity, seed);
    if (name == "tl") return Tuned(180.0 * tone, 95.0 * tone, 0.12, 0.3, velocity * 0.8, seed);
    if (name == "th") return Tuned(280.0 * tone, 150.0 * tone, 0.1, 0.25, velocity * 0.8, seed);
    if (name == "s") {
        Voice body = Hit(Wave::Triangle, 0.09, 0.6);
        // Starts 5 semitones above 190 Hz, at about 254 Hz, and settles within 30 ms.
        body.pitch.points = {{0.0, 5.0}, {0.03, 0.0}};
        Buffer out = Play(body, 190.0 * tone, velocity, seed);
        Voice snap = Hit(Wave::Noise, 0.17, 0.7);
        AddFilter(snap, FilterType::Highpass, 1200.0);
        AddFilter(snap, FilterType::Lowpass, 9000.0);
        MixInto(out, Play(snap, 1.0, velocity, seed + 1), 0, 1.0);
        return out;
    }
    if (name == "h" || name == "oh") {
        Voice v = Hit(Wave::Noise, name == "h" ? 0.045 : 0.28, 0.45);
        AddFilter(v, FilterType::Highpass, 7000.0, 1.2);
        return Play(v, 1.0, velocity, seed);
    }
    if (name == "sh") {
        Voice v = Hit(Wave::Noise, 0.07, 0.4);
        // The slower attack replaces the 1 ms of Hit and also lengthens the note, to 0.018 + 0.07
        // = 0.088 seconds.
        v.env.attack = 0.018;
        AddFilter(v, FilterType::Bandpass, 6500.0, 1.5);
        return Play(v, 1.0, velocity, seed);
    }
    if (name == "cl") {
        Buffer out;
        // Three bursts start at 0, 11 and 22 ms; the first two last about 12 ms and the third
        // carries the 160 ms tail.
        for (int i = 0; i < 3; ++i) {
            Voice v = Hit(Wave::Noise, i < 2 ? 0.012 : 0.16, 0.7);
            AddFilter(v, FilterType::Bandpass, 1300.0, 1.4);
            MixInto(out, Play(v, 1.0, velocity, seed + i), SecondsToSamples(0.011 * i), 1.0);
        }
        return out;
    }
    if (name == "cr") {
        Voice v = Hit(Wave::Noise, 1.3, 0.45);
        AddFilter(v, FilterType::Highpass, 4000.0);
        Buffer out = Play(v, 1.0, velocity, seed);
        Voice ring = Hit(Wave::Square, 0.9, 0.06);
        // A ratio that is not a whole number puts the FM sidebands off the harmonics of 540 Hz,
        // which sounds metallic.
        ring.fmRatio = 1.48;
        ring.fmIndex = ring.fmIndexEnd = 3.0;
        AddFilter(ring, FilterType::Highpass, 3000.0);
        MixInto(out, Play(ring, 540.0, velocity, seed + 1), 0, 1.0);
        return out;
    }
    throw SynthError("unknown drum \"" + name + "\"");
}

}  // namespace Synth
