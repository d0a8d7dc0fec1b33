// Note patterns: a line of tokens such as "C4:1 E4:0.5@0.7 r:0.5 F3maj:2 60 k h s h".
// A token is HEAD[:LENGTH][@VELOCITY]; LENGTH is in beats (a number or a fraction like 1/3,
// default the track's step) and VELOCITY is 0..1 (default 1). HEAD is a note name with octave
// (C4 = MIDI 60, sharps "#", flats "b"), a MIDI number, a chord (a note followed by maj, min,
// dim, aug, maj7, min7, dom7, sus2, sus4, add9, six, five, oct), notes joined by "+", a drum
// (k kick, s snare, h hat, oh open hat, sh shaker, cl clap, cr crash, tl low tom, th high tom),
// or "r" for a rest. A "|" between tokens marks a bar line and is ignored.
#pragma once

#include <string>
#include <vector>

namespace Synth {

struct NoteEvent {
    double beat = 0.0;      // start, in beats from the pattern's start
    double length = 1.0;    // beats
    std::vector<int> keys;  // MIDI notes (empty for a drum)
    std::string drum;       // drum name, or empty
    double velocity = 1.0;  // 0..1
};

struct Pattern {
    std::vector<NoteEvent> events;
    double beats = 0.0;  // total length including rests
};

// Parses a pattern text; `step` is the default length in beats. Throws SynthError naming `where`.
Pattern ParsePattern(const std::string& text, double step, const std::string& where);

// Parses a note, chord or "+"-joined notes into MIDI keys; false if it is none of these.
bool ParseNotes(const std::string& head, std::vector<int>& keys);

// The frequency in Hz of a (possibly fractional) MIDI note; A4 = 69 = 440 Hz.
double MidiToHz(double midi);

}  // namespace Synth
