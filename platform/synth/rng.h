// The synthesiser's random numbers: a small seeded generator, identical on every machine.
#pragma once

#include <cstdint>

namespace Synth {

// SplitMix64: a fast 64-bit generator whose whole state is one number.
struct Rng {
    uint64_t state;

    explicit Rng(uint64_t seed) : state(seed) {}

    // Returns the next 64 random bits.
    uint64_t NextBits() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Returns a uniform number in [0, 1).
    double Uniform() { return static_cast<double>(NextBits() >> 11) * (1.0 / 9007199254740992.0); }

    // Returns a uniform number in [-1, 1).
    double Signed() { return Uniform() * 2.0 - 1.0; }
};

// Mixes two numbers into a new seed, so that each note and layer gets its own stream.
inline uint64_t MixSeed(uint64_t a, uint64_t b) {
    Rng r(a * 0x100000001B3ull ^ (b + 0x9E3779B97F4A7C15ull));
    return r.NextBits();
}

}  // namespace Synth
