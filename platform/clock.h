// The wall clock. Every read of "now" goes through here so the headless driver can move it.
// Moments are ticks: 100-ns units since 0001-01-01 00:00, local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

namespace Clock {
constexpr int64_t kTicksPerSecond = 10'000'000;
// The earliest and latest moments the clock holds: 0001-01-01 00:00 and 9999-12-31
// 23:59:59.9999999.
constexpr int64_t kMinTicks = 0;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// Whether `ticks` lies within kMinTicks..kMaxTicks.
constexpr bool InRange(int64_t ticks) {
    return ticks >= kMinTicks && ticks <= kMaxTicks;
}
// `ticks` brought into kMinTicks..kMaxTicks.
constexpr int64_t Clamp(int64_t ticks) {
    return ticks < kMinTicks ? kMinTicks : (ticks > kMaxTicks ? kMaxTicks : ticks);
}
// `ticks` moved by `seconds` (fractions rounded to the nearest tick), kept within
// kMinTicks..kMaxTicks: the sum never wraps, however far `seconds` reaches.
int64_t AddSeconds(int64_t ticks, double seconds);
// `later` - `earlier` in ticks, saturating at the 64-bit limits instead of wrapping.
int64_t Difference(int64_t later, int64_t earlier);
// The current local date and time in ticks.
int64_t NowTicks();
// The machine's local date and time in ticks (with Advance's offset), even while manual.
int64_t RealTicks();
// Fixes "now" at `ticks` and lets it move only with Advance (the driver's clock).
void SetManual(int64_t ticks);
// Back to the machine's real local time.
void SetReal();
bool IsManual();
// Moves the manual clock by `seconds` (negative allowed); on the real clock, adds an offset.
// The clock stops at kMinTicks and kMaxTicks instead of wrapping.
void Advance(double seconds);
// Ticks of a local date and time.
int64_t FromCivil(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DDTHH:MM:SS" of a tick count.
std::string Format(int64_t ticks);
// Parses "YYYY-MM-DDTHH:MM:SS"; nothing if malformed.
std::optional<int64_t> Parse(const std::string& text);
}  // namespace Clock

}  // namespace platform
