/*
 * Checks how the game fits itself to a screen and how it chooses, keeps and speaks a language. The
 * first two tests feed hand-worked sizes to the ratio and reference-size functions. The others
 * share a fixture whose store sits in a temporary folder, so a choice saved under KEY_LANGUAGE
 * survives an engine restart within one test and a second start behaves like a second launch. The
 * text table, the ads' language and the display size are reached through static calls, so tests
 * compare versions before and after, and put shared settings back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/game_config.h"
#include "foundation/language_manager.h"
#include "foundation/my_pref.h"
#include "foundation/strings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/display.h"
#include "platform/services/house_ads.h"
#include "platform/store.h"
#include "platform/system.h"
#include "support/temp_dir.h"

using namespace platform;
using Do::GameConfig;
using Do::Language;
using Do::LanguageManager;

TEST(ScreenRatio, FollowsTheAspect) {
    struct Case {
        float w, h, ratio;
    };
    // The ratio is the long side over the short side, measured against 16:9: 2400 / 1080 is 2.222,
    // and divided by 1.778 that gives 1.25; 2048 / 1536 gives 0.75.
    for (Case c : {Case{1080, 1920, 1}, {1080, 2400, 1.25f}, {1536, 2048, 0.75f}, {540, 960, 1}})
        EXPECT_NEAR(GameConfig::ComputeRatio(GameConfig::ScreenType::Vertical, c.w, c.h), c.ratio,
                    1e-5)
            << c.w;
    EXPECT_NEAR(GameConfig::ComputeRatio(GameConfig::ScreenType::Horizontal, 1920, 1080), 1, 1e-5);
    Display::SetOutputSize(1080, 2400);
    EXPECT_NEAR(GameConfig::CurrentRatio(), 1.25f, 1e-5)
        << "computed on the spot before GameConfig starts";
    // The output size outlives this test, so it goes back to 540 by 960 for the tests after it.
    Display::SetOutputSize(540, 960);
}

TEST(CanvasFitting, KeepsTheReferenceWidthOnNarrowScreens) {
    using CC = Do::CanvasConfig;
    struct Case {
        Vector2 screen, want;
    };
    // Below 1080 wide the width is held at 1080 and the height follows the screen's shape:
    // 720x1600 scales by 1.5 to 1080x2400. From 1080 up the screen's own pixels are the answer, as
    // with 1440x2560.
    const Case cases[] = {{{540, 960}, {1080, 1920}},
                          {{720, 1600}, {1080, 2400}},
                          {{1080, 1920}, {1080, 1920}},
                          {{1440, 2560}, {1440, 2560}}};
    for (const Case& c : cases) {
        Vector2 r = CC::ReferenceFor(CC::ScreenType::Vertical, {1920, 1080},
                                     c.screen);  // order does not matter
        EXPECT_NEAR(r.x, c.want.x, 1e-3) << c.screen.x;
        EXPECT_NEAR(r.y, c.want.y, 1e-3) << c.screen.x;
    }
}

namespace {
class LanguageTest : public ::testing::Test {
  protected:
    testsupport::TempDir dir;
    std::vector<std::string> log;
    void SetUp() override {
        Store::Profile().Open(dir.Path());
        Log::SetSink([this](LogLevel, const std::string& t) { log.push_back(t); });
    }
    // The sink captures this fixture, so it must be gone before the fixture is destroyed. The
    // store closes only after the engine is down.
    void TearDown() override {
        Log::SetSink(nullptr);
        Engine::Shutdown();
        Store::Profile().Close();
        System::SetLanguage("");
    }
    // Plays one launch of the game: the old engine goes, a new manager is made and one frame lets
    // it start. The store stays open, so saved values carry over. The returned pointer is good
    // only until the next Start or the teardown.
    LanguageManager* Start() {
        Engine::Shutdown();
        auto* lm = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        Engine::Frame(0.01f);
        return lm;
    }
};
}  // namespace

TEST_F(LanguageTest, FirstStartFollowsTheDeviceThenStaysChosen) {
    System::SetLanguage("Vietnamese");
    EXPECT_EQ(Start()->Language(), Language::Vie);
    // The choice is stored as a number: 2 for Vietnamese, 1 for English.
    EXPECT_EQ(Do::MyPref::GetInt("KEY_LANGUAGE", 0), 2);
    EXPECT_EQ(log.back(), "Language Localize : Vietnamese");
    EXPECT_EQ(Do::Strings::Get("back"), "Quay lại");
    System::SetLanguage("English");
    EXPECT_EQ(Start()->Language(), Language::Vie) << "the stored choice wins over the device";
    System::SetLanguage("French");
    // A stored 0 means nothing is chosen yet, so the next start asks the device again. French is
    // not among the game's languages, so English is taken and saved as 1.
    Do::MyPref::SetInt("KEY_LANGUAGE", 0);
    EXPECT_EQ(Start()->Language(), Language::Eng);
    EXPECT_EQ(Do::MyPref::GetInt("KEY_LANGUAGE", 0), 1);
}

TEST_F(LanguageTest, SwitchingNotifiesOnceAndUnknownValuesStayEnglishSilently) {
    LanguageManager* lm = Start();
    int changes = 0;
    lm->SetOnChangeLanguage([&] { ++changes; });
    // Three calls but two changes: English to Vietnamese, then back. The third call asks for the
    // language already in use and must not notify.
    lm->SetLanguage_Vietnamese();
    lm->SetLanguage_English();
    lm->SetLanguage_English();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Do::MyPref::GetInt("KEY_LANGUAGE", 0), 1);
    // 3 matches neither stored language. The log is emptied afterwards so that only lines from the
    // coming start are searched.
    Do::MyPref::SetInt("KEY_LANGUAGE", 3);
    log.clear();
    EXPECT_EQ(Start()->Language(), Language::Eng);
    for (const auto& l : log) EXPECT_EQ(l.find("Language Localize"), std::string::npos) << l;
}

TEST_F(LanguageTest, SubsystemLabelsJoinTheTableAndADifferentSecondTextIsRefused) {
    const int before = Do::Strings::Version();
    Do::Strings::Add({{"test.label", {"Hello", "Xin chào"}}});
    EXPECT_GT(Do::Strings::Version(), before) << "labels on screen refresh after an addition";
    EXPECT_EQ(Do::Strings::Get("test.label", Language::Vie), "Xin chào");
    log.clear();
    Do::Strings::Add({{"test.label", {"Hello", "Xin chào"}}});
    EXPECT_TRUE(log.empty()) << "adding the same texts again is quiet";
    Do::Strings::Add({{"test.label", {"Bye", "Tạm biệt"}}});
    EXPECT_EQ(Do::Strings::Get("test.label", Language::Eng), "Hello");
    // Fatal on purpose: back() on an empty vector is undefined, so the test must stop here if
    // nothing was logged.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Interface text added twice for key test.label");
}

// A label with places takes its values in either language, a place used twice takes it
// twice, and a missing value leaves the place as it stands.
TEST_F(LanguageTest, FormattedLabelsFillTheirPlacesInEitherLanguage) {
    Do::Strings::Add({{"test.reps", {"Reps : {0}", "Số lần : {0}"}},
                      {"test.pair", {"{0} of {1}, {0} again", "{0} trên {1}, lại {0}"}}});
    struct Case {
        const char* key;
        Language language;
        std::initializer_list<std::string> values;
        const char* shown;
    };
    // The fifth case leaves {1} without a value. The last passes the text {0} as the value itself,
    // which must come out untouched: places are filled in the label, not in what was put into it.
    const Case cases[] = {
        {"test.reps", Language::Eng, {"12"}, "Reps : 12"},
        {"test.reps", Language::Vie, {"12"}, "Số lần : 12"},
        {"test.pair", Language::Eng, {"3", "5"}, "3 of 5, 3 again"},
        {"test.pair", Language::Vie, {"3", "5"}, "3 trên 5, lại 3"},
        {"test.pair", Language::Eng, {"3"}, "3 of {1}, 3 again"},
        {"test.reps", Language::Eng, {"{0}"}, "Reps : {0}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Do::Strings::Format(c.key, c.language, c.values), c.shown) << c.shown;
}

// The house ads speak the player's language, not the device's, once the game has chosen
// one; each switch is counted so a banner on the screen can follow it.
TEST_F(LanguageTest, TheAdsSpeakThePlayersLanguage) {
    // With an English device, Vietnamese ads can only come from the player's choice.
    System::SetLanguage("English");
    LanguageManager* lm = Start();
    // The same object is read after both switches, which shows that the language is picked when
    // Now() is called and not when the words are made.
    const platform::AdWords words{"Play now", "Chơi ngay"};
    const int before = platform::HouseAds::LanguageVersion();
    lm->SetLanguage_Vietnamese();
    EXPECT_TRUE(platform::HouseAds::Vietnamese()) << "the device speaks English";
    EXPECT_EQ(words.Now(), "Chơi ngay");
    EXPECT_EQ(platform::HouseAds::Say("watch_to_end", "7"), "Xem hết để nhận thưởng  ·  7 giây");
    EXPECT_GT(platform::HouseAds::LanguageVersion(), before);
    EXPECT_EQ((platform::AdWords{"Quib", ""}).Now(), "Quib") << "no translation: the English";
    lm->SetLanguage_English();
    EXPECT_EQ(words.Now(), "Play now");
    EXPECT_EQ(platform::HouseAds::Say("badge"), "Ad");
}
