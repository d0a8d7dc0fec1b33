/*
 * Renders a sound effect by summing layers into one shared buffer. RenderEffect gives each layer
 * its own seed, RenderLayer works out the time, pitch and level of each repeat, and RenderPass
 * renders that copy as a single note or a whole note pattern. The effects chain then runs over the
 * sum, which is either folded into a loop or cut, filtered and trimmed as a one-shot.
 */
#include "platform/synth/sound_effect.h"

#include <cmath>

#include "platform/synth/drum_kit.h"
#include "platform/synth/fx_chain.h"
#include "platform/synth/loop_seam.h"
#include "platform/synth/loudness.h"
#include "platform/synth/pattern.h"
#include "platform/synth/rng.h"
#include "platform/synth/voice.h"

namespace Synth {

namespace {

// How a layer repeats itself: a burst of copies, each shifted in time, pitch and level.
struct Repeat {
    // The defaults describe one unchanged copy, which is what a layer without a repeat block gets.
    int count = 1;
    double interval = 0.1;     // seconds between copies
    double jitter = 0.0;       // random extra seconds, +- this much
    double pitchStep = 0.0;    // semitones added per copy
    double pitchRandom = 0.0;  // random semitones, +- this much
    double gainStep = 0.0;     // dB added per copy
    double gainRandom = 0.0;   // random dB, +- this much
};

// Reads a layer's "repeat" block.
Repeat ReadRepeat(const Json& j, const std::string& where) {
    CheckKeys(
        j,
        {"count", "interval", "jitter", "pitch_step", "pitch_random", "gain_step", "gain_random"},
        where);
    Repeat r;
    r.count = ReadInt(j, "count", 1, 1, 400, where);
    r.interval = ReadNumber(j, "interval", 0.1, 0.0, 10.0, where);
    r.jitter = ReadNumber(j, "jitter", 0.0, 0.0, 10.0, where);
    r.pitchStep = ReadNumber(j, "pitch_step", 0.0, -24.0, 24.0, where);
    r.pitchRandom = ReadNumber(j, "pitch_random", 0.0, 0.0, 48.0, where);
    r.gainStep = ReadNumber(j, "gain_step", 0.0, -24.0, 24.0, where);
    r.gainRandom = ReadNumber(j, "gain_random", 0.0, 0.0, 24.0, where);
    return r;
}

// Renders the one pass of a layer (a single note or its note pattern) into `out` at `start`
// seconds, `shift` semitones up and scaled by `gain`.
void RenderPass(const Json& j, const Voice& voice, double freq, double duration, double start,
                double shift, double gain, uint64_t seed, Buffer& out, const std::string& where) {
    // With a notes pattern, the layer's freq, note and duration have no effect: pitch comes from
    // the keys and timing from tempo, step and legato.
    auto notes = j.find("notes");
    if (notes == j.end()) {
        // Twelve semitones double the frequency, so a shift of 12 turns 440 Hz into 880 Hz.
        Buffer note = RenderNote(voice, freq * std::exp2(shift / 12.0), duration, 1.0, seed);
        MixInto(out, note, SecondsToSamples(start), gain);
        return;
    }
    if (!notes->is_string()) Fail(where, "\"notes\" must be a pattern text");
    double beat = 60.0 / ReadNumber(j, "tempo", 120.0, 20.0, 400.0, where);
    double legato = ReadNumber(j, "legato", 0.9, 0.05, 1.0, where);
    Pattern p =
        ParsePattern(*notes, ReadNumber(j, "step", 1.0, 0.01, 64.0, where), where + ".notes");
    for (size_t e = 0; e < p.events.size(); ++e) {
        const NoteEvent& ev = p.events[e];
        size_t at = SecondsToSamples(start + ev.beat * beat);
        uint64_t s = MixSeed(seed, e);
        if (!ev.drum.empty()) {
            // Drums ignore the semitone shift, so a repeat's pitch settings do not reach them, but
            // its gain does.
            MixInto(out, RenderDrum(ev.drum, ev.velocity, s), at, gain);
            continue;
        }
        // Two keys play at about 0.71 each, so a chord does not grow in step with its note count.
        double chord = 1.0 / std::sqrt(double(ev.keys.size()));
        for (int key : ev.keys) {
            // shift may be fractional, so the sum stays a double and lands between MIDI notes.
            Buffer note = RenderNote(voice, MidiToHz(key + shift), ev.length * beat * legato,
                                     ev.velocity, MixSeed(s, key));
            MixInto(out, note, at, gain * chord);
        }
    }
}

// Renders layer `j` (all its repeats) into `out`; `span` is the default length of a held
// layer (the loop's length in a loop, otherwise 0.1 s).
void RenderLayer(const Json& j, uint64_t seed, double span, Buffer& out, const std::string& where) {
    CheckKeys(j,
              {"about", "start", "duration", "freq", "note", "notes", "tempo", "step", "legato",
               "repeat"},
              where, kVoiceKeys);
    Voice voice = ReadVoice(j, where);
    double start = ReadNumber(j, "start", 0.0, 0.0, 30.0, where);
    double duration = ReadNumber(j, "duration", span, 0.0, 60.0, where);
    double freq = ReadNumber(j, "freq", 440.0, 1.0, 20000.0, where);
    if (auto it = j.find("note"); it != j.end()) {
        std::vector<int> keys;
        // A chord such as "C5maj" or "C5+E5" parses but gives several keys, so the size test turns
        // it away.
        if (!it->is_string() || !ParseNotes(it->get<std::string>(), keys) || keys.size() != 1) {
            Fail(where, "\"note\" must be one note name such as \"C5\"");
        }
        freq = MidiToHz(keys[0]);
    }
    Repeat r;
    if (auto it = j.find("repeat"); it != j.end()) r = ReadRepeat(*it, where + ".repeat");
    Rng rng(seed);
    for (int k = 0; k < r.count; ++k) {
        // Each copy draws three random numbers in the same order, even when an amount is zero, so
        // changing the jitter leaves the pitch and level draws as they were. Without randomness,
        // an interval of 0.1, a pitch step of 2 and a gain step of -3 put the copy at k = 3 0.3 s
        // later, 6 semitones up and 9 dB down.
        double t = start + k * r.interval + r.jitter * rng.Signed();
        double shift = k * r.pitchStep + r.pitchRandom * rng.Signed();
        double gain = DbToGain(k * r.gainStep + r.gainRandom * rng.Signed());
        // Jitter can pull a copy before the start of the buffer, so its time is held at 0.
        RenderPass(j, voice, freq, duration, t < 0 ? 0 : t, shift, gain, MixSeed(seed, k + 1), out,
                   where);
    }
}

}  // namespace

// Renders an effect recipe.
EffectRender RenderEffect(const Json& recipe, const std::string& where) {
    // tier and loudness are accepted here but read by RenderRecipe.
    CheckKeys(recipe, {"kind", "about", "seed", "tier", "layers", "fx", "loop", "loudness", "max_length"},
              where);
    uint64_t seed = static_cast<uint64_t>(ReadInt(recipe, "seed", 1, 0, 1 << 30, where));
    EffectRender result;
    double loopLength = 0.0, crossfade = 0.0;
    if (auto it = recipe.find("loop"); it != recipe.end()) {
        std::string w = where + ".loop";
        CheckKeys(*it, {"length", "crossfade"}, w);
        loopLength = ReadNumber(*it, "length", 2.0, 0.05, 60.0, w);
        // A crossfade may not be longer than the loop itself.
        crossfade = ReadNumber(*it, "crossfade", 0.0, 0.0, loopLength, w);
        result.loop = true;
    }
    auto layers = recipe.find("layers");
    if (layers == recipe.end() || !layers->is_array() || layers->empty()) {
        Fail(where, "an effect needs a non-empty \"layers\" list");
    }
    Buffer mix;
    // Held layers must also fill the crossfade: a 2 s loop with a 0.5 s crossfade needs 2.5 s of
    // sound.
    double span = result.loop ? loopLength + crossfade : 0.1;
    for (size_t i = 0; i < layers->size(); ++i) {
        RenderLayer((*layers)[i], MixSeed(seed, i), span, mix,
                    where + ".layers[" + std::to_string(i) + "]");
    }
    std::vector<FxSpec> chain;
    // The chain is given 0.5 seconds per beat, which is 120 beats per minute, since an effect has
    // no tempo of its own at this level.
    if (auto it = recipe.find("fx"); it != recipe.end())
        chain = ReadFxChain(*it, 0.5, where + ".fx");
    mix.resize(mix.size() + SecondsToSamples(FxTailSeconds(chain)), 0.0f);
    ApplyFx(mix, chain);
    // Folding follows the effects so that their tails are part of what is folded. max_length is
    // read only for one-shots.
    if (result.loop) {
        FoldLoop(mix, SecondsToSamples(loopLength), SecondsToSamples(crossfade));
        RemoveRumble(mix, kRumbleHz, true);
    } else {
        double most = ReadNumber(recipe, "max_length", 60.0, 0.01, 60.0, where);
        // The cut comes before the padding below, which would otherwise be cut away with the rest.
        if (mix.size() > SecondsToSamples(most)) mix.resize(SecondsToSamples(most));
        mix.resize(mix.size() + SecondsToSamples(0.05), 0.0f);  // room for the filter to settle
        RemoveRumble(mix, kRumbleHz, false);
        TrimTail(mix);
    }
    // Checked last, because trimming can leave nothing of a one-shot.
    if (mix.empty()) Fail(where, "the effect renders to silence");
    result.samples = std::move(mix);
    return result;
}

}  // namespace Synth
