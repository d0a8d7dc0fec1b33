// An instrument voice: oscillators (with unison, FM and noise), pitch curve and vibrato, an
// amplitude envelope, filters with sweepable cutoffs, and drive and bitcrush for grit. Effect
// layers and music instruments are both voices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/synth/curve.h"
#include "platform/synth/envelope.h"
#include "platform/synth/filter.h"
#include "platform/synth/oscillator.h"
#include "platform/synth/synth_types.h"

namespace Synth {

struct FilterSpec {
    FilterType type = FilterType::Lowpass;
    Curve cutoff;           // Hz over the note's time (or multiples of the note's pitch)
    double q = 0.707;       // resonance of the biquads
    bool keyTrack = false;  // cutoff values are multiples of the note frequency
};

struct Voice {
    Wave wave = Wave::Sine;
    Curve pulseWidth;           // 0..1 over time, square only
    int unison = 1;             // oscillators per note
    double spreadCents = 0.0;   // total detune spread of the unison oscillators
    double detuneCents = 0.0;   // fixed detune of the whole voice
    Curve pitch;                // semitones added over the note's time
    double vibratoRate = 0.0;   // Hz
    double vibratoDepth = 0.0;  // semitones, peak
    double vibratoDelay = 0.0;  // seconds before the vibrato fades in
    double fmRatio = 0.0;       // modulator frequency / carrier frequency; 0 = no FM
    double fmIndex = 0.0;       // modulation index at note-on
    double fmIndexEnd = 0.0;    // index the modulation settles to
    double fmDecay = 0.2;       // seconds for the index to fall most of the way to its end
    double noise = 0.0;         // white noise mixed into the oscillator, 0..1
    Adsr env;
    std::vector<FilterSpec> filters;
    double drive = 0.0;  // soft-clip drive, 0 = clean
    int bits = 0;        // bitcrush to this many bits, 0 = off
    int rateDivide = 1;  // sample-and-hold every N samples, 1 = off
    double gain = 1.0;   // linear output gain
};

// The recipe keys that describe a voice, for callers that allow more keys beside them.
extern const std::initializer_list<const char*> kVoiceKeys;

// Reads a voice from `j`, ignoring keys that are not voice keys (the caller checks them).
Voice ReadVoice(const Json& j, const std::string& where);

// Renders one note of `freq` Hz held for `gate` seconds at `velocity` (0..1): the result lasts
// the gate plus the release. A voice without sustain (a hit) holds at least its attack and
// decay. `seed` drives the noise and the start phases.
Buffer RenderNote(const Voice& v, double freq, double gate, double velocity, uint64_t seed);

}  // namespace Synth
