// Seedable random numbers: the integer range excludes its top, the float range includes it.
#pragma once

#include <cstdint>

namespace platform {

namespace Random {
// Restarts the sequence from `seed`.
void Seed(uint64_t seed);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float Value();
}  // namespace Random

}  // namespace platform
