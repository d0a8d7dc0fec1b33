#include "platform/synth/envelope.h"

namespace Synth {

namespace {

// The level while the note is held, `t` seconds after note-on.
double HeldLevel(const Adsr& e, double t) {
    if (t < e.attack) return t / e.attack;
    double x = t - e.attack;
    if (x >= e.decay) return e.sustain;
    double k = 1.0 - x / e.decay;  // 1 -> 0 over the decay, falling fast at first
    return e.sustain + (1.0 - e.sustain) * k * k * k;
}

}  // namespace

// The envelope level 0..1 at `t` seconds after note-on for a note held `gate` seconds.
double AdsrLevel(const Adsr& e, double t, double gate) {
    if (t < 0) return 0.0;
    if (t < gate) return HeldLevel(e, t);
    double x = t - gate;
    if (x >= e.release) return 0.0;
    double k = 1.0 - x / e.release;
    return HeldLevel(e, gate) * k * k;
}

// Reads {"a","d","s","r"} from `j` (all optional).
Adsr ReadAdsr(const Json& j, const std::string& where) {
    CheckKeys(j, {"a", "d", "s", "r"}, where);
    Adsr e;
    e.attack = ReadNumber(j, "a", e.attack, 0.0005, 10.0, where);
    e.decay = ReadNumber(j, "d", e.decay, 0.001, 20.0, where);
    e.sustain = ReadNumber(j, "s", e.sustain, 0.0, 1.0, where);
    e.release = ReadNumber(j, "r", e.release, 0.001, 10.0, where);
    return e;
}

}  // namespace Synth
