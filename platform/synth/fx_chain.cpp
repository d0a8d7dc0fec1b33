/*
 * Reads a list of effects from JSON and runs a buffer through them in list order, each working on
 * the output of the one before. ApplyFx works in place and never lengthens the buffer, so room for
 * the ringing that FxTailSeconds estimates has to be there beforehand. Delay lines and filter
 * state start silent on each call, so a sound must be passed whole, not in blocks.
 */
#include "platform/synth/fx_chain.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

// Reads one effect.
FxSpec ReadFx(const Json& j, double secondsPerBeat, const std::string& where) {
    FxSpec f;
    std::string type = ReadText(j, "type", "", where);
    if (type == "delay") {
        CheckKeys(j, {"type", "time", "beats", "feedback", "mix", "damping"}, where);
        f.type = FxType::Delay;
        f.time = ReadNumber(j, "time", 0.25, 0.001, 4.0, where);
        // A length in beats replaces the one in seconds: 1.5 beats at 0.5 seconds per beat give
        // 0.75 seconds.
        if (j.contains("beats"))
            f.time = ReadNumber(j, "beats", 1.0, 0.01, 8.0, where) * secondsPerBeat;
        f.feedback = ReadNumber(j, "feedback", 0.35, 0.0, 0.95, where);
        f.mix = ReadNumber(j, "mix", 0.3, 0.0, 1.0, where);
        f.damping = ReadNumber(j, "damping", 0.3, 0.0, 0.99, where);
    } else if (type == "reverb") {
        CheckKeys(j, {"type", "size", "mix", "damping"}, where);
        f.type = FxType::Reverb;
        f.size = ReadNumber(j, "size", 0.5, 0.0, 1.0, where);
        f.mix = ReadNumber(j, "mix", 0.25, 0.0, 1.0, where);
        f.damping = ReadNumber(j, "damping", 0.4, 0.0, 1.0, where);
    } else if (ParseFilterType(type, f.filter)) {
        // The test above has already stored the filter kind in the spec, so only its numbers are
        // left to read.
        CheckKeys(j, {"type", "cutoff", "q"}, where);
        f.type = FxType::Filter;
        f.cutoff = ReadNumber(j, "cutoff", 2000.0, 10.0, 22000.0, where);
        f.q = ReadNumber(j, "q", 0.707, 0.1, 30.0, where);
    } else if (type == "drive") {
        CheckKeys(j, {"type", "amount"}, where);
        f.type = FxType::Drive;
        f.amount = ReadNumber(j, "amount", 1.0, 0.0, 50.0, where);
    } else if (type == "bitcrush") {
        CheckKeys(j, {"type", "bits", "rate_divide"}, where);
        f.type = FxType::Bitcrush;
        f.bits = ReadInt(j, "bits", 8, 1, 16, where);
        f.rateDivide = ReadInt(j, "rate_divide", 1, 1, 64, where);
    } else if (type == "gain") {
        CheckKeys(j, {"type", "db"}, where);
        f.type = FxType::Gain;
        f.gain = DbToGain(ReadNumber(j, "db", 0.0, -80.0, 24.0, where));
    } else {
        Fail(where, "unknown effect type \"" + type + "\"");
    }
    return f;
}

// A feedback echo with a damped (low-passed) repeat path.
void ApplyDelay(Buffer& b, const FxSpec& f) {
    // At least one sample, so that the line has a slot to read and the modulo below never divides
    // by zero.
    size_t d = std::max<size_t>(1, SecondsToSamples(f.time));
    std::vector<float> line(d, 0.0f);
    double lp = 0.0;
    size_t pos = 0;
    for (float& x : b) {
        float echo = line[pos];
        // Only the repeats are damped; the echo mixed into the output below is taken before this
        // step. A damping of 0 passes it on unchanged, while 0.99 closes just 1% of the gap per
        // sample.
        lp += (1.0 - f.damping) * (echo - lp);
        // The slot is overwritten only after its old value was read, which makes the delay exactly
        // d samples. Feedback stays at or below 0.95 when read, so the repeats die out.
        line[pos] = static_cast<float>(x + lp * f.feedback);
        x = static_cast<float>(x + echo * f.mix);
        pos = (pos + 1) % d;
    }
}

// A small mono reverb after Schroeder and Moorer: eight damped combs, then four all-passes.
void ApplyReverb(Buffer& b, const FxSpec& f) {
    // Lengths in samples, all different, so that the echoes of the lines do not fall together.
    static const int kCombs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static const int kPasses[4] = {556, 441, 341, 225};
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        double store = 0;
    };
    std::vector<Comb> combs(8);
    for (int i = 0; i < 8; ++i) combs[i].line.assign(kCombs[i], 0.0f);
    std::vector<std::vector<float>> passes(4);
    std::vector<size_t> passPos(4, 0);
    for (int i = 0; i < 4; ++i) passes[i].assign(kPasses[i], 0.0f);
    // A size of 0 to 1 gives a feedback of 0.7 to 0.98. It must stay below 1 or the combs would
    // never fade.
    double feedback = 0.7 + 0.28 * f.size, damp = f.damping * 0.4;
    for (float& x : b) {
        // The input goes in small because the combs build up and are summed: at size 1 a steady
        // input grows to 1 / (1 - 0.98) = 50 times in each of the eight.
        double in = x * 0.015, wet = 0.0;
        for (auto& c : combs) {
            double out = c.line[c.pos];
            c.store = out * (1.0 - damp) + c.store * damp;
            c.line[c.pos] = static_cast<float>(in + c.store * feedback);
            // Flushes tiny values to zero, so a fading tail does not run into slow denormals.
            if (std::fabs(c.line[c.pos]) < 1e-25f) c.line[c.pos] = 0.0f;
            c.pos = (c.pos + 1) % c.line.size();
            wet += out;
        }
        for (int i = 0; i < 4; ++i) {
            auto& line = passes[i];
            double buf = line[passPos[i]];
            // Each all-pass takes the output of the one before it, spreading the echoes more
            // densely.
            double out = buf - wet;
            line[passPos[i]] = static_cast<float>(wet + buf * 0.5);
            passPos[i] = (passPos[i] + 1) % line.size();
            wet = out;
        }
        x = static_cast<float>(x + wet * f.mix * 3.0);
    }
}

}  // namespace

// Reads a list of effects.
std::vector<FxSpec> ReadFxChain(const Json& list, double secondsPerBeat, const std::string& where) {
    if (!list.is_array()) Fail(where, "expected a list of effects");
    std::vector<FxSpec> chain;
    for (size_t i = 0; i < list.size(); ++i) {
        chain.push_back(ReadFx(list[i], secondsPerBeat, where + "[" + std::to_string(i) + "]"));
    }
    return chain;
}

// Seconds the chain keeps ringing after its input falls silent.
double FxTailSeconds(const std::vector<FxSpec>& chain) {
    double tail = 0.0;
    for (const auto& f : chain) {
        if (f.type == FxType::Delay && f.mix > 0) {
            // Echoes until they are 60 dB down.
            double repeats = f.feedback > 0.001 ? std::log(0.001) / std::log(f.feedback) : 1.0;
            // A feedback of 0.5 needs about 10 repeats, so a 0.25 second delay rings for about 2.7
            // seconds with the first echo counted. The cap of 40 repeats takes over above a
            // feedback of about 0.84.
            tail += f.time * (1.0 + std::min(repeats, 40.0));
        } else if (f.type == FxType::Reverb && f.mix > 0) {
            tail += 0.6 + 2.4 * f.size;
        } else if (f.type == FxType::Filter) {
            tail += 0.01;
        }
    }
    // The tails add up because each effect also has to ring out what the earlier ones still send
    // it.
    return tail;
}

// Runs `buffer` through the chain in place.
void ApplyFx(Buffer& buffer, const std::vector<FxSpec>& chain) {
    for (const auto& f : chain) {
        switch (f.type) {
            case FxType::Delay:
                ApplyDelay(buffer, f);
                break;
            case FxType::Reverb:
                ApplyReverb(buffer, f);
                break;
            case FxType::Filter: {
                Filter filter(f.filter, f.q);
                filter.SetCutoff(f.cutoff);
                for (float& x : buffer) x = filter.Process(x);
                break;
            }
            case FxType::Drive: {
                // Dividing by tanh(k) keeps full scale at full scale. Even an amount of 0 bends
                // the signal a little: 0.5 becomes about 0.61.
                double k = 1.0 + f.amount, norm = std::tanh(k);
                for (float& x : buffer) x = static_cast<float>(std::tanh(x * k) / norm);
                break;
            }
            case FxType::Bitcrush: {
                // Steps on each side of zero: 8 bits give 128, so 0.3 becomes 38 / 128, about
                // 0.297.
                double steps = std::exp2(f.bits - 1);
                float held = 0.0f;
                for (size_t i = 0; i < buffer.size(); ++i) {
                    // With a divide of 4, samples 0 to 3 all take the rounded value of sample 0.
                    if (i % f.rateDivide == 0)
                        held = static_cast<float>(std::round(buffer[i] * steps) / steps);
                    buffer[i] = held;
                }
                break;
            }
            case FxType::Gain:
                for (float& x : buffer) x = static_cast<float>(x * f.gain);
                break;
        }
    }
}

}  // namespace Synth
