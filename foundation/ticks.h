// Saved moments: tick counts (100-ns units since 0001-01-01 00:00, local time) kept in the
// profile as their decimal text. A stored text that is not a signed 64-bit integer counts
// as absent, with a warning naming its key. Moments are added to with
// platform::Clock::AddSeconds, which never wraps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Do {

namespace Ticks {
// Ticks in one second.
constexpr int64_t kPerSecond = 10'000'000;
// The current local date and time in ticks (the platform clock, which the driver can move).
int64_t Now();
// The decimal text of a tick count ("-12", "638000000000000000").
std::string ToString(int64_t ticks);
// The tick count in `text`: an optional "-" and digits only, within 64 bits; else nothing.
std::optional<int64_t> Parse(const std::string& text);
// The moment saved under `key`; nothing if absent or malformed. A malformed text, or a
// moment outside the years 1 to 9999 (brought to the nearest end), logs one warning.
std::optional<int64_t> Read(const std::string& key);
// Saves `ticks` under `key` (flushed at once).
void Write(const std::string& key, int64_t ticks);
}  // namespace Ticks

}  // namespace Do
