/*
 * Keeps the current moment and converts between ticks, calendar dates and text. NowTicks returns
 * either the manual moment or the machine's local time plus an offset, and Advance moves whichever
 * of the two is in use. Both go through AddSeconds, which holds the result inside the clock's
 * range. Dates pass through a day count from 0001-01-01, with DaysFromCivil and CivilFromDays as
 * inverses.
 */
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace platform::Clock {
namespace {
bool g_manual = false;
int64_t g_manualTicks = 0;
double g_offsetSeconds = 0;

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 0001-01-01 the year becomes
    // 0 and the day of the year 306, and 306 - 719468 + 719162 gives day 0.
    y -= m <= 2;
    // Rounds down for negative years too, so that `yoe` stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468 +
           719162;  // 719162 = days 0001-01-01..1970-01-01
}

void CivilFromDays(int64_t z, int64_t* y, unsigned* m, unsigned* d) {
    z -= 719162;
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365; without that the last day of an era, 146096,
    // would give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<int64_t>(yoe) + era * 400 + (*m <= 2);
}
}  // namespace

int64_t FromCivil(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + second * kTicksPerSecond;
}

int64_t NowTicks() {
    if (g_manual) return g_manualTicks;
    return RealTicks();
}

int64_t RealTicks() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The calendar fields hold whole seconds, so the fraction is added apart, at 10 ticks a
    // microsecond: 0.25 s is 250000 microseconds, or 2500000 ticks.
    auto sub = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    int64_t ticks = FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec) +
                    sub * 10;
    return AddSeconds(ticks, g_offsetSeconds);
}

int64_t AddSeconds(int64_t ticks, double seconds) {
    const double moved = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // NaN would pass both range tests below and reach the integer cast, which is undefined for it.
    if (std::isnan(moved)) return Clamp(ticks);
    // Far beyond the range either way: no need to add (the sum could leave 64 bits).
    constexpr double kSpan = static_cast<double>(kMaxTicks - kMinTicks);
    if (moved > kSpan) return kMaxTicks;
    if (moved < -kSpan) return kMinTicks;
    const int64_t from = Clamp(ticks);
    const int64_t step = static_cast<int64_t>(moved);
    // Compares against the room left instead of adding first: 5 ticks before the end, a step of 10
    // gives kMaxTicks.
    if (step > 0 && from > kMaxTicks - step) return kMaxTicks;
    if (step < 0 && from < kMinTicks - step) return kMinTicks;
    return from + step;
}

int64_t Difference(int64_t later, int64_t earlier) {
    int64_t d = 0;
    if (!__builtin_sub_overflow(later, earlier, &d)) return d;
    return later > earlier ? std::numeric_limits<int64_t>::max()
                           : std::numeric_limits<int64_t>::min();
}

void SetManual(int64_t ticks) {
    g_manual = true;
    g_manualTicks = Clamp(ticks);
}
void SetReal() {
    g_manual = false;
    // SetManual leaves the offset alone, so only this call drops what Advance added to the real
    // clock.
    g_offsetSeconds = 0;
}
bool IsManual() {
    return g_manual;
}

void Advance(double seconds) {
    if (g_manual) {
        g_manualTicks = AddSeconds(g_manualTicks, seconds);
    } else {
        // Kept within the clock's whole span, so that the sum stays finite and meaningful.
        constexpr double kSpan = static_cast<double>(kMaxTicks) / kTicksPerSecond;
        g_offsetSeconds = std::clamp(g_offsetSeconds + seconds, -kSpan, kSpan);
    }
}

std::string Format(int64_t ticks) {
    int64_t secs = ticks / kTicksPerSecond;
    // Division rounds toward zero, so moments before tick 0 are moved down here and again for the
    // day: tick -1 becomes second 86399 of day -1.
    if (ticks < 0 && ticks % kTicksPerSecond) --secs;
    int64_t days = secs / 86400, rem = secs % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, &y, &m, &d);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(y), m,
                  d, static_cast<int>(rem / 3600), static_cast<int>(rem / 60 % 60),
                  static_cast<int>(rem % 60));
    return buf;
}

std::optional<int64_t> Parse(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The trailing %c catches extra text: a match gives seven conversions instead of six, and the
    // text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
        6)
        return {};
    // Second 60 is let through for leap seconds and carries over: 12:00:60 gives the ticks of
    // 12:01:00.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 ||
        mi < 0 || s < 0)
        return {};
    return FromCivil(y, mo, d, h, mi, s);
}

}  // namespace platform::Clock
