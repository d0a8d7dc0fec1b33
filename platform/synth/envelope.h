// The amplitude envelope of a note: attack, decay, sustain, release.
#pragma once

#include <string>

#include "platform/synth/json_fields.h"

namespace Synth {

struct Adsr {
    double attack = 0.005;  // seconds from silence to full level (linear)
    double decay = 0.1;     // seconds from full level down to the sustain level
    double sustain = 1.0;   // level held while the note is down, 0..1
    double release = 0.05;  // seconds from the level at note-off to silence
};

// The envelope level 0..1 at `t` seconds after note-on for a note held `gate` seconds.
double AdsrLevel(const Adsr& e, double t, double gate);

// Reads {"a","d","s","r"} from `j` (all optional).
Adsr ReadAdsr(const Json& j, const std::string& where);

}  // namespace Synth
