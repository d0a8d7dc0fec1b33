// CrazyArrow's levels as content: reading a level file with its faults named, the shared
// level fallback, the geometry of arrows and spikes, the patient thrower that proves a level
// can be won, and the shipped levels themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "minigames/common/level_fallback.h"
#include "minigames/common/level_fields.h"
#include "minigames/crazyarrow/level_check.h"
#include "minigames/crazyarrow/level_data.h"
#include "platform/log.h"

using CrazyArrow::CheckLevel;
using CrazyArrow::LevelData;
using CrazyArrow::ParseLevel;

namespace {

TEST(CrazyArrowLevelFile, AGoodLevelReads) {
    LevelData d;
    std::string error;
    // A failed parse ends the test here, because the checks below would otherwise read a level
    // that was never filled in. The same holds for the second parse.
    ASSERT_TRUE(
        ParseLevel(R"({"Speed": 3, "Length": 8, "Traps": [0, 90, 270]})", "CrazyArrow/7", d, error))
        << error;
    EXPECT_EQ(d.Speed, 3);
    EXPECT_EQ(d.Length, 8);
    EXPECT_EQ(d.Traps, (std::vector<int>{0, 90, 270}));
    // The same LevelData is filled a second time, so Speed 5 also shows that the earlier 3 was
    // replaced. "About" is a key the level doesn't need, and it must not make the parse fail.
    ASSERT_TRUE(ParseLevel(R"({"Speed": 5.0, "Length": 2, "Traps": [], "About": "x"})",
                           "CrazyArrow/8", d, error));
    EXPECT_EQ(d.Speed, 5) << "a whole number written with a point is still whole";
}

// Each level text has one fault, and the whole message is compared, so rewording a message in the
// parser means changing this table too. 99999999999 is too big for a 32-bit int and must be
// refused, not wrapped. Lengths 0 and 31 sit just outside the allowed 1 to 30.
TEST(CrazyArrowLevelFile, EveryFaultNamesTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "CrazyArrow/5: the level is not valid JSON"},
        {R"({"Speed": 3, "Length": 4, "Traps": [})", "CrazyArrow/5: the level is not valid JSON"},
        {"[1, 2]", "CrazyArrow/5: a level must be a JSON object"},
        {R"({"Length": 4, "Traps": []})", R"(CrazyArrow/5: "Speed" is missing)"},
        {R"({"Speed": 3, "Traps": []})", R"(CrazyArrow/5: "Length" is missing)"},
        {R"({"Speed": 3, "Length": 4})", R"(CrazyArrow/5: "Traps" is missing)"},
        {R"({"Speed": "3", "Length": 4, "Traps": []})",
         R"(CrazyArrow/5: "Speed" must be a whole number)"},
        {R"({"Speed": 2.5, "Length": 4, "Traps": []})",
         R"(CrazyArrow/5: "Speed" must be a whole number)"},
        {R"({"Speed": 3, "Length": true, "Traps": []})",
         R"(CrazyArrow/5: "Length" must be a whole number)"},
        {R"({"Speed": 3, "Length": 4, "Traps": 90})",
         R"(CrazyArrow/5: "Traps" must be an array of whole numbers)"},
        {R"({"Speed": 3, "Length": 4, "Traps": [90, "a"]})",
         R"(CrazyArrow/5: "Traps" must be an array of whole numbers)"},
        {R"({"Speed": 3, "Length": 99999999999, "Traps": []})",
         R"(CrazyArrow/5: "Length" must be a whole number)"},
        {R"({"Speed": 0, "Length": 4, "Traps": []})", R"(CrazyArrow/5: "Speed" must be 1 or more)"},
        {R"({"Speed": 3, "Length": 0, "Traps": []})", R"(CrazyArrow/5: "Length" must be 1 to 30)"},
        {R"({"Speed": 3, "Length": 31, "Traps": []})", R"(CrazyArrow/5: "Length" must be 1 to 30)"},
    };
    for (const Case& c : cases) {
        LevelData d;
        // No case uses 77 as its speed, so a partial write shows up. With Speed 3 and Length 31, a
        // parser that stored the speed before checking the length would leave 3 here.
        d.Speed = 77;
        std::string error;
        EXPECT_FALSE(ParseLevel(c.text, "CrazyArrow/5", d, error)) << c.text;
        EXPECT_EQ(error, c.says) << c.text;
        EXPECT_EQ(d.Speed, 77) << "a faulty level leaves the last good one alone";
    }
}

TEST(LevelFields, PointsAndSwitchesForOtherGames) {
    auto doc = nlohmann::json::parse(R"({"Points": [[1, 2], [3.5, -4]], "Close": true,
                                         "Bad": [[1], [2, 3]], "Flag": 1})");
    Minigame::LevelFields f(doc, "levels.json level 3");
    auto pts = f.PointList("Points");
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FLOAT_EQ(pts[1][0], 3.5f);
    EXPECT_FLOAT_EQ(pts[1][1], -4.f);
    EXPECT_TRUE(f.Bool("Close"));
    EXPECT_TRUE(f.ok());
    // One bad pair spoils the whole list: [2, 3] is well formed, but [1] before it makes the
    // result empty.
    EXPECT_TRUE(f.PointList("Bad").empty());
    EXPECT_EQ(f.error(), R"(levels.json level 3: "Bad" must be an array of [x, y] number pairs)");
    // "Flag" holds the number 1, not true or false. The result is dropped because this call is
    // only there to bring a second fault after the first.
    f.Bool("Flag");
    EXPECT_EQ(f.error(), R"(levels.json level 3: "Bad" must be an array of [x, y] number pairs)")
        << "the first fault is the one reported";
}

TEST(LevelFallback, PlaysTheNearestEarlierLevelThatLoads) {
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it has to be taken off before the test
    // returns. The checks in between are EXPECTs, which carry on after a failure and so still
    // reach the reset at the end.
    platform::Log::SetSink(
        [&](platform::LogLevel, const std::string& line) { logged.push_back(line); });
    // Levels 0..9; 7 and 8 are faulty.
    auto load = [](int i, std::string& error) {
        if (i == 7 || i == 8) {
            error = "level " + std::to_string(i) + " is faulty";
            return Minigame::LevelLoad::Bad;
        }
        return Minigame::LevelLoad::Loaded;
    };
    // Wanted 8 steps down past the faulty 8 and 7 to 6. Numbers outside the list are first brought
    // to its nearest end, 50 to 9 and -4 to 0, and a count of 0 gives -1.
    struct Case {
        int wanted, count, plays;
    } cases[] = {{3, 10, 3},  {9, 10, 9},  {8, 10, 6}, {7, 10, 6},
                 {50, 10, 9}, {-4, 10, 0}, {3, 0, -1}};
    for (const Case& c : cases) {
        logged.clear();
        EXPECT_EQ(Minigame::LoadNearestValid(c.wanted, c.count, load), c.plays) << c.wanted;
    }
    logged.clear();
    EXPECT_EQ(Minigame::LoadNearestValid(8, 10, load), 6);
    // The order matters: the wanted level's fault is logged first, then those met on the way down.
    EXPECT_EQ(logged, (std::vector<std::string>{"level 8 is faulty", "level 7 is faulty"}));
    // Nothing loads at all: -1, every fault logged.
    logged.clear();
    EXPECT_EQ(Minigame::LoadNearestValid(2, 10,
                                         [](int, std::string& e) {
                                             e = "bad";
                                             return Minigame::LevelLoad::Bad;
                                         }),
              -1);
    // The search goes 2, 1, 0 and stops, so three faults are logged. It doesn't turn upwards to
    // levels 3 to 9.
    EXPECT_EQ(logged.size(), 3u);
    platform::Log::SetSink(nullptr);
}

TEST(CrazyArrowGeometry, ArrowsNeedAFewDegreesAndSpikesMore) {
    float arrow = CrazyArrow::ClearanceDegrees(false), trap = CrazyArrow::ClearanceDegrees(true);
    EXPECT_GT(arrow, 4.f);
    EXPECT_LT(arrow, 9.f);
    EXPECT_GT(trap, arrow);
    EXPECT_LT(trap, 20.f);
    // Two unit boxes: apart, touching, crossing at 45 degrees.
    EXPECT_FALSE(CrazyArrow::BoxesOverlap(0, 0, 0.5f, 0.5f, 0, 1.1f, 0, 0.5f, 0.5f, 0));
    // The half widths add up to exactly the distance, 0.5 + 0.5 = 1.0, so boxes that only touch
    // count as overlapping.
    EXPECT_TRUE(CrazyArrow::BoxesOverlap(0, 0, 0.5f, 0.5f, 0, 1.0f, 0, 0.5f, 0.5f, 0));
    // Turned by 45 degrees, the second box reaches about 0.707 towards the first instead of 0.5.
    // Together they span about 1.207, which puts 1.15 inside and 1.25 outside.
    EXPECT_TRUE(CrazyArrow::BoxesOverlap(0, 0, 0.5f, 0.5f, 0, 1.15f, 0, 0.5f, 0.5f, 45));
    EXPECT_FALSE(CrazyArrow::BoxesOverlap(0, 0, 0.5f, 0.5f, 0, 1.25f, 0, 0.5f, 0.5f, 45));
}

TEST(CrazyArrowCheck, APatientThrowerWinsEasyLevelsAndLeavesRoomEverywhere) {
    LevelData d{3, 8, {0, 120, 240}};
    CrazyArrow::CheckResult r = CheckLevel(d);
    ASSERT_TRUE(r.winnable) << r.reason;
    ASSERT_EQ(r.landAngles.size(), 8u);
    float arrow = CrazyArrow::ClearanceDegrees(false), trap = CrazyArrow::ClearanceDegrees(true);
    // The shorter way round the circle: 350 and 10 differ by 340, which gives 20. The fmod comes
    // first so that angles beyond one turn compare correctly.
    auto apart = [](float a, float b) {
        float x = std::fmod(std::fabs(a - b), 360.f);
        return x > 180 ? 360 - x : x;
    };
    for (size_t i = 0; i < r.landAngles.size(); ++i) {
        for (size_t j = 0; j < i; ++j) EXPECT_GE(apart(r.landAngles[i], r.landAngles[j]), arrow);
        // Trap angles are negated before comparing, so a trap at 120 is checked at -120, the same
        // direction as 240.
        for (int t : d.Traps) EXPECT_GE(apart(r.landAngles[i], -float(t)), trap);
        // Throws must be at least a quarter of a second apart, with a small allowance for float
        // rounding. The first arrow has no earlier throw to compare with.
        if (i) EXPECT_GE(r.throwTimes[i] - r.throwTimes[i - 1], 0.25f - 1e-4f);
    }
}

TEST(CrazyArrowCheck, LevelsWithoutRoomCannotBeWon) {
    std::vector<int> fence;
    // Thirty spikes 12 degrees apart leave no landing point more than 6 degrees from a spike.
    for (int a = 0; a < 360; a += 12) fence.push_back(a);
    // The last two levels fail through speed, not space. Thirty arrows needing under 9 degrees
    // each take less than 270 of the 360. Spikes 60 degrees apart, each needing under 20, leave
    // over 20 degrees per gap, enough for two of the twelve arrows.
    struct Case {
        LevelData level;
        const char* why;
    } cases[] = {{{3, 5, fence}, "spikes all round"},
                 {{14, 30, {}}, "more arrows than the rim holds at that speed"},
                 {{30, 12, {0, 60, 120, 180, 240, 300}}, "too fast to aim between spikes"}};
    for (const Case& c : cases) {
        CrazyArrow::CheckResult r = CheckLevel(c.level);
        EXPECT_FALSE(r.winnable) << c.why;
        EXPECT_FALSE(r.reason.empty()) << c.why;
    }
}

TEST(CrazyArrowLevels, FortyOrMoreShippedLevelsRiseInSpeedArrowsAndTraps) {
    std::vector<LevelData> levels;
    for (int n = 1;; ++n) {
        std::ifstream in(std::string(QUIB_SOURCE_DIR) + "/assets/levels/CrazyArrow/" +
                         std::to_string(n) + ".json");
        // The first missing number ends the list, so a gap in the numbering leaves the later files
        // unread. The count of 40 below catches this only when the gap comes early enough.
        if (!in) break;
        std::stringstream text;
        text << in.rdbuf();
        LevelData d;
        std::string error;
        ASSERT_TRUE(ParseLevel(text.str(), "CrazyArrow/" + std::to_string(n), d, error)) << error;
        EXPECT_TRUE(CheckLevel(d).winnable) << "level " << n;
        levels.push_back(d);
    }
    ASSERT_GE(levels.size(), 40u);
    EXPECT_TRUE(levels[0].Traps.empty()) << "the first level teaches the throw alone";
    // Over blocks of eight levels the averages only go up.
    double lastSpeed = 0, lastArrows = 0, lastTraps = -1;
    // Only full blocks are compared: 44 levels would make five blocks and leave the last four out.
    // Starting lastTraps at -1 lets the first block pass with no traps at all.
    for (size_t b = 0; b + 8 <= levels.size(); b += 8) {
        double speed = 0, arrows = 0, traps = 0;
        for (size_t i = b; i < b + 8; ++i) {
            speed += levels[i].Speed;
            arrows += levels[i].Length;
            traps += static_cast<double>(levels[i].Traps.size());
        }
        // Sums stand in for averages, since each block holds eight levels. The comparison is
        // strict, so a block that merely equals the one before it fails.
        EXPECT_GT(speed, lastSpeed) << "block " << b / 8;
        EXPECT_GT(arrows, lastArrows) << "block " << b / 8;
        EXPECT_GT(traps, lastTraps) << "block " << b / 8;
        lastSpeed = speed;
        lastArrows = arrows;
        lastTraps = traps;
    }
}

}  // namespace
