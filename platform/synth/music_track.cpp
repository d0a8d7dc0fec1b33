/*
 * Turns a music recipe into one loop of audio. RenderMusic reads the song-wide settings, then
 * renders the tracks one by one and sums them. Within a track, patterns are laid over the song in
 * beats, chords may be split into arpeggios, and the events are swung, turned into seconds,
 * rendered and mixed. Sound past the last bar is kept through the track and song effects, so
 * FoldLoop has to come after both. Seeds derive from the song's seed, the track and event indices
 * and the key.
 */
#include "platform/synth/music_track.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/synth/drum_kit.h"
#include "platform/synth/fx_chain.h"
#include "platform/synth/loop_seam.h"
#include "platform/synth/loudness.h"
#include "platform/synth/pattern.h"
#include "platform/synth/rng.h"
#include "platform/synth/voice.h"

namespace Synth {

namespace {

// Filled by RenderMusic before the first track is rendered, and only read after that.
struct Song {
    double secondsPerBeat = 0.5;
    double beats = 64.0;  // the loop's length
    double swing = 0.0;
    uint64_t seed = 1;
    std::map<std::string, Voice> instruments;
    // Kept as text because the default note length is each track's own step, so one pattern can
    // last differently on two tracks.
    std::map<std::string, std::string> patterns;
};

// How a track breaks its chords into arpeggios.
struct Arp {
    bool on = false;
    double rate = 0.25;  // beats per arpeggio note
    std::string mode = "up";
    int octaves = 1;
    double legato = 0.8;
};

// Reads one entry of a sequence, "NAME", "NAME+5", "NAME-2", "NAME*4" or "NAME+5*2": the pattern,
// its transposition in semitones and its repeat count.
void ReadSequenceEntry(const std::string& entry, std::string& name, int& transpose, int& times,
                       const std::string& where) {
    // The name ends at the first sign or star, so a pattern name holding one cannot be reached
    // from a sequence. "verse-2*3" gives "verse", transposition -2 and 3 repeats.
    size_t cut = entry.find_first_of("+-*");
    name = entry.substr(0, cut);
    transpose = 0;
    times = 1;
    try {
        std::string rest = cut == std::string::npos ? "" : entry.substr(cut);
        size_t star = rest.find('*');
        if (star != std::string::npos) {
            times = std::stoi(rest.substr(star + 1));
            rest = rest.substr(0, star);
        }
        if (!rest.empty()) transpose = std::stoi(rest);
    } catch (...) {
        Fail(where, "cannot read sequence entry \"" + entry + "\"");
    }
    if (times < 1 || times > 256) Fail(where, "bad repeat count in \"" + entry + "\"");
}

// The events of track `j`, laid end to end over the whole song (the sequence repeats until the
// song is full, and stops at its end).
std::vector<NoteEvent> TrackEvents(const Json& j, const Song& song, double step,
                                   const std::string& where) {
    std::vector<std::pair<Pattern, int>> parts;  // pattern, transposition
    if (auto it = j.find("pattern"); it != j.end()) {
        if (!it->is_string()) Fail(where, "\"pattern\" must be a pattern text");
        parts.push_back({ParsePattern(*it, step, where + ".pattern"), 0});
    } else if (auto seq = j.find("sequence"); seq != j.end() && seq->is_array() && !seq->empty()) {
        for (const auto& e : *seq) {
            if (!e.is_string()) Fail(where, "\"sequence\" entries must be pattern names");
            std::string name;
            int transpose, times;
            ReadSequenceEntry(e, name, transpose, times, where);
            auto p = song.patterns.find(name);
            if (p == song.patterns.end()) Fail(where, "unknown pattern \"" + name + "\"");
            Pattern parsed = ParsePattern(p->second, step, where + " pattern " + name);
            // SwingBeat works on the fraction of a beat, so an entry must end on a whole beat or
            // the off-beats of the next would shift. The tolerance absorbs rounding in sums of
            // fractions such as 1/3.
            if (std::fabs(parsed.beats - std::round(parsed.beats)) > 1e-6) {
                Fail(where, "pattern \"" + name + "\" lasts " + std::to_string(parsed.beats) +
                                " beats, not a whole number");
            }
            for (int k = 0; k < times; ++k) parts.push_back({parsed, transpose});
        }
    } else {
        Fail(where, "a track needs a \"pattern\" or a non-empty \"sequence\"");
    }
    double total = 0.0;
    for (const auto& part : parts) total += part.first.beats;
    // Without length, base would not advance below and the outer loop would never end. An empty
    // pattern text is one such case.
    if (total <= 0.0) Fail(where, "the track's patterns have no length");
    std::vector<NoteEvent> events;
    // base is the beat where the current part starts. In a 64-beat song, parts of 16 beats in all
    // go round four times; the small margin stops rounding from starting another lap.
    for (double base = 0.0; base < song.beats - 1e-9;) {
        for (const auto& [pattern, transpose] : parts) {
            for (NoteEvent e : pattern.events) {
                e.beat += base;
                // A note that starts in time but lasts too long stays whole here; RenderTrack
                // shortens its gate.
                if (e.beat >= song.beats - 1e-9) continue;
                // Keys pushed out of the MIDI range stay at its edge: 120 up 12 gives 127.
                for (int& k : e.keys) k = std::clamp(k + transpose, 0, 127);
                events.push_back(e);
            }
            base += pattern.beats;
            if (base >= song.beats - 1e-9) break;
        }
    }
    return events;
}

// Expands a chord event into the notes of its arpeggio.
std::vector<NoteEvent> Arpeggiate(const NoteEvent& chord, const Arp& arp, Rng& rng) {
    // The chord must have keys, since the pick below takes a remainder by their number;
    // RenderTrack rejects drum events, which have none, beforehand.
    std::vector<int> keys = chord.keys;
    std::sort(keys.begin(), keys.end());
    std::vector<int> order;
    for (int o = 0; o < arp.octaves; ++o) {
        for (int k : keys) order.push_back(k + 12 * o);
    }
    if (arp.mode == "down") std::reverse(order.begin(), order.end());
    // The way back leaves out both ends so that neither sounds twice in a row: 60 64 67 becomes 60
    // 64 67 64. With a single note, size() - 2 would wrap round to a huge index, hence the size
    // test.
    if (arp.mode == "updown" && order.size() > 2) {
        for (size_t i = order.size() - 2; i > 0; --i) order.push_back(order[i]);
    }
    std::vector<NoteEvent> notes;
    size_t n = 0;
    // n restarts with each chord. A chord of 1 beat at rate 0.3 gives notes at 0, 0.3, 0.6 and
    // 0.9, the last only 0.1 long.
    for (double b = 0.0; b < chord.length - 1e-9; b += arp.rate, ++n) {
        NoteEvent e = chord;
        e.beat = chord.beat + b;
        e.length = std::min(arp.rate, chord.length - b);
        size_t pick =
            arp.mode == "random" ? size_t(rng.Uniform() * order.size()) : n % order.size();
        e.keys = {order[pick]};
        notes.push_back(e);
    }
    return notes;
}

// Renders track `j` (its notes, then its own effects) into a new buffer.
Buffer RenderTrack(const Json& j, const Song& song, size_t index, const std::string& where) {
    CheckKeys(j,
              {"about", "instrument", "drums", "gain", "db", "sequence", "pattern", "step",
               "octave", "legato", "arp", "fx", "tone"},
              where);
    bool drums = ReadBool(j, "drums", false, where);
    // Stays null on a drum track; the checks in the event loop keep it from being used there.
    const Voice* voice = nullptr;
    if (!drums) {
        std::string name = ReadText(j, "instrument", "", where);
        auto it = song.instruments.find(name);
        if (it == song.instruments.end()) Fail(where, "unknown instrument \"" + name + "\"");
        voice = &it->second;
    }
    double gain = ReadNumber(j, "gain", 1.0, 0.0, 16.0, where) *
                  DbToGain(ReadNumber(j, "db", 0.0, -80.0, 24.0, where));
    double step = ReadNumber(j, "step", drums ? 0.5 : 1.0, 0.01, 64.0, where);
    int octave = ReadInt(j, "octave", 0, -4, 4, where);
    double legato = ReadNumber(j, "legato", 0.9, 0.05, 1.0, where);
    double tone = ReadNumber(j, "tone", 1.0, 0.25, 4.0, where);
    Arp arp;
    if (auto it = j.find("arp"); it != j.end()) {
        std::string w = where + ".arp";
        CheckKeys(*it, {"rate", "mode", "octaves", "legato"}, w);
        arp.on = true;
        arp.rate = ReadNumber(*it, "rate", 0.25, 0.03, 8.0, w);
        arp.mode = ReadText(*it, "mode", "up", w);
        if (arp.mode != "up" && arp.mode != "down" && arp.mode != "updown" &&
            arp.mode != "random") {
            Fail(w, "unknown arpeggio mode \"" + arp.mode + "\"");
        }
        arp.octaves = ReadInt(*it, "octaves", 1, 1, 4, w);
        arp.legato = ReadNumber(*it, "legato", 0.8, 0.05, 1.0, w);
    }
    std::vector<NoteEvent> events = TrackEvents(j, song, step, where);
    // One stream serves the whole track, so random picks run on from chord to chord. The added
    // 1000 sets it apart from the note seeds, which use the plain index.
    Rng rng(MixSeed(song.seed, 1000 + index));
    if (arp.on) {
        std::vector<NoteEvent> expanded;
        for (const auto& e : events) {
            if (!e.drum.empty()) Fail(where, "an arpeggio track cannot play drums");
            auto notes = Arpeggiate(e, arp, rng);
            expanded.insert(expanded.end(), notes.begin(), notes.end());
        }
        events.swap(expanded);
        legato = arp.legato;
    }
    const double loopSeconds = song.beats * song.secondsPerBeat;
    Buffer out(SecondsToSamples(loopSeconds), 0.0f);
    for (size_t e = 0; e < events.size(); ++e) {
        const NoteEvent& ev = events[e];
        // Start and end are both swung, so a note still ends where the next begins. At full swing
        // an on-beat eighth lasts 0.75 beat and an off-beat one 0.25.
        double start = SwingBeat(ev.beat, song.swing) * song.secondsPerBeat;
        double end = SwingBeat(ev.beat + ev.length, song.swing) * song.secondsPerBeat;
        uint64_t seed = MixSeed(MixSeed(song.seed, index), e);
        size_t at = SecondsToSamples(start);
        // Length and legato do not apply to drums, and tone applies to them alone.
        if (!ev.drum.empty()) {
            if (!drums) Fail(where, "drum \"" + ev.drum + "\" on an instrument track");
            MixInto(out, RenderDrum(ev.drum, ev.velocity, seed, tone), at, gain);
            continue;
        }
        if (drums) Fail(where, "a drum track plays drum names only");
        // Notes are cut at the loop's end; their release rings on and wraps to the start.
        double gate = std::min((end - start) * legato, loopSeconds - start);
        // Keeps chords from growing louder in step with their note count: three keys play at about
        // 0.58 each. keys is not empty here.
        double chord = 1.0 / std::sqrt(double(ev.keys.size()));
        for (int key : ev.keys) {
            Buffer note = RenderNote(*voice, MidiToHz(key + 12 * octave), gate, ev.velocity,
                                     MixSeed(seed, key));
            MixInto(out, note, at, gain * chord);
        }
    }
    if (auto it = j.find("fx"); it != j.end()) {
        auto chain = ReadFxChain(*it, song.secondsPerBeat, where + ".fx");
        // The tail is added before ApplyFx so that the effects have room to ring out.
        out.resize(out.size() + SecondsToSamples(FxTailSeconds(chain)), 0.0f);
        ApplyFx(out, chain);
    }
    return out;
}

}  // namespace

// Moves beat position `beat` by `swing`.
double SwingBeat(double beat, double swing) {
    // d is the off-beat's delay, 0 to 0.25 beat. Each half of the beat is scaled on its own: at
    // swing 1, 0.25 becomes 0.375, 0.5 becomes 0.75 and 0.75 becomes 0.875. Whole beats do not
    // move, so swing leaves the loop's length alone.
    double whole = std::floor(beat), f = beat - whole, d = swing * 0.25;
    if (f < 0.5) return whole + f * (0.5 + d) / 0.5;
    return whole + 0.5 + d + (f - 0.5) * (0.5 - d) / 0.5;
}

// Renders a music recipe to one loop.
Buffer RenderMusic(const Json& recipe, const std::string& where) {
    // loudness is accepted here but read by RenderRecipe, which normalises the result.
    CheckKeys(recipe,
              {"kind", "about", "tempo", "beats_per_bar", "bars", "swing", "seed", "instruments",
               "patterns", "tracks", "fx", "loudness"},
              where);
    Song song;
    song.secondsPerBeat = 60.0 / ReadNumber(recipe, "tempo", 120.0, 30.0, 300.0, where);
    int perBar = ReadInt(recipe, "beats_per_bar", 4, 1, 16, where);
    int bars = ReadInt(recipe, "bars", 16, 1, 512, where);
    song.beats = double(perBar) * bars;
    song.swing = ReadNumber(recipe, "swing", 0.0, 0.0, 1.0, where);
    song.seed = static_cast<uint64_t>(ReadInt(recipe, "seed", 1, 0, 1 << 30, where));
    if (auto it = recipe.find("instruments"); it != recipe.end()) {
        if (!it->is_object()) Fail(where, "\"instruments\" must map names to voices");
        for (const auto& [name, v] : it->items()) {
            std::string w = where + ".instruments." + name;
            CheckKeys(v, {"about"}, w, kVoiceKeys);
            song.instruments[name] = ReadVoice(v, w);
        }
    }
    if (auto it = recipe.find("patterns"); it != recipe.end()) {
        if (!it->is_object()) Fail(where, "\"patterns\" must map names to pattern texts");
        for (const auto& [name, p] : it->items()) {
            if (!p.is_string()) Fail(where + ".patterns." + name, "a pattern is a text");
            song.patterns[name] = p.get<std::string>();
        }
    }
    auto tracks = recipe.find("tracks");
    if (tracks == recipe.end() || !tracks->is_array() || tracks->empty()) {
        Fail(where, "music needs a non-empty \"tracks\" list");
    }
    Buffer mix;
    for (size_t i = 0; i < tracks->size(); ++i) {
        Buffer t = RenderTrack((*tracks)[i], song, i, where + ".tracks[" + std::to_string(i) + "]");
        MixInto(mix, t, 0, 1.0);
    }
    if (auto it = recipe.find("fx"); it != recipe.end()) {
        auto chain = ReadFxChain(*it, song.secondsPerBeat, where + ".fx");
        mix.resize(mix.size() + SecondsToSamples(FxTailSeconds(chain)), 0.0f);
        ApplyFx(mix, chain);
    }
    // Folding after the song effects lets their tails wrap too; the zero means no crossfade.
    FoldLoop(mix, SecondsToSamples(song.beats * song.secondsPerBeat), 0);
    RemoveRumble(mix, kRumbleHz, true);
    return mix;
}

}  // namespace Synth
