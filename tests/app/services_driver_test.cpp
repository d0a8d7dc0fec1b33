// The ads, analytics and remote configuration as the player meets them, through the real
// game and its driver on the local ad network: the screens over the house, the app-open ad
// of the second start, the interstitial between rooms, the rewarded refill, the events and
// their export, and the app token that never leaves the service.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "support/driver_process.h"

using nlohmann::json;
using testsupport::Ads;
using testsupport::DriverProcess;

namespace {

// The result of one export run. The code stays -1 when the process could not be started or did not
// end by exiting, so it cannot be mistaken for a real exit status.
struct Exported {
    int code = -1;
    std::string out, err;
};

// Runs `quib analytics export --data-dir DIR`, capturing both of its outputs.
Exported ExportAnalytics(const std::string& dataDir) {
    // Put beside the data directory and not in it, so the export sees the directory as the game
    // left it and a path that does not exist can still be passed. TearDown removes the data
    // directory alone, hence the removal further down.
    const std::string errFile = dataDir + ".err";
    // popen hands back standard output alone, so standard error goes through a file. The single
    // quotes keep a path with spaces in one piece.
    const std::string cmd = std::string("'") + QUIB_BINARY + "' analytics export --data-dir '" +
                            dataDir + "' 2>'" + errFile + "'";
    Exported e;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        // Appends by count and not as a C string, so a zero byte in the output would be kept.
        // fread returns 0 at the end of the output, which ends the loop.
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) e.out.append(buf, n);
        // pclose waits for the process, so the error file is complete when it is read below. Its
        // result is a wait status: the exit code may be taken from it only after WIFEXITED, and a
        // process ended by a signal gives -1.
        const int status = pclose(p);
        e.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    e.err = text.str();
    std::filesystem::remove(errFile);
    return e;
}

// Fixed start time and seed for repeatable runs, and short service delays. The three delays add up
// to 0.2 + 0.1 + 0.3 = 0.6 seconds, less than the one second that many tests wait after reaching
// the house.
const std::vector<std::string> kQuick = {"--clock", "2026-12-23T07:00:00", "--seed", "4",
                                         "--set",   "ads.latency=0.2",      "--set",  "ads.init_latency=0.1",
                                         "--set",   "remote.delay=0.3"};

// Each test gets a new fixture object and with it its own data directory, so saves, analytics and
// logs do not pass from test to test. Within one test, processes started one after another share
// the directory.
class ServicesDriverTest : public ::testing::Test {
  protected:
    std::string dir = testsupport::FreshTempDir("services");
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    std::string log = dir + "/log.txt";
    // Runs after the test body has returned, also after a failed ASSERT, so the body's local
    // DriverProcess is already destroyed when its directory goes.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The options for one process: data directory first, then the shared quick settings, then what
    // the test adds.
    std::vector<std::string> Args(std::vector<std::string> extra = {}) {
        std::vector<std::string> a = {"--data-dir", dir};
        a.insert(a.end(), kQuick.begin(), kQuick.end());
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    // Asks for the state anew on each call, so two calls can see different moments; a test that
    // compares several values of one moment keeps a single answer. The name does not clash with
    // Ads::On in the tests, because a name before :: is looked up among types and namespaces and a
    // function is passed over.
    static json Ads(DriverProcess& g) { return g.Send({{"op", "state"}})["ads"]; }
    static void Wait(DriverProcess& g, double s) { g.Send({{"op", "wait"}, {"seconds", s}}); }
    // Reads the whole file at each call. Checks that something is absent or counted call it after
    // Quit, when the process has finished writing.
    std::string Log() const {
        std::ifstream in(log);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ServicesDriverTest, TheBannerShowsInTheHouseAndTheDockMakesRoomForIt) {
    DriverProcess game(Args(), log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    json ads = Ads(game);
    EXPECT_TRUE(ads["banner"]);
    EXPECT_TRUE(ads["showing"].is_null()) << "a fresh install gets no app-open ad";
    json banner = game.Send({{"op", "find"}, {"target", "AdBanner"}});
    json gym = game.Send({{"op", "find"}, {"target", "ButtonGym"}});
    ASSERT_TRUE(banner["ok"] && gym["ok"]);
    // "screen" is read here as left, top, width and height with y growing downwards, so an item's
    // bottom is element 1 plus element 3.
    const double bannerTop = banner["screen"][1];
    const double gymBottom = gym["screen"][1].get<double>() + gym["screen"][3].get<double>();
    // One unit of slack for rounding: with the banner's top at 1800, a dock ending at 1801 still
    // passes and one ending at 1802 fails.
    EXPECT_LE(gymBottom, bannerTop + 1) << "the dock sits above the banner";
    // The room's own controls rise with it: the living room's toy card stays clear of the dock.
    json toys = game.Send({{"op", "find"}, {"target", "toys"}});
    ASSERT_TRUE(toys["ok"]) << toys.dump();
    const double toysBottom = toys["screen"][1].get<double>() + toys["screen"][3].get<double>();
    EXPECT_LE(toysBottom, gym["screen"][1].get<double>() + 1) << "the toy card sits above the dock";
    EXPECT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonGym"}})["ok"]) << "and still takes taps";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ServicesDriverTest, NoBannerShowsRefreshesOrPaysWhileTheAppIsInTheBackground) {
    // A refresh every 10 seconds gives the waits below their meaning. App-open ads get no fill
    // because coming back to the foreground could otherwise put one over the house.
    DriverProcess game(Args({"--set", "ads.banner.refresh=10", "--set", "ads.appopen.fill=nofill"}),
                       log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    ASSERT_TRUE(Ads(game)["banner"]);
    // Counts the paid impressions since the previous "events" request. Asking empties the list, so
    // each call also starts the next count, and a call whose result is dropped is a reset.
    const auto impressions = [&game] {
        // Held in a local because the loop runs over a reference into it; a temporary answer would
        // be gone before the first pass.
        const json answer = game.Send({{"op", "events"}});
        int n = 0;
        for (const json& e : answer["events"]) n += e["name"] == "ad_impression";
        return n;
    };
    impressions();  // what the boot logged
    ASSERT_TRUE(game.Send({{"op", "services"}, {"foreground", false}})["ok"]);
    EXPECT_FALSE(Ads(game)["banner"]) << "nothing on a screen nobody looks at";
    // Just past 3 x 10 seconds, so a refresh timer that kept running in the background would have
    // fired three times.
    Wait(game, 31);
    EXPECT_EQ(impressions(), 0) << "three refreshes' worth of time, nothing paid";
    EXPECT_FALSE(Ads(game)["banner"]);
    // Back: the same banner shows again without a new impression, and the refresh goes on.
    ASSERT_TRUE(game.Send({{"op", "services"}, {"foreground", true}})["ok"]);
    EXPECT_TRUE(Ads(game)["banner"]);
    EXPECT_EQ(impressions(), 0);
    // Longer than one refresh interval and shorter than two, so exactly one new impression is due,
    // however much of the interval had passed before the app left.
    Wait(game, 12);
    EXPECT_EQ(impressions(), 1) << "one refresh within ten seconds more on the screen";
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ServicesDriverTest, TheAppOpenAdComesOnTheSecondStartOnceARun) {
    // No interstitials on the way to the gym and back: only the app-open ad is in question.
    DriverProcess game(Args({"--set", "ads.interstitial.fill=nofill"}), log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    EXPECT_TRUE(Ads(game)["showing"].is_null());
    ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
    // Starts as a null value, for which contains() is false, so the loop runs until a matching
    // state is stored. If none comes, the comparison after the loop fails with a null instead of
    // stopping on a missing key.
    json ads;
    // Up to 40 polls of half a second, 20 seconds in all, because the restarted game has to load
    // and reach the house before the ad can show.
    for (int i = 0; i < 40 && !ads.contains("showing") ; ++i) {
        Wait(game, 0.5);
        // Scene and ad are taken from one answer, so both conditions hold at the same moment.
        json s = game.Send({{"op", "state"}});
        if (s["scene"] == "Home" && s["ads"]["showing"] == "appopen") ads = s["ads"];
    }
    ASSERT_EQ(ads["showing"], "appopen") << "the second start shows the app-open ad";
    game.Send({{"op", "screenshot"}, {"path", dir + "/appopen.png"}});
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "AdClose"}})["ok"]) << "its own close";
    Wait(game, 0.5);
    EXPECT_TRUE(Ads(game)["showing"].is_null());
    // Into the gym and back: the house's first entry was the only one that asks.
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonGym"}})["ok"]);
    Wait(game, 6);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonBackHome"}})["ok"]);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 2);
    EXPECT_TRUE(Ads(game)["showing"].is_null());
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ServicesDriverTest, AReturnToTheGameShowsTheAppOpenAdThenWaitsOutTheResumeCountdown) {
    DriverProcess game(Args({"--no-draw", "--set", "ads.interstitial.fill=nofill"}), log, {},
                       Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    // One trip out of the game and back. The three frames after the return let the game act on it
    // before the ads state is read, so the result tells whether that return brought an ad.
    auto away = [&game] {
        game.Send({{"op", "services"}, {"foreground", false}});
        Wait(game, 0.5);
        game.Send({{"op", "services"}, {"foreground", true}});
        game.Send({{"op", "step"}, {"frames", 3}});
        return Ads(game);
    };
    json ads = away();
    ASSERT_EQ(ads["showing"], "appopen") << "the resume flag starts true";
    EXPECT_TRUE(ads["isResumeShowAD"]);
    // Closes the ad through the driver's own command, without looking for the button on the
    // screen.
    ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "close"}})["ok"]);
    game.Send({{"op", "step"}, {"frames", 3}});
    ads = Ads(game);
    EXPECT_TRUE(ads["showing"].is_null());
    EXPECT_FALSE(ads["isCanshowADReumseCheck"]) << "the resume ad's close starts the countdown";
    EXPECT_EQ(ads["Timer_Resume"], 10) << "no remote values: the created value, not 30";
    Wait(game, 1);
    // Without this the next check would prove little: an empty screen could also mean that no ad
    // was ready. With an ad loaded, the countdown is what holds it back.
    ASSERT_TRUE(Ads(game)["appOpenLoaded"]) << "the next ad is loaded";
    EXPECT_TRUE(away()["showing"].is_null()) << "a return within the countdown";
    // The waits since the close add up to 1 + 0.5 = 1.5 seconds at the refused return and to 1.5 +
    // 9 + 0.5 = 11 at the next one, on either side of the Timer_Resume of 10.
    Wait(game, 9);
    EXPECT_EQ(away()["showing"], "appopen") << "nine seconds after the close it may come again";
    ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "close"}})["ok"]);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ServicesDriverTest, ARoomSwitchWaitsBehindTheInterstitialUntilItCloses) {
    DriverProcess game(Args(), log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    // The room switch is held back only if an interstitial can be shown, so its readiness is
    // settled before the click.
    ASSERT_TRUE(Ads(game)["interstitialReady"]);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "SwitchRoom(1)"}})["ok"]);
    // Read with no wait in between: the ad is up and the switch pending as soon as the click has
    // been answered.
    json s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["ads"]["showing"], "interstitial");
    EXPECT_TRUE(s["ads"]["pendingClose"]);
    EXPECT_FALSE(game.Send({{"op", "click"}, {"target", "SwitchRoom(2)"}})["ok"])
        << "the ad covers the house";
    EXPECT_FALSE(game.Send({{"op", "click"}, {"target", "AdClose"}})["ok"])
        << "the close button waits for the countdown";
    // Plays a tap on the ad itself, which is not a close. The log is searched for its trace at the
    // end.
    ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "click"}})["ok"]);
    // The close button refused the click made as the ad opened and takes this one, so its
    // countdown must run out within these 5.2 seconds.
    Wait(game, 5.2);
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "AdClose"}})["ok"]);
    game.Send({{"op", "step"}, {"frames", 3}});
    s = game.Send({{"op", "state"}});
    EXPECT_TRUE(s["ads"]["showing"].is_null());
    EXPECT_FALSE(s["ads"]["pendingClose"]) << "the room switch went on";
    EXPECT_FALSE(s["ads"]["isCanShowAD"]) << "pacing runs from the close";
    // Room 1 is the switch that was waiting. A 2 here would mean that the click refused under the
    // ad had been kept and carried out.
    EXPECT_EQ(s["controller"]["_roomType"], 1);
    // The next room switch within the pacing time passes at once.
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "SwitchRoom(2)"}})["ok"]);
    EXPECT_TRUE(Ads(game)["showing"].is_null());
    EXPECT_NE(Log().find("Interstitial clicked"), std::string::npos);
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(ServicesDriverTest, TheRefillWaitsForAVideoBehindTheOverlayAndPaysOnlyWhenWatched) {
    // Videos last 3 seconds and there are none at first, so the first request has to wait. The
    // supply is switched on later, while the game runs.
    DriverProcess game(Args({"--set", "ads.rewarded.seconds=3", "--set", "ads.rewarded.fill=nofill"}),
                       log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    Wait(game, 1);
    // The refill sets the need to 100, so it must start below that or neither the missing nor the
    // paid reward could be told from no change.
    const double before = game.Send({{"op", "state"}})["needs"]["Feeling"]["current"];
    ASSERT_LT(before, 100);

    // No video: the overlay waits; its close button ends the wait and nothing is granted.
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonEnergy"}})["ok"]);
    json ads = Ads(game);
    EXPECT_EQ(ads["showing"], "loading");
    EXPECT_TRUE(ads["pendingReward"]);
    game.Send({{"op", "screenshot"}, {"path", dir + "/loading.png"}});
    ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "close"}})["ok"]);
    EXPECT_TRUE(Ads(game)["showing"].is_null());
    // Videos can be had from here on. The request given up above must stay dead: six seconds later
    // no late video may have paid for it.
    ASSERT_TRUE(game.Send({{"op", "services"}, {"rewarded", "fill"}})["ok"]);
    Wait(game, 6);
    EXPECT_LT(game.Send({{"op", "state"}})["needs"]["Feeling"]["current"].get<double>(), 100);

    // A video now: watched to its end, then closed; the refill comes with the reward.
    game.Send({{"op", "events"}});
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonEnergy"}})["ok"]);
    EXPECT_EQ(Ads(game)["showing"], "rewarded");
    // Half a second past the video's 3, so its end has been reached while the ad is still open.
    // This separates the moment of payment from the moment of closing.
    Wait(game, 3.5);
    json s = game.Send({{"op", "state"}});
    EXPECT_EQ(s["needs"]["Feeling"]["current"], 100) << "paid when the video reached its end";
    EXPECT_EQ(s["ads"]["showing"], "rewarded") << "the player still closes it";
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "AdClose"}})["ok"]);
    Wait(game, 0.5);
    s = game.Send({{"op", "state"}});
    EXPECT_TRUE(s["ads"]["showing"].is_null());
    EXPECT_FALSE(s["ads"]["pendingReward"]);
    // Copies the array out of the answer, so the loop below does not depend on the temporary.
    json events = game.Send({{"op", "events"}})["events"];
    std::vector<std::string> names;
    for (auto& e : events) names.push_back(e["name"]);
    EXPECT_NE(std::find(names.begin(), names.end(), "AD_REWARD_VER100_MAX_POTION"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ad_impression"), names.end());
    EXPECT_EQ(game.Quit(), 0);
}

// The names of the events since the last "events" call.
std::vector<std::string> EventNames(DriverProcess& g) {
    // A named local for the same reason as in any loop over part of an answer: the loop holds a
    // reference into it.
    const json answer = g.Send({{"op", "events"}});
    std::vector<std::string> names;
    for (auto& e : answer["events"]) names.push_back(e["name"]);
    return names;
}

TEST_F(ServicesDriverTest, TheVideoRevivalNamesTheRemoteRevivalTimeInItsSecondEvent) {
    // remote revival seconds ("" = the file is gone at the restart, so that run's fetch
    // fails and the tag of the run before must not carry over) -> the tagged event
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"150", "AD_REWARD_VER100_ANGRY_AB_2P"},
        {"210", "AD_REWARD_VER100_ANGRY_AB_4P"},
        {"", ""},
    };
    // Each pass starts a new process on the same data directory, so what one case saved is there
    // for the next. The values that matter are therefore written again in every pass.
    for (const auto& [seconds, tagged] : cases) {
        SCOPED_TRACE("remote revival time '" + seconds + "'");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the game starts. The case with no seconds still writes 90, which gives its first
        // run a value that the run after the restart must not keep using.
        std::ofstream(dir + "/remote_config.json")
            << "{\"KEY_REVIVAL_TIME\": " << (seconds.empty() ? "90" : seconds) << "}";
        // No app-open ad of the second start over the pop-up.
        DriverProcess game(Args({"--no-draw", "--set", "ads.appopen.fill=nofill"}), log, {},
                           Ads::On);
        ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
        // Dead of anger with a deadline 100 s from now, as the game saves it.
        auto now = platform::Clock::Parse(game.Send({{"op", "state"}})["clock"].get<std::string>());
        ASSERT_TRUE(now);
        // Both preferences must be in place before the restart, since the restarted game builds
        // its pop-up from them. Times are in ticks of 100 nanoseconds, 10,000,000 a second, so 100
        // seconds ahead is the clock plus 1,000,000,000.
        game.Send({{"op", "pref"}, {"key", "IsAngryDead"}, {"int", 1}});
        game.Send({{"op", "pref"},
                   {"key", "State_Revival"},
                   {"string", std::to_string(*now + 100 * 10'000'000LL)}});
        // Removed after the process has started and before the restart, so the file exists for the
        // first run of this case and is missing for the second.
        if (seconds.empty()) std::filesystem::remove(dir + "/remote_config.json");
        ASSERT_TRUE(game.Send({{"op", "restart"}})["ok"]);
        json s = testsupport::WaitForHome(game);
        Wait(game, 1);
        s = game.Send({{"op", "state"}});
        ASSERT_TRUE(s["IsAngryDead"]);
        ASSERT_TRUE(s["controller"]["panels"]["revivalTimePopUp"]);
        // Drops what the restart and the pop-up logged, so the names gathered below belong to the
        // revival.
        EventNames(game);
        ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonSkipRevival"}})["ok"]);
        ASSERT_EQ(Ads(game)["showing"], "rewarded");
        // The reward comes before the close, in the order a watched video has.
        ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "reward"}})["ok"]);
        ASSERT_TRUE(game.Send({{"op", "ad"}, {"action", "close"}})["ok"]);
        Wait(game, 0.5);
        s = game.Send({{"op", "state"}});
        EXPECT_FALSE(s["IsAngryDead"]);
        std::vector<std::string> names = EventNames(game);
        // Matches the whole name, so the tagged event cannot stand in for the plain one.
        auto plain = std::find(names.begin(), names.end(), "AD_REWARD_VER100_ANGRY");
        ASSERT_NE(plain, names.end()) << testing::PrintToString(names);
        // The trailing underscore keeps the plain event out: "AD_REWARD_VER100_ANGRY" does not
        // start with this prefix, while "AD_REWARD_VER100_ANGRY_AB_2P" does.
        auto tag = std::find_if(names.begin(), names.end(), [](const std::string& n) {
            return n.rfind("AD_REWARD_VER100_ANGRY_", 0) == 0;
        });
        if (tagged.empty()) {
            EXPECT_EQ(tag, names.end()) << "no tag before the remote values came";
        } else {
            ASSERT_NE(tag, names.end());
            EXPECT_EQ(*tag, tagged);
            // Both iterators point into the same vector, so their distances from its start give
            // the order in which the events were answered.
            EXPECT_GT(tag - names.begin(), plain - names.begin()) << "sent after the first";
        }
        EXPECT_EQ(game.Quit(), 0);
    }
}

TEST_F(ServicesDriverTest, TheAppTokenAndTheAppKeyNeverLeaveTheirServices) {
    const std::string token = "k3q9zt2m8xw1";
    const std::string appKey = "mk-7d41c0e9a2f5";  // the mediation service's app key
    DriverProcess game(Args({"--set", "attribution.appToken=" + token, "--set", "ads.appKey=" + appKey}),
                       log, {}, Ads::On);
    std::string answers;
    // Sends a command and keeps the whole answer as text for the searches at the end. A command
    // added to this test has to go through here, or its answer is not searched.
    auto send = [&](const json& c) {
        json a = game.Send(c);
        answers += a.dump() + "\n";
        return a;
    };
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    send({{"op", "wait"}, {"seconds", 1}});
    // From here one rewarded video and one room switch are played through, so that the ad and
    // attribution services have something to report.
    send({{"op", "click"}, {"target", "ButtonEnergy"}});
    send({{"op", "ad"}, {"action", "reward"}});
    send({{"op", "wait"}, {"seconds", 0.5}});
    send({{"op", "ad"}, {"action", "close"}});
    send({{"op", "click"}, {"target", "SwitchRoom(1)"}});
    send({{"op", "ad"}, {"action", "close"}});
    send({{"op", "wait"}, {"seconds", 1}});
    send({{"op", "state"}});
    json events = send({{"op", "events"}});
    // Keeps the searches from passing on silence: they mean something only once revenue has really
    // been handed over.
    ASSERT_FALSE(events["revenue"].empty()) << "revenue records went to attribution";
    // The game ends before the export runs and before the log and the database are read, so the
    // three are in their final state.
    EXPECT_EQ(game.Quit(), 0);

    Exported exported = ExportAnalytics(dir);
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_NE(exported.out.find("\"ad_revenue\""), std::string::npos);
    const std::string logged = Log();
    EXPECT_NE(logged.find("Session tracked successfully!"), std::string::npos)
        << "the service did start with the token";
    EXPECT_EQ(logged.find(token), std::string::npos) << "in the log";
    EXPECT_EQ(answers.find(token), std::string::npos) << "in a driver answer";
    EXPECT_EQ(exported.out.find(token), std::string::npos) << "in the export";
    // Searches the raw bytes of the database, so the token would be found in a place the export
    // does not print, too.
    std::ifstream db(dir + "/analytics.db", std::ios::binary);
    std::stringstream bytes;
    bytes << db.rdbuf();
    const std::string stored = bytes.str();
    EXPECT_EQ(stored.find(token), std::string::npos) << "in the analytics file";
    // The list's type is spelled out because the pointers differ, some to const strings and some
    // not, and the compiler could not deduce one type from them. Pointers also spare a copy of
    // each text.
    for (const std::string* text : std::initializer_list<const std::string*>{
             &logged, &answers, &exported.out, &exported.err, &stored})
        EXPECT_EQ(text->find(appKey), std::string::npos) << "the app key stays unsaid too";
}

TEST_F(ServicesDriverTest, EventsAreExportedAsOneJsonObjectALine) {
    DriverProcess game(Args(), log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    ASSERT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonShop"}})["ok"]);
    Wait(game, 1);
    json events = game.Send({{"op", "events"}});
    ASSERT_TRUE(events["ok"]);
    bool shop = false;
    for (auto& e : events["events"]) shop = shop || e["name"] == "BUTTON_CLICK_VER100_SHOP";
    EXPECT_TRUE(shop) << events.dump();
    // The first request emptied the driver's list. The stored events are separate from it, as the
    // export below still finds them.
    EXPECT_TRUE(game.Send({{"op", "events"}})["events"].empty()) << "each event is answered once";
    EXPECT_EQ(game.Quit(), 0);

    Exported exported = ExportAnalytics(dir);
    ASSERT_EQ(exported.code, 0) << exported.err;
    std::istringstream in(exported.out);
    int lines = 0, shopLines = 0;
    // A line that is not a complete JSON value makes parse throw, which fails the test, so an
    // object spread over several lines would be caught here.
    for (std::string line; std::getline(in, line); ++lines) {
        json j = json::parse(line);
        for (const char* key : {"name", "params", "time", "session", "kind", "seq"})
            EXPECT_TRUE(j.contains(key)) << key << " in " << line;
        shopLines += j["name"] == "BUTTON_CLICK_VER100_SHOP";
    }
    EXPECT_GT(lines, 1);
    // Exactly one: having been answered through the driver neither removes the event from the
    // export nor writes it twice.
    EXPECT_EQ(shopLines, 1);
    // The directory does not exist. Its error file still can be written, since it lands in the
    // test's own directory as nothing-here.err.
    Exported bad = ExportAnalytics(dir + "/nothing-here");
    EXPECT_EQ(bad.code, 1);
    EXPECT_FALSE(bad.err.empty());
}

TEST_F(ServicesDriverTest, ARemoteConfigFileThatIsNotJsonLeavesTheDefaultsAndTheGamePlays) {
    // The text breaks off after a complete key and value. The defaults checked below show that the
    // 20 is not picked up from the part that could be read.
    std::ofstream(dir + "/remote.json") << "{\"Time_ResumeGame\": 20, oops";
    DriverProcess game(Args({"--remote-config", dir + "/remote.json"}), log, {}, Ads::On);
    ASSERT_EQ(testsupport::WaitForHome(game)["scene"], "Home");
    json ads = Ads(game);
    EXPECT_EQ(ads["Timer_Resume"], 10);
    EXPECT_EQ(ads["ADtimeNormal"], 30);
    EXPECT_TRUE(game.Send({{"op", "click"}, {"target", "ButtonShop"}})["ok"]);
    EXPECT_EQ(game.Quit(), 0);
    const std::string logged = Log();
    size_t warnings = 0;
    // Counts the occurrences by searching on from one past the last hit. One bad file is worth one
    // warning, so a repeated one fails as much as a missing one.
    for (size_t at = logged.find("Remote config:"); at != std::string::npos;
         at = logged.find("Remote config:", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(ServicesDriverTest, TheDriversServiceCommandsCheckWhatTheyAreGiven) {
    DriverProcess game(Args(), log, {}, Ads::On);
    // Wrong words, wrong types, a negative revenue, a missing action, and a reward asked for while
    // no video is showing. That last one is a valid command at the wrong time.
    const std::vector<json> bad = {
        {{"op", "services"}, {"rewarded", "empty"}},
        {{"op", "services"}, {"interstitial", 3}},
        {{"op", "services"}, {"remote", "text"}},
        {{"op", "services"}, {"remote_fetch", "sometimes"}},
        {{"op", "services"}, {"revenue", {{"banner", -1}}}},
        {{"op", "ad"}, {"action", "reward"}},
        {{"op", "ad"}, {"action", "dance"}},
        {{"op", "ad"}},
    };
    // One process takes all of them in turn, so a refused command must also leave the driver able
    // to answer the next.
    for (const json& c : bad) {
        json a = game.Send(c);
        EXPECT_FALSE(a["ok"]) << c.dump();
        EXPECT_TRUE(a["error"].is_string()) << c.dump();
    }
    // The counterpart of the list above: "empty" is refused for rewarded videos but accepted for
    // the app-open ad, and a null revenue is accepted where -1 is not.
    json ok = game.Send({{"op", "services"}, {"appopen", "empty"}, {"remote", {{"a", 1}}},
                         {"remote_fetch", "success"}, {"revenue", {{"banner", nullptr}}}});
    EXPECT_TRUE(ok["ok"]) << ok.dump();
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
