// Remote configuration: the keys and what they change, a failed or pending fetch, and
// values that are wrong in the file.
#include <algorithm>
#include <fstream>

#include "services/remote_values.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

class RemoteConfigTest : public ServicesFixture {
  protected:
    // One entry for each answer, in order, so comparing with a one-element vector checks the value
    // and also that the event fired exactly once.
    std::vector<bool> fetches;
    // Has to run before BootAndListen. The temporary stream closes at the end of its statement, so
    // the text is on disk by then, and "auto" replaces the fixture's "failure", so the file and
    // the network decide the outcome.
    void WriteFile(const std::string& text) {
        std::ofstream(dir.File("remote_config.json")) << text;
        Set("remote.fetch=\"auto\"");
    }
    // Boots and records what onLoadKeyABSuccess says.
    void BootAndListen() {
        // The scene comes first because Ads() needs the instance it builds. The fetch takes 0.5 s,
        // so a listener added right after loading still hears the answer, and 1.5 s (90 frames)
        // leaves time for the values to be applied.
        platform::SceneManager::LoadSceneNow("Plugins");
        Ads().onLoadKeyABSuccess.Add([this](bool ok) { fetches.push_back(ok); });
        Seconds(1.5f);
    }
};

TEST_F(RemoteConfigTest, AFailedFetchLeavesEveryValueAsCreated) {
    Set("remote.fetch=\"failure\"");
    BootAndListen();
    EXPECT_EQ(fetches, std::vector<bool>{false});
    EXPECT_EQ(Ads().ADtimeNormal, 30);
    EXPECT_EQ(Ads().AdSetting_Resume, 1);
    EXPECT_EQ(Ads().Timer_Resume, 10) << "not the registered default of 30";
    EXPECT_EQ(Ads().SettingShowRate, (std::vector<int>{4, 10, 26, 56, 100, 186}));
    EXPECT_EQ(Manager::GameManager::RevivalTime, 120);
    EXPECT_EQ(Plugins::LogRevival(), "");
    // Count compares the level and the whole text, so the error line and the info line with the
    // same words are checked separately.
    EXPECT_EQ(Count(kError, "Fetching data..."), 1);
    EXPECT_EQ(Count(kInfo, "Fetching data..."), 1);
    EXPECT_EQ(Count(kInfo, "CHAY initRemoteConfig "), 1);
}

TEST_F(RemoteConfigTest, NoNetworkOrAMissingFileIsAFailedFetch) {
    Set("remote.fetch=\"auto\"");
    BootAndListen();  // no file
    EXPECT_EQ(fetches, std::vector<bool>{false});
    // The engine stops before the network run is reset, and the next boot builds new managers.
    // Settings stay as they are, so "auto" still holds for the second half.
    platform::Engine::Shutdown();
    platform::LocalNetwork::ResetRun();
    WriteFile(R"({"Time_ResumeGame": 20})");
    // A valid file now exists, so only the missing network can make this fetch fail. The first
    // answer is cleared below, or it would be counted with the second.
    platform::Network::SetReachable(false);
    fetches.clear();
    BootAndListen();
    EXPECT_EQ(fetches, std::vector<bool>{false});
    EXPECT_EQ(Ads().Timer_Resume, 10);
}

// A pending fetch is not a failed one: listeners must hear nothing at all, not false. The 6.5 s
// run here is far longer than the 0.5 s a fetch normally takes.
TEST_F(RemoteConfigTest, APendingFetchChangesNothingAndSaysNothing) {
    Set("remote.fetch=\"pending\"");
    BootAndListen();
    Seconds(5);
    EXPECT_TRUE(fetches.empty());
    EXPECT_EQ(Ads().Timer_Resume, 10);
}

TEST_F(RemoteConfigTest, EveryKeyReachesItsField) {
    // The values differ from the ones the managers are created with (90 against 120, 45 against
    // 30, 0 against 1, 30 against 10), so a key that is not applied shows up. The 45 is quoted and
    // the 90 is not: both spellings are accepted.
    WriteFile(R"({"KEY_REVIVAL_TIME": 90, "AdSetting_time_normal": "45",
                  "AdSetting_ResumeGame": 0, "Time_ResumeGame": 30,
                  "level_show_rate": "1, 2 ,3", "ADS_Config_Version": ""})");
    BootAndListen();
    EXPECT_EQ(fetches, std::vector<bool>{true});
    EXPECT_EQ(Manager::GameManager::RevivalTime, 90);
    EXPECT_EQ(Plugins::LogRevival(), "AB_2p") << "1.5 minutes round to the even 2";
    EXPECT_EQ(Ads().ADtimeNormal, 45);
    EXPECT_EQ(Ads().AdSetting_Resume, 0);
    EXPECT_EQ(Ads().Timer_Resume, 30);
    EXPECT_EQ(Ads().SettingShowRate, (std::vector<int>{1, 2, 3})) << "pieces are trimmed";
    EXPECT_EQ(Count(kError, "Ads Time 45"), 1);
    EXPECT_EQ(Count(kInfo, "Ads config null "), 1);
    EXPECT_TRUE(Warnings().empty());
}

// 150 s is 2.5 minutes and gives 2, 210 s is 3.5 and gives 4, 30 s is 0.5 and gives 0. Rounding
// halves up would fail on the first and the last of these.
TEST_F(RemoteConfigTest, RevivalMinutesRoundHalvesToTheEvenNeighbour) {
    // A long wait is still written in whole minutes, never in exponent form.
    const std::pair<int, const char*> cases[] = {{120, "AB_2p"},  {150, "AB_2p"},
                                                 {210, "AB_4p"},  {30, "AB_0p"},
                                                 {600000000, "AB_10000000p"}};
    for (auto [seconds, tag] : cases) {
        // Each round starts again from a stopped engine, because the file is fetched once per boot
        // and has to be rewritten before the next one.
        platform::Engine::Shutdown();
        platform::LocalNetwork::ResetRun();
        WriteFile("{\"KEY_REVIVAL_TIME\": " + std::to_string(seconds) + "}");
        BootAndListen();
        EXPECT_EQ(Manager::GameManager::RevivalTime, seconds);
        EXPECT_EQ(Plugins::LogRevival(), tag) << seconds;
    }
}

TEST_F(RemoteConfigTest, TheAdsSwitchTurnsAdsOffForThisVersionOnly) {
    std::string version = platform::App::Version();
    // The key is compared with the version without its dots: a version 1.2.3 would be written 123,
    // and "123_0" would switch its ads off.
    version.erase(std::remove(version.begin(), version.end(), '.'), version.end());
    struct Case {
        std::string value;
        bool adsOff;
    } cases[] = {{version + "_0", true}, {version + "_1", false}, {"999_0", false}};
    // Suffix 0 turns ads off, suffix 1 leaves them on, and a 0 meant for another version is
    // ignored. The last row works only while the app's own version does not shorten to 999.
    for (const Case& c : cases) {
        platform::Engine::Shutdown();
        platform::LocalNetwork::ResetRun();
        // Without this, lines of earlier rounds would stay in the list that Count searches below.
        lines.clear();
        WriteFile("{\"ADS_Config_Version\": \"" + c.value + "\"}");
        BootAndListen();
        EXPECT_EQ(Root().isTestAD, c.adsOff) << c.value;
        EXPECT_EQ(Root().isTestVideoReward, c.adsOff) << c.value;
        EXPECT_EQ(Count(kInfo, "ADs Config " + c.value + (c.adsOff ? " True" : " False")), 1);
    }
    // Switched off: the banner hides at its next show, interstitials pass, videos are free.
    platform::Engine::Shutdown();
    platform::LocalNetwork::ResetRun();
    WriteFile("{\"ADS_Config_Version\": \"" + version + "_0\"}");
    BootAndListen();
    Plugins::ShowBanner();
    EXPECT_FALSE(platform::LocalNetwork::BannerShown());
    // No frame runs between the two requests and the checks, so both callbacks must be called
    // inside the request itself. Adding `ok` counts only true answers: a false would leave granted
    // at 0.
    int continued = 0, granted = 0;
    Plugins::ShowInterstitial(false, [&] { ++continued; });
    Plugins::ShowVideoReward([&](bool ok) { granted += ok; });
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Showing(), "");
}

TEST_F(RemoteConfigTest, AWrongValueKeepsItsDefaultWithOneWarningAndTheOthersStillApply) {
    // Five entries are wrong in different ways: a word, a fraction for whole seconds, a boolean, a
    // list with one bad piece and an unknown key. The list is dropped as a whole, so "4,x" gives
    // the default list and not {4}.
    WriteFile(R"({"AdSetting_time_normal": "soon", "Time_ResumeGame": 12.5,
                  "KEY_REVIVAL_TIME": true, "level_show_rate": "4,x", "AdSetting_ResumeGame": 2,
                  "COLOUR_OF_THE_DAY": "blue"})");
    BootAndListen();
    EXPECT_EQ(Ads().ADtimeNormal, 30);
    EXPECT_EQ(Ads().Timer_Resume, 10);
    EXPECT_EQ(Manager::GameManager::RevivalTime, 120);
    EXPECT_EQ(Ads().SettingShowRate, (std::vector<int>{4, 10, 26, 56, 100, 186}));
    EXPECT_EQ(Ads().AdSetting_Resume, 2) << "a good value next to bad ones still applies";
    // Bad values do not make the fetch itself fail: listeners still hear true.
    EXPECT_EQ(fetches, std::vector<bool>{true});
    const std::vector<std::string> w = Warnings();
    ASSERT_EQ(w.size(), 5u);
    for (const char* key : {"AdSetting_time_normal", "Time_ResumeGame", "KEY_REVIVAL_TIME",
                            "level_show_rate", "COLOUR_OF_THE_DAY"}) {
        // Five warnings in total and exactly one naming each of the five keys means that no key is
        // reported twice and none is left out.
        int naming = 0;
        for (auto& line : w) naming += line.find(key) != std::string::npos;
        EXPECT_EQ(naming, 1) << key;
    }
}

// A revival time past what the game's float holds would make every anger death endless
// (and its clock read 00:00): kept at its default like any other wrong value.
TEST_F(RemoteConfigTest, ARevivalTimeTooLongToCountKeepsTheDefault) {
    // 1e39 and 1e300 fit a double but exceed the largest float, about 3.4e38, so they must be
    // refused before the value is narrowed. -1 stands for the negative side.
    for (const char* seconds : {"1e39", "1e300", "-1"}) {
        platform::Engine::Shutdown();
        platform::LocalNetwork::ResetRun();
        lines.clear();
        WriteFile(std::string("{\"KEY_REVIVAL_TIME\": \"") + seconds + "\"}");
        BootAndListen();
        EXPECT_EQ(Manager::GameManager::RevivalTime, 120) << seconds;
        EXPECT_EQ(Plugins::LogRevival(), "") << seconds;
        const std::vector<std::string> w = Warnings();
        // Stops the test here when there is no warning, because the next line reads w[0].
        ASSERT_EQ(w.size(), 1u) << seconds;
        EXPECT_NE(w[0].find("KEY_REVIVAL_TIME"), std::string::npos) << w[0];
    }
}

TEST_F(RemoteConfigTest, AFileThatIsNotJsonIsAFailedFetchWithOneWarning) {
    // The text breaks off after a complete pair. The 20 must not be applied from the readable
    // part, so the timer stays at 10.
    WriteFile("{\"Time_ResumeGame\": 20,");
    BootAndListen();
    EXPECT_EQ(fetches, std::vector<bool>{false});
    EXPECT_EQ(Ads().Timer_Resume, 10);
    const std::vector<std::string> w = Warnings();
    ASSERT_EQ(w.size(), 1u) << "both managers fetch; the file is named once";
    EXPECT_NE(w[0].find("remote_config.json"), std::string::npos);
}

}  // namespace
}  // namespace servicestest

// Needs no scene or fixture: both functions work on the text and number alone.
TEST(RemoteValueText, NumbersAreWrittenAsTheyReadBack) {
    // Whole numbers keep all their digits, where six significant digits would turn 123456789 into
    // 1.23457e+08. Negative zero loses its sign, and only very large values use an exponent.
    const std::pair<double, const char*> cases[] = {
        {30, "30"},         {29, "29"},         {0.5, "0.5"},  {-1, "-1"},
        {-0.0, "0"},        {2147483647, "2147483647"},        {123456789, "123456789"},
        {0.0015, "0.0015"}, {1.5e20, "1.5e+20"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(Plugins::FormatNumber(value), text) << value;
        // The comparison is exact, so the text must carry enough digits to give the same double
        // back.
        EXPECT_EQ(Plugins::ParseDecimal(Plugins::FormatNumber(value)), value == 0 ? 0.0 : value);
    }
}
