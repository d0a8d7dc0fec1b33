// Hungry's levels as content: reading the level list with its faults named, the stroke rule,
// the proof that a level is solved by its own hint path, the build's check program on faulty
// lists, and the shipped levels themselves.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "minigames/hungry/level_check.h"
#include "minigames/hungry/level_data.h"
#include "minigames/hungry/stroke_rules.h"
#include "support/temp_dir.h"

using namespace Hungry;

namespace {

// Checks level-list parsing, the joining rule and the hint-path proof through direct function
// calls, then runs the separate check program in a shell, and last reads the game's own level
// list. Read parses JSON text under the fixed name Hungry.json, which is why the expected messages
// begin with it; Make builds a level in code and bypasses the parser. A fault of the whole list
// comes back as the parse error, while a fault of one level is kept in the DataLevel's errors at
// that level's index, so the tests look in both places. The last test passes parsed levels to
// CheckLevel and compares averages over groups of eight.
DataLevel Read(const std::string& text, std::string* error = nullptr) {
    DataLevel d;
    std::string e;
    bool ok = ParseDataLevel(text, "Hungry.json", d, e);
    // A successful parse empties the caller's string, so comparing it with the empty string tells
    // success from failure. The DataLevel is returned either way, and a caller that passes null
    // has to judge the result by its contents.
    if (error) *error = ok ? "" : e;
    return d;
}

// Points go in unchecked, so a test can hand CheckLevel a shape the parser refuses, such as the
// level with no chickens.
Level Make(bool closed, std::vector<Point> points) {
    Level l;
    l.ClosePath = closed;
    l.Points = std::move(points);
    return l;
}

TEST(HungryLevelFile, AGoodListReads) {
    // Only the second level carries an About key and both must come out valid, so the key is
    // neither required nor refused.
    DataLevel d = Read(R"({"Levels": [
        {"ClosePath": false, "Points": [[-1, 0.5], [0, -1], [1.5, 0.5]]},
        {"ClosePath": true, "Points": [[0, 1], [1, 0], [0, -1], [-1, 0]], "About": "a square"}]})");
    ASSERT_EQ(d.Count(), 2);
    EXPECT_TRUE(d.Valid(0));
    EXPECT_TRUE(d.Valid(1));
    EXPECT_FALSE(d.Levels[0].ClosePath);
    EXPECT_TRUE(d.Levels[1].ClosePath);
    ASSERT_EQ(d.Levels[0].Points.size(), 3u);
    EXPECT_FLOAT_EQ(d.Levels[0].Points[2].x, 1.5f);
    EXPECT_FLOAT_EQ(d.Levels[0].Points[0].y, 0.5f);
}

TEST(HungryLevelFile, AFaultOfTheWholeFileNamesTheFile) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "Hungry.json: the level is not valid JSON"},
        {R"({"Levels": [)", "Hungry.json: the level is not valid JSON"},
        {"[]", "Hungry.json: the level list must be a JSON object"},
        {R"({"levels": []})", R"(Hungry.json: "Levels" is missing)"},
        {R"({"Levels": {"ClosePath": true}})",
         R"(Hungry.json: "Levels" must be an array of levels)"},
    };
    // The lower-case levels key counts as missing, so key names are matched by case. Such a fault
    // leaves no levels at all, unlike a fault inside one level.
    for (const Case& c : cases) {
        std::string error;
        DataLevel d = Read(c.text, &error);
        EXPECT_EQ(error, c.says) << c.text;
        EXPECT_EQ(d.Count(), 0) << c.text;
    }
}

TEST(HungryLevelFile, AFaultyLevelNamesTheLevelAndTheKeyAndSparesTheOthers) {
    // The level under test is the second of three, so its index is 1 while the message says level
    // 2. Points are counted from zero instead: in [[0, 0], [9, 0]] the point at fault is reported
    // as point 1.
    struct Case {
        const char* level;
        const char* says;
    } cases[] = {
        {R"({"Points": [[0, 0]]})", R"(Hungry.json level 2: "ClosePath" is missing)"},
        {R"({"ClosePath": false})", R"(Hungry.json level 2: "Points" is missing)"},
        {R"({"ClosePath": "yes", "Points": [[0, 0]]})",
         R"(Hungry.json level 2: "ClosePath" must be true or false)"},
        {R"({"ClosePath": true, "Points": [[0, 0], [1]]})",
         R"(Hungry.json level 2: "Points" must be an array of [x, y] number pairs)"},
        {R"({"ClosePath": true, "Points": [[0, "1"]]})",
         R"(Hungry.json level 2: "Points" must be an array of [x, y] number pairs)"},
        {R"({"ClosePath": true, "Points": 3})",
         R"(Hungry.json level 2: "Points" must be an array of [x, y] number pairs)"},
        {R"({"ClosePath": true, "Points": []})",
         R"(Hungry.json level 2: "Points" must hold at least one point)"},
        {R"({"ClosePath": true, "Points": [[0, 0], [9, 0]]})",
         R"(Hungry.json level 2: "Points" point 1 lies off the field)"},
        {R"([1, 2])", "Hungry.json level 2: a level must be a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        DataLevel d =
            Read(std::string(R"({"Levels": [{"ClosePath": false, "Points": [[0, 0]]}, )") +
                     c.level + R"(, {"ClosePath": true, "Points": [[0, 1], [1, 0], [0, -1]]}]})",
                 &error);
        EXPECT_EQ(error, "") << "the list itself reads";
        // A faulty level keeps its slot instead of being dropped, so the levels after it keep
        // their numbers. The count is asserted because the indexing below needs three entries.
        ASSERT_EQ(d.Count(), 3) << c.level;
        EXPECT_TRUE(d.Valid(0));
        EXPECT_FALSE(d.Valid(1));
        EXPECT_EQ(d.errors[1], c.says);
        EXPECT_TRUE(d.Valid(2)) << "the level after it still plays";
    }
    // Seventeen chickens are more than the scene holds.
    std::string many = R"({"Levels": [{"ClosePath": false, "Points": [)";
    // The separator is left out when i is 0, which keeps the JSON valid, and 17 is one above the
    // limit of 16.
    for (int i = 0; i < 17; ++i) many += std::string(i ? ", " : "") + "[0, 0]";
    DataLevel d = Read(many + "]}]}");
    ASSERT_EQ(d.Count(), 1);
    EXPECT_EQ(d.errors[0], R"(Hungry.json level 1: "Points" must hold at most 16 points)");
}

TEST(HungryStrokeRule, AnyStartNoStepBackAndOnlyChickensStillToJoin) {
    // A closed level of four: chicken 0 is to be joined twice.
    std::vector<int> exists = {0, 1, 2, 3, 0}, selects;
    // -1 is a stroke that has not begun. Join moves a chicken from exists, the joins still owed,
    // to the end of selects, the joins made.
    int at = -1;
    EXPECT_TRUE(MayJoin(at, 2, selects, exists, -1)) << "any chicken starts";
    Join(at, 0, selects, exists);
    // Only the first 0 goes; the trailing one stays owed so that the stroke can close the loop
    // later.
    EXPECT_EQ(exists, (std::vector<int>{1, 2, 3, 0}));
    // Chicken 0 is still owed here, so a look at exists alone would allow it. The refusal has to
    // come from where the stroke stands, and after the next join from the chicken it has just
    // left.
    EXPECT_FALSE(MayJoin(at, 0, selects, exists, -1)) << "the chicken the stroke is at";
    Join(at, 1, selects, exists);
    EXPECT_FALSE(MayJoin(at, 0, selects, exists, -1)) << "a straight step back";
    EXPECT_TRUE(MayJoin(at, 2, selects, exists, -1));
    Join(at, 2, selects, exists);
    EXPECT_FALSE(MayJoin(at, 1, selects, exists, -1)) << "already joined";
    // The path so far is 0, 1, 2, so the chicken just left is 1 and 0 may be taken, even though 3
    // is still unjoined.
    EXPECT_TRUE(MayJoin(at, 0, selects, exists, -1)) << "back to the first, not straight back";
    Join(at, 3, selects, exists);
    Join(at, 0, selects, exists);
    EXPECT_TRUE(exists.empty());
    EXPECT_EQ(selects, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST(HungryLevelCheck, ProvesALevelByFollowingItsHintPath) {
    // A closed square: solved by its own path.
    CheckResult r = CheckLevel(Make(true, {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}));
    EXPECT_TRUE(r.solvable) << r.reason;
    EXPECT_EQ(r.chickens, 4);
    // The sides are 2 long and the diagonals about 2.83, so the nearest pair is 2 apart. The side
    // along y = 1 passes the two lower corners at distance 2, and the chicken's radius comes off
    // that.
    EXPECT_NEAR(r.spacing, 2, 1e-5);
    EXPECT_NEAR(r.tightest, 2 - kChickenRadius, 1e-5) << "each side passes the far corners";

    // Threading: from (-1, 0) to (1, 0) between chickens at (0, +-0.6).
    Level thread = Make(false, {{-1, 0}, {1, 0}, {0, 0.6f}, {0, -1.4f}});
    r = CheckLevel(thread);
    EXPECT_TRUE(r.solvable) << r.reason;
    // The first segment runs along y = 0 and passes chicken 2 at 0.6 and chicken 3 at 1.4; the
    // last runs down x = 0 and passes the first two at 1. The smallest distance counts, less the
    // radius.
    EXPECT_NEAR(r.tightest, 0.6f - kChickenRadius, 1e-4);
    EXPECT_GE(r.closePasses, 1);

    // Centres 0.7 apart already overlap. A segment that comes within 0.3 or 0.2 of a centre passes
    // over that chicken, whereas the 0.6 of the threading level above was let through.
    struct Case {
        Level level;
        const char* reason;
    } bad[] = {
        {Make(false, {{0, 0}, {0.7f, 0}, {2, 0}}), "chickens 0 and 1 overlap (0.70 apart)"},
        {Make(false, {{-1.5f, 0}, {1.5f, 0}, {0, 0.3f}}),
         "the segment from chicken 0 to 1 passes over chicken 2"},
        // The closing segment back to chicken 0 passes over chicken 1.
        {Make(true, {{-1.5f, 0}, {0, 0.2f}, {1.5f, 0}}),
         "the segment from chicken 2 to 0 passes over chicken 1"},
        {Make(false, {}), "it has no chickens"},
    };
    for (const Case& c : bad) {
        r = CheckLevel(c.level);
        EXPECT_FALSE(r.solvable);
        EXPECT_EQ(r.reason, c.reason);
    }
    // Two points marked closed are played open: one segment, no way back.
    Level two = Make(true, {{-1, 0}, {1, 0}});
    EXPECT_FALSE(PlaysClosed(two));
    EXPECT_EQ(HintPath(two).size(), 2u);
    EXPECT_TRUE(CheckLevel(two).solvable);
}

// The build's check program: a faulty list fails (so the build does) with the level named.
TEST(HungryLevelCheck, TheBuildCheckFailsOnAFaultyList) {
    testsupport::TempDir dir;
    auto run = [&](const std::string& text, std::string& output) {
        // The unnamed stream is destroyed at the end of this statement, so the text is flushed and
        // the file closed before the program opens it.
        std::ofstream(dir.File("levels.json")) << text;
        // The arguments are the list, a stamp file and the least number of levels wanted, here 1.
        // Error output is joined to normal output so that a message on either is found.
        std::string cmd = std::string("'") + QUIB_HUNGRY_LEVELCHECK + "' '" +
                          dir.File("levels.json") + "' '" + dir.File("stamp") + "' 1 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        output.clear();
        char buf[512];
        size_t n;
        while (pipe && (n = fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
        int status = pipe ? pclose(pipe) : -1;
        // An end by signal gives -1, so a crash cannot pass for the exit code 1 that the faulty
        // lists expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(
        run(R"({"Levels": [{"ClosePath": true, "Points": [[-1, 1], [1, 1], [0, -1]]}]})", out), 0)
        << out;
    EXPECT_NE(out.find("Hungry levels: 1"), std::string::npos) << out;
    // Two chickens are solvable to CheckLevel, so the minimum of three is the program's own rule.
    // Its messages say Hungry.json although the file it reads here is levels.json.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {R"({"Levels": [{"ClosePath": false, "Points": [[-1.5, 0], [1.5, 0], [0, 0.2]]}]})",
         "level 1 is not solved by its hint path: the segment from chicken 0 to 1 passes over "
         "chicken 2"},
        {R"({"Levels": [{"ClosePath": false, "Points": [[-1, 0], [1, 0]]}]})",
         "level 1 has fewer than three chickens"},
        {R"({"Levels": [{"ClosePath": false, "Points": [[-1, 0], [1, 0], [0, 5]]}]})",
         R"(Hungry.json level 1: "Points" point 2 lies off the field)"},
        {R"({"Levels": []})", "0 levels, at least 1 wanted"},
        {"{", "the level is not valid JSON"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.text, out), 1) << c.text;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
}

// The levels the game ships: enough, each sound and solved, and rising in difficulty.
TEST(HungryShippedLevels, EveryLevelIsSolvedAndTheyGrowHarder) {
    std::ifstream in(std::string(QUIB_SOURCE_DIR) + "/assets/levels/Hungry.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    DataLevel d = Read(text.str(), &error);
    ASSERT_EQ(error, "");
    ASSERT_GE(d.Count(), 40);
    int open = 0, closed = 0;
    std::vector<CheckResult> results;
    for (int i = 0; i < d.Count(); ++i) {
        // A faulty level stops the test here, before its points are measured. The bounds of 3 to
        // 12 chickens below are narrower than the 1 to 16 the parser accepts.
        ASSERT_TRUE(d.Valid(i)) << d.errors[i];
        const Level& l = d.Levels[i];
        EXPECT_GE(l.Points.size(), 3u) << "level " << i + 1;
        EXPECT_LE(l.Points.size(), 12u) << "level " << i + 1;
        (PlaysClosed(l) ? closed : open) += 1;
        // One result is added per level, in order, so results[i] belongs to level i; the averages
        // below depend on that.
        results.push_back(CheckLevel(l));
        EXPECT_TRUE(results.back().solvable) << "level " << i + 1 << ": " << results.back().reason;
    }
    EXPECT_GE(open, 10);
    EXPECT_GE(closed, 10);
    EXPECT_EQ(d.Levels.front().Points.size(), 3u) << "the first level is three chickens";
    EXPECT_EQ(d.Levels.back().Points.size(), 12u);
    // Over each eight levels: more chickens, more passes close by other chickens, tighter gaps.
    auto average = [&](int from, auto field) {
        float sum = 0;
        int n = 0;
        // The second bound cuts the last group short when the count is not a multiple of eight:
        // with 42 levels, from = 40 takes two. Dividing by n keeps that average fair, but from
        // must be below the count or n stays 0.
        for (int i = from; i < from + 8 && i < d.Count(); ++i, ++n) sum += field(results[i]);
        return sum / n;
    };
    // Starting at 8 gives the first group a predecessor. With 40 levels the groups at 8, 16, 24
    // and 32 are compared, and a tie with the group before fails.
    for (int from = 8; from < d.Count(); from += 8) {
        auto chickens = [](const CheckResult& r) { return static_cast<float>(r.chickens); };
        auto passes = [](const CheckResult& r) { return static_cast<float>(r.closePasses); };
        EXPECT_GT(average(from, chickens), average(from - 8, chickens)) << "levels " << from + 1;
        EXPECT_GT(average(from, passes), average(from - 8, passes)) << "levels " << from + 1;
    }
    auto tight = [](const CheckResult& r) { return r.tightest; };
    // Tightness is compared just once, the last eight levels against levels 9 to 16, so it may
    // rise and fall in between.
    EXPECT_LT(average(d.Count() - 8, tight), average(8, tight)) << "the last levels are tighter";
}

}  // namespace
