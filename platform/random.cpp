/*
 * One 64-bit Mersenne Twister, seeded from the random device on first use, feeds every function
 * here, so a draw of either type shifts the ones after it.
 */
#include "platform/random.h"

#include <random>

namespace platform::Random {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(std::random_device{}());
    return engine;
}
}  // namespace

void Seed(uint64_t seed) {
    Engine().seed(seed);
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first: from INT_MIN to INT_MAX the span is 4294967295, which would
    // overflow int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Engine()() % span));
}

float Range(float minInclusive, float maxInclusive) {
    // 24 random bits over [0, 2^24] so both ends can come up.
    uint64_t bits = Engine()() % ((1u << 24) + 1);
    float t = static_cast<float>(bits) / static_cast<float>(1u << 24);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Value() {
    return Range(0.f, 1.f);
}

}  // namespace platform::Random
