/*
 * Checks the values that GameManager changes with time (needs, anger, gym, practices, the anger
 * death) along with strength, the food catalogue and the microphone permission. Each test gets a
 * manager from the fixture, changes it and compares both its fields and the moment saved in the
 * preferences. Run plays frames, while Clock::Advance followed by Restart stands for time passed
 * with the game closed, so a new manager has to work its values out from the saved moments. A
 * running need saves the moment at which it would have been 100, which lies in the past; anger,
 * gym and practices save the moment at which they will be back at rest, which lies ahead.
 */
#include "simulation/game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/my_pref.h"
#include "foundation/ticks.h"
#include "foundation/utils.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/lifecycle.h"
#include "platform/log.h"
#include "platform/permission.h"
#include "platform/store.h"
#include "support/game_manager_fixture.h"

using namespace platform;
using Manager::GameManager;
using Manager::StateType;

namespace {
// Moments are counted in ticks. The catch-up table below uses 4'000'000 ticks for 0.4 s, so one
// second is 10,000,000.
constexpr int64_t kSec = testsupport::kSec;
class GameManagerTest : public testsupport::GameManagerFixture {};
}  // namespace

TEST_F(GameManagerTest, FreshInstallStartsThreeNeedsStoppedAndAlertnessAtThirty) {
    // The argument is how much a need loses per minute.
    GameManager* gm = Create(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gm->states[i].current, 0) << i;
        EXPECT_EQ(gm->states[i].time, 0) << i;
        EXPECT_TRUE(Do::MyPref::HasKey(Key(static_cast<StateType>(i))));
    }
    EXPECT_EQ(gm->states[3].current, 30);
    EXPECT_EQ(gm->states[3].time, 60);
    // Alertness's moment is now - 70 / reduce minutes; the others read 0 on every later start.
    EXPECT_EQ(*Do::Ticks::Read(Key(StateType::Alertness)), t0 - 35 * 60 * kSec);
    // 35 minutes and 20 s now lie behind the saved moment: 35 steps of 2 leave 30, and 20 s of the
    // current minute are gone, which leaves 40.
    Clock::Advance(20);
    gm = Restart(2);
    EXPECT_EQ(gm->states[0].current, 0);
    EXPECT_EQ(gm->states[3].current, 30);
    EXPECT_EQ(gm->states[3].time, 40);
}

TEST_F(GameManagerTest, CatchUpFromTheStoredMoment) {
    struct Case {
        const char* what;
        float reduce;
        int64_t offsetTicks;  // stored moment minus now
        float current, time;
    };
    // 630 s is ten whole minutes and 30 s, so 100 - 10 = 90 with 30 s to go. At 600.4 s no whole
    // second is left over after the tenth minute, and the step then due is taken at once: 89 with
    // a full 60 s. With a loss of 2, 3000 s is 50 steps and uses up all 100.
    const Case cases[] = {
        {"10 min 30 s ago", 1, -(630 * kSec), 90, 30},
        {"10 min 0.4 s ago: one more step is due", 1, -(600 * kSec + 4'000'000), 89, 60},
        {"in the future", 1, 5 * kSec, 0, 0},
        {"exactly now", 1, 0, 0, 0},
        {"run down completely", 2, -(3000 * kSec), 0, 0},
        {"ten years ago", 1, -(int64_t{3650} * 86400 * kSec), 0, 0},
        {"ten years ahead (clock set back)", 1, int64_t{3650} * 86400 * kSec, 0, 0},
    };
    for (const Case& c : cases) {
        // Writing the moment directly avoids moving the clock, so now stays at t0 in every row.
        Do::Ticks::Write(Key(StateType::Satiety), t0 + c.offsetTicks);
        GameManager* gm = Restart(c.reduce);
        EXPECT_FLOAT_EQ(gm->states[1].current, c.current) << c.what;
        EXPECT_FLOAT_EQ(gm->states[1].time, c.time) << c.what;
        EXPECT_EQ(*Do::Ticks::Read(Key(StateType::Satiety)), t0 + c.offsetTicks)
            << "nothing is written back";
    }
}

TEST_F(GameManagerTest, UnreadableMomentCountsAsAbsentWithAWarning) {
    // The text begins with digits but is not a number as a whole, so it must be refused and not
    // read as 12.
    Do::MyPref::SetString(Key(StateType::Feeling), "12ab");
    GameManager* gm = Restart();
    EXPECT_EQ(gm->states[0].current, 0);
    EXPECT_TRUE(Do::Ticks::Read(Key(StateType::Feeling)).has_value())
        << "rewritten as on a fresh install";
    bool named = false;
    // The warning has to name the key, so that a damaged entry can be found.
    for (auto& w : warnings) named |= w.find("State_Feeling") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(GameManagerTest, AdditionsOnRunningAndStoppedNeeds) {
    GameManager* gm = Create(1);
    std::vector<float> heard;
    // Listeners get the value divided by 100, so 20 is heard as 0.2.
    gm->SetHomeEvent(StateType::Satiety, [&](float f) { heard.push_back(f); });
    ASSERT_EQ(heard, std::vector<float>{0.f}) << "registration reports at once";

    // Stopped: the value becomes the amount and the moment lies 80 minutes back.
    gm->Addition(StateType::Satiety, 20);
    EXPECT_EQ(gm->states[1].current, 20);
    EXPECT_EQ(gm->states[1].time, 60);
    EXPECT_EQ(*Do::Ticks::Read(Key(StateType::Satiety)), t0 - 80 * 60 * kSec);
    EXPECT_FLOAT_EQ(heard.back(), 0.2f);

    // Running: the moment moves forward by amount / reduce minutes.
    gm->Addition(StateType::Satiety, 70);
    EXPECT_EQ(gm->states[1].current, 90);
    EXPECT_EQ(*Do::Ticks::Read(Key(StateType::Satiety)), t0 - 10 * 60 * kSec);

    // Over the top: capped at 100, moment = now, listener hears 1.
    Clock::Advance(3);
    // 90 + 20 would be 110. The cap also fixes the saved moment, because a moment later than now
    // would be read as a stopped need after a restart.
    gm->Addition(StateType::Satiety, 20);
    EXPECT_EQ(gm->states[1].current, 100);
    EXPECT_EQ(gm->states[1].time, 60);
    EXPECT_EQ(*Do::Ticks::Read(Key(StateType::Satiety)), t0 + 3 * kSec);
    EXPECT_FLOAT_EQ(heard.back(), 1.f);

    // The saved moment reproduces the value after a restart.
    Clock::Advance(60 * 5 + 20);
    // 320 s after the cap: five whole minutes take 100 down to 95, and 20 s of the sixth leave 40.
    gm = Restart(1);
    EXPECT_FLOAT_EQ(gm->states[1].current, 95);
    EXPECT_FLOAT_EQ(gm->states[1].time, 40);
}

TEST_F(GameManagerTest, NegativeAdditionBelowZeroStopsAtTheNextStep) {
    GameManager* gm = Create(1);
    gm->Addition(StateType::Feeling, 5);  // stopped -> 5, running
    std::vector<float> heard;
    gm->SetHomeEvent(StateType::Feeling, [&](float f) { heard.push_back(f); });
    // The sum is not held at zero: 5 - 10 stays at -5, and the need keeps running until its minute
    // is over. Only that step, to -6, stops it.
    gm->Addition(StateType::Feeling, -10);
    EXPECT_FLOAT_EQ(gm->states[0].current, -5);
    EXPECT_FLOAT_EQ(heard.back(), -0.05f);
    // Steps of 0.25 s add up exactly in floating point, so the 60 s limit is reached without
    // drift. The extra second makes sure the step has happened.
    Run(61, 0.25f);
    EXPECT_LE(gm->states[0].time, 0) << "stopped";
    EXPECT_FLOAT_EQ(gm->states[0].current, -6);
    EXPECT_EQ(gm->Percent(0), -6);
}

TEST_F(GameManagerTest, DecayRunsPerMinuteAndRespectsPlayingAndSleeping) {
    GameManager* gm = Create(1);
    gm->Addition(StateType::Feeling, 50);
    gm->Addition(StateType::Satiety, 50);
    gm->Addition(StateType::Alertness, 20);  // 30 -> 50
    GameManager::IsSleeping = true;
    // Two full minutes and half a second to spare, so the second step surely falls inside the run:
    // 50 becomes 48.
    Run(120.5f, 0.25f);
    EXPECT_FLOAT_EQ(gm->states[0].current, 48);
    EXPECT_FLOAT_EQ(gm->states[1].current, 48);
    EXPECT_FLOAT_EQ(gm->states[3].current, 50) << "no decay while sleeping";
    EXPECT_FLOAT_EQ(gm->states[3].time, 60) << "and its timer does not run";
    GameManager::IsSleeping = false;
    GameManager::IsPlaying = true;
    // Sleeping had left Alertness's timer at its full 60 s, so this run brings exactly one step,
    // 50 to 49.
    Run(60.5f, 0.25f);
    EXPECT_FLOAT_EQ(gm->states[0].current, 48) << "feeling holds while a game is played";
    EXPECT_FLOAT_EQ(gm->states[3].current, 49);
}

TEST_F(GameManagerTest, PercentTruncatesTowardsZero) {
    GameManager* gm = Create(1);
    gm->states[0].current = 42.9f;
    EXPECT_EQ(gm->Percent(0), 42);
    gm->states[0].current = -0.5f;
    EXPECT_EQ(gm->Percent(0), 0);
    // Cutting -0.5 down to a whole number can give negative zero, which compares equal to 0 and
    // would pass the line above. The sign is therefore tested separately.
    EXPECT_FALSE(std::signbit(gm->Percent(0)));
}

TEST_F(GameManagerTest, AngerHoldsThenCalmsOnePerSecond) {
    GameManager* gm = Create();
    std::vector<float> heard;
    gm->SetAngryEvent([&](float a) { heard.push_back(a); });
    // Anger holds for 6 s, then loses one a second. The first of 15 steps comes at 6 s and the
    // last at 20 s, which is the moment saved.
    gm->Angry(15);
    EXPECT_EQ(gm->angryCurrent, 15);
    EXPECT_EQ(gm->angryTime, 6);
    EXPECT_EQ(*Do::Ticks::Read("State_Angry"), t0 + 20 * kSec);
    Run(5.9f);
    EXPECT_EQ(gm->angryCurrent, 15);
    // Now 6.1 s in, just past the first step.
    Run(0.2f);
    EXPECT_EQ(gm->angryCurrent, 14);
    // The remaining 14 steps end at 20 s, and the run is now at 20.1 s.
    Run(14);
    EXPECT_EQ(gm->angryCurrent, 0);
    EXPECT_EQ(gm->angryTime, 0);
    EXPECT_EQ(heard.back(), 0);
    Run(5);
    EXPECT_EQ(gm->angryCurrent, 0);

    gm->Angry(40);
    // 40 - 100 stops at 0 and ends the hold. The saved moment becomes now, so a restart finds no
    // anger either.
    gm->Angry(-100);
    EXPECT_EQ(gm->angryCurrent, 0);
    EXPECT_EQ(gm->angryTime, 0);
    EXPECT_EQ(*Do::Ticks::Read("State_Angry"), Clock::NowTicks());
    EXPECT_EQ(heard.back(), 0);

    // Seven times 15 is 105, which is held at 100.
    for (int i = 0; i < 7; ++i) gm->Angry(15);
    EXPECT_EQ(gm->angryCurrent, 100);
    EXPECT_EQ(heard.back(), 100);
    EXPECT_TRUE(gm->IsMaxAngry());
}

TEST_F(GameManagerTest, AngerRestoredFromTheSavedMoment) {
    struct Case {
        int64_t aheadTicks;
        float anger, time;
    };
    // 30.7 s ahead gives an anger of 30 with one second to the next step: the fraction is dropped
    // and the 6 s hold is not restored. A moment 102 s ahead, beyond the top value of 100, reads
    // as no anger, and so does one in the past.
    const Case cases[] = {{30 * kSec + 7'000'000, 30, 1}, {102 * kSec, 0, 0}, {-3 * kSec, 0, 0}};
    for (const Case& c : cases) {
        Do::Ticks::Write("State_Angry", Clock::NowTicks() + c.aheadTicks);
        GameManager* gm = Restart();
        EXPECT_EQ(gm->angryCurrent, c.anger);
        EXPECT_EQ(gm->angryTime, c.time);
    }
}

TEST_F(GameManagerTest, AngerDeathSurvivesRestartsAndEnds) {
    GameManager* gm = Create();
    // Set before AngryDead, which uses it for the length of the death.
    GameManager::RevivalTime = 120;
    gm->AngryDead();
    EXPECT_TRUE(Do::Utils::IsAngryDead());
    // 50 of the 120 s pass while the game is closed, so 70 are left after the restart.
    Clock::Advance(50);
    gm = Restart();
    EXPECT_TRUE(gm->IsAngryDead());
    EXPECT_EQ(gm->revivalTime, 70);
    std::vector<float> left;
    gm->SetAngryTimeEvent([&](float s) { left.push_back(s); });
    EXPECT_EQ(left.front(), 70);
    gm->Angry(10);  // calming is suspended while dead: the value holds
    Run(3);
    EXPECT_EQ(gm->angryCurrent, 10);
    // This goes well past the end. Starting up alone does not end the death; the first frame does,
    // and it clears the stored flag as well.
    Clock::Advance(200);
    gm = Restart();
    EXPECT_TRUE(gm->IsAngryDead()) << "still dead until the first frame";
    Run(0.1f);
    EXPECT_FALSE(gm->IsAngryDead());
    EXPECT_FALSE(Do::Utils::IsAngryDead());
}

TEST_F(GameManagerTest, AngerDeathWithoutItsEndMomentEndsOnTheFirstFrame) {
    // Only the flag is stored, without a moment at which the death ends. The player must not stay
    // dead for good, so the first frame ends it, and a warning is logged.
    Do::Utils::SetIsAngryDead(true);
    Do::MyPref::SetInt("Coin", 500);  // flushes the boolean too
    GameManager* gm = Restart();
    EXPECT_TRUE(gm->IsAngryDead());
    Run(0.1f);
    EXPECT_FALSE(gm->IsAngryDead());
    EXPECT_FALSE(warnings.empty());
}

TEST_F(GameManagerTest, BelugaRunsThirtySecondsAndReportsOnRegistration) {
    GameManager* gm = Create();
    gm->Beluga();
    // 12 of the 30 s are gone, so a listener registered now hears 18 / 30 = 0.6 at once. The
    // tolerance of 0.01 is 0.3 s, enough for the last partial frame.
    Run(12);
    float reported = -1;
    int completed = 0;
    gm->BelugaEvent([&](float f) { reported = f; }, [&] { ++completed; });
    EXPECT_NEAR(reported, 18.f / 30.f, 0.01f);
    // Carries the run just past 30 s. The completion call must come once and not again in the 5 s
    // that follow.
    Run(18.2f);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(completed, 1);
    Run(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(GameManagerTest, GymValueRisesFallsAndIsRestored) {
    GameManager* gm = Create();
    // The gym value rests at 1, so 1 + 3 = 4. It loses one every 1800 s, and three steps back to 1
    // take the 90 minutes saved.
    gm->AdditionGym(3);
    EXPECT_EQ(gm->gymCurrent, 4);
    EXPECT_EQ(gm->gymTime, 1800);
    EXPECT_EQ(*Do::Ticks::Read("State_Gym"), t0 + 90 * 60 * kSec);
    // 60 + 50 is held at 100. The way down to 1 is 99 steps of 30 minutes, or 2970 minutes.
    gm->gymCurrent = 60;
    gm->AdditionGym(50);
    EXPECT_EQ(gm->gymCurrent, 100);
    EXPECT_EQ(*Do::Ticks::Read("State_Gym"), t0 + 2970 * 60 * kSec);

    struct Level {
        float gym;
        int level;
    };
    // The levels begin at 10, 50 and 80, and each limit belongs to the higher level: 9.9 is still
    // 0, while 10 is already 1.
    for (Level l : {Level{9.9f, 0}, {10, 1}, {49, 1}, {50, 2}, {79, 2}, {80, 3}}) {
        gm->gymCurrent = l.gym;
        EXPECT_EQ(gm->GymLevel(), l.level) << l.gym;
    }

    // 90 minutes from the floor: 45 minutes later the value reads 1 + 1 + 1 = 3 with 900 s left.
    Do::Ticks::Write("State_Gym", t0 + 90 * 60 * kSec);
    Clock::Advance(45 * 60);
    gm = Restart();
    EXPECT_EQ(gm->gymCurrent, 3);
    EXPECT_EQ(gm->gymTime, 900);
    // The saved moment is now reached exactly: the value is back at 1 and no timer runs.
    Clock::Advance(45 * 60);
    gm = Restart();
    EXPECT_EQ(gm->gymCurrent, 1);
    EXPECT_EQ(gm->gymTime, 0);
}

TEST_F(GameManagerTest, PracticesAreUsedRefilledAndRestored) {
    GameManager* gm = Create();
    std::pair<std::string, std::string> last;
    // The first listener may be null. The second gets the count and the time to the next refill as
    // text, and it is called at once on registration.
    gm->SetGymEvent(nullptr, [&](std::string a, std::string b) { last = {a, b}; });
    EXPECT_EQ(last.first, "5/5");
    EXPECT_EQ(last.second, "");
    gm->UsePractice();
    gm->UsePractice();
    // Each practice used adds 10 minutes to the time until all are back.
    EXPECT_EQ(*Do::Ticks::Read("State_Practice"), t0 + 20 * 60 * kSec);
    Run(0.5f, 0.25f);
    EXPECT_EQ(last.first, "3/5");
    EXPECT_EQ(last.second, "00:10:00");
    // With the half second above, this passes the first refill at 600 s. The next run passes the
    // second at 1200 s, after which the time text is empty again.
    Run(600, 0.25f);
    EXPECT_EQ(gm->practiceCurrent, 4);
    Run(600, 0.25f);
    EXPECT_EQ(gm->practiceCurrent, 5);
    EXPECT_EQ(last.first, "5/5");
    EXPECT_EQ(last.second, "");

    struct Case {
        int64_t aheadMinutes;
        int practices;
        float time;
    };
    // 25 minutes ahead means two full refills of 10 and one with 5 left, so three are missing: 2
    // of 5 with 300 s. At exactly 20 two are missing, and the next has its full 600 s.
    for (Case c : {Case{25, 2, 300}, Case{20, 3, 600}, Case{0, 5, 0}}) {
        Do::Ticks::Write("State_Practice", Clock::NowTicks() + c.aheadMinutes * 60 * kSec);
        gm = Restart();
        EXPECT_EQ(gm->practiceCurrent, c.practices) << c.aheadMinutes;
        EXPECT_EQ(gm->practiceTime, c.time) << c.aheadMinutes;
    }
    // The last row left the count at 5, so this also shows that filling a full set does not go
    // over the top.
    gm->AdditionFullPractice();
    EXPECT_EQ(gm->practiceCurrent, 5);
    EXPECT_EQ(gm->practiceTime, 0);
}

TEST_F(GameManagerTest, StrengthLevelsAndEnergy) {
    GameManager* gm = Create();
    gm->AdditionExpStrength(5);
    EXPECT_EQ(Do::Utils::Strength(), 1);
    EXPECT_EQ(Do::Utils::ExpStrength(), 5);
    Do::Utils::SetStrength(2);
    EXPECT_EQ(gm->Energy(), 150);
    // Level 5 is the highest: even 100 points change neither the level nor the 3 points already
    // held.
    Do::Utils::SetStrength(5);
    Do::Utils::SetExpStrength(3);
    gm->AdditionExpStrength(100);
    EXPECT_EQ(Do::Utils::Strength(), 5);
    EXPECT_EQ(Do::Utils::ExpStrength(), 3);
    EXPECT_EQ(gm->Energy(), 225);
}

TEST_F(GameManagerTest, CatalogueEntriesTakeTheKindOfTheirPosition) {
    Lifecycle::BeginBuild();
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The swap happens between BeginBuild and EndBuild, while the component is still being set up,
    // as a wrong scene configuration would be. Once the build ends, the kind must follow from the
    // index again.
    std::swap(gm->foods[4], gm->foods[5]);  // misordered configuration
    Lifecycle::EndBuild();
    ASSERT_EQ(gm->foods.size(), 19u);
    for (size_t i = 0; i < gm->foods.size(); ++i)
        EXPECT_EQ(static_cast<size_t>(gm->foods[i].Type), i);
}

TEST_F(GameManagerTest, MicrophonePermissionAskedOnceAndRemembered) {
    struct Case {
        PermissionAnswer answer;
        bool granted;
        const char* log;
    };
    const Case cases[] = {
        {PermissionAnswer::Granted, true,
         "MicroPhone Permission Granted android.permission.RECORD_AUDIO"},
        {PermissionAnswer::Denied, false,
         "MicroPhone Permission Denied  android.permission.RECORD_AUDIO"},
        {PermissionAnswer::Never, false,
         "MicroPhone Permission Denied And Don't Ask Again android.permission.RECORD_AUDIO"},
    };
    for (const Case& c : cases) {
        // Removes the answer stored by the round before, so the manager has to ask again.
        Store::Profile().DeleteKey(Do::MyPref::StoreKey("MicrophonePermission"));
        std::vector<std::string> errors;
        // Takes the place of the sink set before, so for this round only error lines are kept, in
        // a list of its own.
        Log::SetSink([&](LogLevel level, const std::string& t) {
            if (level == LogLevel::Error) errors.push_back(t);
        });
        Permission::SetScriptedAnswer(c.answer);
        Restart();
        // The answer is checked after some frames have run, not directly after the restart.
        Run(0.1f);
        EXPECT_EQ(GameManager::IsMicrophonePermission, c.granted);
        // Guards the call to back() on the next line, which needs at least one entry.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), c.log);
        // Stored: the next start does not ask again, whatever the platform would answer.
        Permission::SetScriptedAnswer(c.granted ? PermissionAnswer::Denied
                                                : PermissionAnswer::Granted);
        Do::MyPref::SetInt("Coin", 1);  // flush the stored boolean
        // The scripted answer is now the opposite one, so asking a second time would flip the flag
        // and fail the last check.
        Restart();
        Run(0.1f);
        EXPECT_EQ(GameManager::IsMicrophonePermission, c.granted);
    }
}
