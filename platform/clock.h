// The wall clock. Every read of "now" goes through here so the headless driver can move it.
// Moments are ticks: 100-ns units since 0001-01-01 00:00, local time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

namespace Clock {
constexpr int64_t kTicksPerSecond = 10'000'000;
// The current local date and time in ticks.
int64_t NowTicks();
// Fixes "now" at `ticks` and lets it move only with Advance (the driver's clock).
void SetManual(int64_t ticks);
// Back to the machine's real local time.
void SetReal();
bool IsManual();
// Moves the manual clock by `seconds` (negative allowed); on the real clock, adds an offset.
void Advance(double seconds);
// Ticks of a local date and time.
int64_t FromCivil(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DDTHH:MM:SS" of a tick count.
std::string Format(int64_t ticks);
// Parses "YYYY-MM-DDTHH:MM:SS"; nothing if malformed.
std::optional<int64_t> Parse(const std::string& text);
}  // namespace Clock

}  // namespace platform
