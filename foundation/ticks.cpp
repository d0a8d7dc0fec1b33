/*
 * Converts moments to and from the decimal text kept in the profile: Write and Read go through
 * ToString and Parse, and Read also brings an out-of-range moment back to the nearest end.
 */
#include "foundation/ticks.h"

#include <charconv>

#include "foundation/my_pref.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace Do::Ticks {

int64_t Now() {
    return platform::Clock::NowTicks();
}

std::string ToString(int64_t ticks) {
    return std::to_string(ticks);
}

std::optional<int64_t> Parse(const std::string& text) {
    if (text.empty() || text == "-") return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end check rejects "12ab",
    // which would otherwise read as 12.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> Read(const std::string& key) {
    if (!MyPref::HasKey(key)) return std::nullopt;
    const std::string text = MyPref::GetString(key, "");
    std::optional<int64_t> ticks = Parse(text);
    if (!ticks) {
        MyPref::WarnOnce(key, "Saved moment '" + key + "' is not a tick count (\"" + text +
                                  "\"); treating it as absent");
        return ticks;
    }
    if (!platform::Clock::InRange(*ticks)) {
        const int64_t in = platform::Clock::Clamp(*ticks);
        MyPref::WarnOnce(key, "Saved moment '" + key + "' (" + text +
                                  ") lies outside the years 1 to 9999; using " +
                                  platform::Clock::Format(in));
        // Only the returned value is clamped; the stored text stays as it was until the next
        // Write.
        return in;
    }
    return ticks;
}

void Write(const std::string& key, int64_t ticks) {
    MyPref::SetString(key, ToString(ticks));
}

}  // namespace Do::Ticks
