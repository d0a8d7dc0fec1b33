/*
 * Runs a DateTimeCountdown in steps of 0.25 s and checks the text it shows, when it hides its
 * panel and how it treats bad durations. Enable shows the panel, writes the label at once and sets
 * the time; each frame then takes its step off, and the panel hides when nothing is left.
 */
#include "foundation/date_time_countdown.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/render/text.h"

using namespace platform;
using Do::DateTimeCountdown;

namespace {
// A countdown panel with its time part and label, as the out-of-practices popup has.
class CountdownTest : public ::testing::Test {
  protected:
    DateTimeCountdown* countdown = nullptr;
    GameObject* timePart = nullptr;
    Text* label = nullptr;
    std::vector<std::string> warnings;

    void SetUp() override {
        GameObject* panel = GameObject::Create("outOfEnergy");
        countdown = panel->AddComponent<DateTimeCountdown>();
        timePart = GameObject::Create("time", panel);
        label = GameObject::Create("text", timePart)->AddComponent<Text>();
        countdown->time = timePart;
        countdown->text = label;
        // Starts hidden, so that a visible panel proves Enable showed it.
        panel->SetActive(false);
        // The sink holds a pointer to this fixture, so TearDown removes it before the fixture goes
        // away.
        Log::SetSink([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Engine::Shutdown();
    }
    static void Run(float seconds, float step = 0.25f) {
        // The small margin keeps rounding in the sum from adding a step: 1 s is exactly four
        // frames of 0.25 s.
        for (float t = 0; t < seconds - 1e-4f; t += step) Engine::Frame(step);
    }
    bool Shown() const { return countdown->gameObject()->activeSelf(); }
};
}  // namespace

TEST_F(CountdownTest, ShowsTheTimeRoundedHalvesToEvenAndCountsDown) {
    countdown->Enable(599.5f, true);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(timePart->activeSelf());
    EXPECT_EQ(label->text(), "00:10:00") << "599.5 rounds to 600 (halves to even)";
    Run(1.0f);
    EXPECT_EQ(label->text(), "00:09:58") << "598.5 rounds to 598";
    Run(0.5f);
    EXPECT_EQ(label->text(), "00:09:58");
    // 599.5 less 1, 0.5 and 58 leaves 540 s, nine minutes.
    Run(58.0f);
    EXPECT_EQ(label->text(), "00:09:00");
    EXPECT_TRUE(Shown());
}

TEST_F(CountdownTest, HoursMinutesAndSecondsTwoDigitsEach) {
    // The pair 2.5 and 3.5 tells rounding halves to even, 2 and 4, from rounding halves up, 3 and
    // 4.
    const std::pair<float, const char*> cases[] = {
        {0.4f, "00:00:00"}, {2.5f, "00:00:02"}, {3.5f, "00:00:04"},      {59.6f, "00:01:00"},
        {3599, "00:59:59"}, {3600, "01:00:00"}, {36000 + 61, "10:01:01"}};
    for (auto [duration, text] : cases) {
        countdown->Enable(duration, true);
        // No frame runs between the cases, so Enable itself must write the label, even when
        // already counting.
        EXPECT_EQ(label->text(), text) << duration;
    }
}

TEST_F(CountdownTest, HidesItselfWhenTheTimeIsUsedUp) {
    countdown->Enable(1.0f, true);
    Run(0.75f);
    EXPECT_TRUE(Shown());
    Run(0.25f);
    EXPECT_FALSE(Shown()) << "hidden in the frame the time reaches 0";
    EXPECT_EQ(label->text(), "00:00:00");
    Run(1.0f);
    EXPECT_FALSE(Shown());
    // Enabled again it shows again.
    countdown->Enable(30, false);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(timePart->activeSelf()) << "the time part follows `show`";
    Run(0.25f);
    // The time goes on running while its display is hidden.
    EXPECT_NEAR(countdown->timeLeft(), 29.75f, 1e-4f);
}

TEST_F(CountdownTest, ABadDurationCountsAsZeroWithAWarning) {
    // NaN needs its own case, since it is not less than 0 and a plain check for negatives would
    // let it through.
    for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        warnings.clear();
        countdown->Enable(bad, true);
        EXPECT_EQ(warnings.size(), 1u) << bad;
        EXPECT_EQ(label->text(), "00:00:00");
        // A zero duration still shows the panel until a frame runs, and that frame hides it.
        Run(0.25f);
        EXPECT_FALSE(Shown()) << bad;
    }
}
