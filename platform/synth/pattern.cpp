/*
 * Turns pattern text into timed note events, and note names into MIDI keys and frequencies.
 * ParsePattern cuts each token into head, length and velocity and keeps a running beat; heads that
 * are neither rests nor drums go through ParseNotes, which splits them at "+" and has ParseOne
 * resolve each piece.
 */
#include "platform/synth/pattern.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/synth/json_fields.h"

namespace Synth {

namespace {

const char* const kDrums[] = {"k", "s", "h", "oh", "sh", "cl", "cr", "tl", "th"};

// Chord qualities as semitone offsets from the root.
struct Quality {
    const char* name;
    // The highest offset must come last, because ParseOne checks only that one against the top of
    // the MIDI range.
    std::vector<int> steps;
};
const Quality kQualities[] = {
    {"maj7", {0, 4, 7, 11}}, {"min7", {0, 3, 7, 10}}, {"dom7", {0, 4, 7, 10}}, {"maj", {0, 4, 7}},
    {"min", {0, 3, 7}},      {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},      {"sus2", {0, 2, 7}},
    {"sus4", {0, 5, 7}},     {"add9", {0, 4, 7, 14}}, {"six", {0, 4, 7, 9}},   {"five", {0, 7}},
    {"oct", {0, 12}}};

// Parses one note (name with octave, or MIDI number) with an optional chord quality.
bool ParseOne(const std::string& s, std::vector<int>& keys) {
    size_t i = 0;
    int root = 0;
    if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0]))) {
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            root = root * 10 + (s[i++] - '0');
        if (root > 127) return false;
    } else {
        static const int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        if (s.empty()) return false;
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        if (letter < 'A' || letter > 'G') return false;
        int pitch = kLetters[letter - 'A'];
        i = 1;
        // "Bb3" takes 11 for B, less 1 for the flat, and ends as (3 + 1) * 12 + 10 = 58.
        if (i < s.size() && (s[i] == '#' || s[i] == 'b')) pitch += s[i++] == '#' ? 1 : -1;
        bool negative = i < s.size() && s[i] == '-';
        if (negative) ++i;
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
        // Only one octave digit is read; what follows must be a chord quality, so "C10" fails on
        // the leftover "0".
        int octave = s[i++] - '0';
        if (negative) octave = -octave;
        root = (octave + 1) * 12 + pitch;
    }
    std::string quality = s.substr(i);
    if (quality.empty()) {
        keys.push_back(root);
        // The key is added even when out of range, so callers must discard keys when the result is
        // false.
        return root >= 0 && root <= 127;
    }
    for (const auto& q : kQualities) {
        if (quality != q.name) continue;
        for (int st : q.steps) keys.push_back(root + st);
        return root >= 0 && root + q.steps.back() <= 127;
    }
    return false;
}

// Parses a length: a positive number or a fraction a/b.
bool ParseLength(const std::string& s, double& out) {
    try {
        size_t slash = s.find('/');
        size_t used = 0;
        if (slash == std::string::npos) {
            // std::stod stops quietly at the first character it cannot use, so the count must
            // cover the whole text: "1x" is refused.
            out = std::stod(s, &used);
            return used == s.size() && out > 0;
        }
        double a = std::stod(s.substr(0, slash), &used);
        if (used != slash) return false;
        std::string bs = s.substr(slash + 1);
        double b = std::stod(bs, &used);
        out = a / b;
        return used == bs.size() && b > 0 && out > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The frequency in Hz of a MIDI note.
double MidiToHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

// Parses a note, chord or "+"-joined notes into MIDI keys.
bool ParseNotes(const std::string& head, std::vector<int>& keys) {
    std::stringstream ss(head);
    std::string part;
    bool any = false;
    // "C4+E4+G4" gives 60, 64 and 67. An empty piece between two plus signs fails in ParseOne, and
    // an empty head leaves any false.
    while (std::getline(ss, part, '+')) {
        if (!ParseOne(part, keys)) return false;
        any = true;
    }
    return any;
}

// Parses a pattern text.
Pattern ParsePattern(const std::string& text, double step, const std::string& where) {
    Pattern p;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token == "|") continue;
        std::string head = token, len, vel;
        if (size_t at = head.find('@'); at != std::string::npos) {
            vel = head.substr(at + 1);
            head = head.substr(0, at);
        }
        if (size_t colon = head.find(':'); colon != std::string::npos) {
            len = head.substr(colon + 1);
            head = head.substr(0, colon);
        }
        NoteEvent e;
        e.beat = p.beats;
        e.length = step;
        if (!len.empty() && !ParseLength(len, e.length))
            Fail(where, "bad length in \"" + token + "\"");
        if (!vel.empty()) {
            double v = -1;
            // Sharing ParseLength lets a velocity be a fraction such as 3/4, and makes zero an
            // error.
            if (!ParseLength(vel, v) || v > 1.0) Fail(where, "bad velocity in \"" + token + "\"");
            e.velocity = v;
        }
        // The beat advances before rests are skipped, so they still take time: in "C4:1 r:0.5
        // E4:0.5", E4 starts at 1.5 and the pattern lasts 2 beats.
        p.beats += e.length;
        if (head == "r" || head == "-") continue;
        bool drum = false;
        for (const char* d : kDrums) drum = drum || head == d;
        if (drum) {
            e.drum = head;
        } else if (!ParseNotes(head, e.keys)) {
            Fail(where, "cannot read note \"" + token + "\"");
        }
        p.events.push_back(e);
    }
    return p;
}

}  // namespace Synth
