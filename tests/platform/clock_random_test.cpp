/*
 * Checks the calendar clock's tick arithmetic, text form and limits, and the ranges of the random
 * generator. Both keep state for the whole process, so the tests that set the clock by hand return
 * it to real time, and the random test seeds before it draws. Out-of-range moments are expected to
 * stop at the calendar's ends, since wrapped 64-bit ticks would give nonsense dates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "platform/clock.h"
#include "platform/random.h"

using namespace platform;

TEST(ClockTest, TicksCountFromYearOneInLocalTime) {
    EXPECT_EQ(Clock::FromCivil(1, 1, 1, 0, 0, 0), 0);
    // A tick is 100 ns: 719162 days of 86400 seconds, times ten million.
    EXPECT_EQ(Clock::FromCivil(1970, 1, 1, 0, 0, 0), 621355968000000000LL);
    EXPECT_EQ(Clock::FromCivil(2026, 12, 23, 0, 0, 0), 639335808000000000LL);
    EXPECT_EQ(Clock::FromCivil(2024, 3, 1, 0, 0, 0) - Clock::FromCivil(2024, 2, 28, 0, 0, 0),
              2 * 86400 * Clock::kTicksPerSecond)
        << "a leap year's 29 February";
}

TEST(ClockTest, TextRoundTripsAndMalformedTextIsRefused) {
    for (const char* t : {"2026-12-23T07:00:00", "0001-01-01T00:00:00", "2100-02-28T23:59:59", "1999-12-31T12:30:05"})
        EXPECT_EQ(Clock::Format(*Clock::Parse(t)), t);
    // The form is strict: a date alone, month 13, hour 24 and a trailing zone letter are each
    // refused.
    for (const char* bad : {"", "2026-12-23", "2026-13-01T00:00:00", "2026-12-23T24:00:00", "2026-12-23T07:00:00Z",
                            "tomorrow"})
        EXPECT_FALSE(Clock::Parse(bad).has_value()) << bad;
}

TEST(ClockTest, ManualClockMovesOnlyWhenAdvanced) {
    Clock::SetManual(Clock::FromCivil(2026, 1, 1, 0, 0, 0));
    int64_t a = Clock::NowTicks();
    EXPECT_EQ(Clock::NowTicks(), a);
    // One day and half a second back from midnight is 23:59:59.5 on 30 December; Format drops the
    // fraction.
    Clock::Advance(-86400.5);
    EXPECT_EQ(Clock::Format(Clock::NowTicks()), "2025-12-30T23:59:59") << Clock::Format(Clock::NowTicks());
    Clock::SetReal();
    EXPECT_FALSE(Clock::IsManual());
}

TEST(RandomTest, IntegerTopExcludedSeedRepeatsEmptyRangeGivesItsBottom) {
    Random::Seed(42);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        seen.insert(v);
        if (i < 20) first.push_back(v);
    }
    // With 2000 draws all four values are sure to turn up in practice, and 7 never may.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    // The same seed must replay the first 20 draws in order.
    Random::Seed(42);
    for (int v : first) EXPECT_EQ(Random::Range(3, 7), v);
    // An empty or reversed range gives its first argument, so callers need no check of their own.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(0.2f, 0.4f);
        ASSERT_GE(f, 0.2f);
        // Unlike the integer form, the float range may return its top.
        ASSERT_LE(f, 0.4f);
    }
    EXPECT_EQ(Random::Range(0.5f, 0.5f), 0.5f);
}

TEST(ClockTest, MomentArithmeticStopsAtTheEndsOfTheCalendarInsteadOfWrapping) {
    const int64_t y2026 = Clock::FromCivil(2026, 12, 23, 7, 0, 0);
    struct Case {
        const char* what;
        int64_t from;
        double seconds;
        int64_t want;
    };
    const Case cases[] = {
        {"an ordinary step", y2026, 1.5, y2026 + 15'000'000},
        {"past the year 9999", y2026, 1e12, Clock::kMaxTicks},
        {"before the year 1", y2026, -1e12, Clock::kMinTicks},
        {"beyond 64 bits", y2026, 1e300, Clock::kMaxTicks},
        {"not a number", y2026, std::nan(""), y2026},
        {"from a moment outside the range", INT64_MIN, 10, Clock::kMinTicks + 100'000'000},
    };
    // A start outside the range is clamped before the step is added, so INT64_MIN plus 10 s is
    // kMinTicks plus 100,000,000. A NaN step leaves the moment as it was.
    for (const Case& c : cases) EXPECT_EQ(Clock::AddSeconds(c.from, c.seconds), c.want) << c.what;
    // The true difference does not fit in 64 bits, so it stops at the nearest limit.
    EXPECT_EQ(Clock::Difference(INT64_MAX, INT64_MIN), INT64_MAX);
    EXPECT_EQ(Clock::Difference(INT64_MIN, 1), INT64_MIN);
    EXPECT_EQ(Clock::Difference(y2026, y2026 - 5), 5);

    Clock::SetManual(y2026);
    // Each step is about 3170 years, so the third already reaches the end. Nine steps are 9e18
    // ticks, which on top of 2026's 6.4e17 would overflow 64 bits if the sum were not held back.
    for (int i = 0; i < 9; ++i) Clock::Advance(1e11);
    EXPECT_EQ(Clock::Format(Clock::NowTicks()), "9999-12-31T23:59:59");
    for (int i = 0; i < 20; ++i) Clock::Advance(-1e11);
    EXPECT_EQ(Clock::Format(Clock::NowTicks()), "0001-01-01T00:00:00");
    Clock::SetReal();
    // Here the steps pile up in an offset to real time, which has to stop at the calendar's end as
    // well.
    for (int i = 0; i < 9; ++i) Clock::Advance(1e11);
    EXPECT_TRUE(Clock::InRange(Clock::NowTicks())) << "the real clock's offset saturates too";
    Clock::SetReal();
}
