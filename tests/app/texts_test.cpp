// Every text a player sees is in the player's language. The game is toured as a player goes
// through it, with the ads on: the loading screen, the house and its four rooms, the shop,
// the settings, every ad screen, the gym's hub, practice and show, and each mini-game with
// its panels; at every stop each visible label must be a text of the string tables in the
// language chosen. Digits and signs alone and the game's proper names need no translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "foundation/strings.h"
#include "platform/resources.h"
#include "platform/services/house_ads.h"
#include "scenes/scenes.h"
#include "support/driver_process.h"

using nlohmann::json;
using testsupport::DriverProcess;

namespace {

// The names that are the same in every language: the cat's.
const std::set<std::string> kProperNames = {"Quib"};

// A label as compared: rich-text tags gone, runs of white space one space, trimmed, and the
// trailing dots of a growing ellipsis ("Loading...") gone.
std::string Plain(const std::string& text) {
    std::string out;
    bool space = false, tag = false;
    for (char c : text) {
        if (c == '<') tag = true;
        if (tag) {
            tag = c != '>';
            continue;
        }
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    return out;
}

// Whether `text` holds a letter of any script (digits, signs and punctuation need no
// translation).
bool HasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}

// The texts of one language: plain ones, and ones with "{0}" places that take a number.
class Table {
  public:
    void Add(const std::string& text) {
        const std::string plain = Plain(text);
        if (plain.find("{0}") == std::string::npos) {
            exact_.insert(plain);
            return;
        }
        std::string pattern;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (plain[i] == '{' && i + 2 < plain.size() && std::isdigit(plain[i + 1]) &&
                plain[i + 2] == '}') {
                pattern += "[-+]?[0-9][0-9.,:/%]*";
                i += 2;
            } else if (std::string("\\^$.|?*+()[]{}").find(plain[i]) != std::string::npos) {
                pattern += std::string("\\") + plain[i];
            } else {
                pattern += plain[i];
            }
        }
        patterns_.emplace_back(pattern);
    }
    bool Knows(const std::string& plain) const {
        if (exact_.count(plain)) return true;
        return std::any_of(patterns_.begin(), patterns_.end(),
                           [&](const std::regex& p) { return std::regex_match(plain, p); });
    }

  private:
    std::set<std::string> exact_;
    std::vector<std::regex> patterns_;
};

struct Tables {
    Table english, vietnamese;
};

// The string tables in both languages: every scene's labels and every text of the ads.
const Tables& AllTables() {
    static const Tables tables = [] {
        Tables t;
        scenes::AddAllStrings();
        Do::Strings::ForEach([&](const std::string&, const Do::Label& label) {
            t.english.Add(label.eng);
            t.vietnamese.Add(label.vie);
        });
        platform::Resources::SetAssetRoot(QUIB_BUILD_ASSET_DIR);
        platform::HouseAds::Reload();
        for (const platform::AdWords& w : platform::HouseAds::AllWords()) {
            t.english.Add(w.en);
            t.vietnamese.Add(w.vi.empty() ? w.en : w.vi);
        }
        return t;
    }();
    return tables;
}

// What is wrong with a label shown in Vietnamese (`vietnamese`) or English: empty when its
// text is in that language's table.
std::string Fault(const std::string& text, bool vietnamese) {
    const std::string plain = Plain(text);
    if (!HasLetters(plain) || kProperNames.count(plain)) return "";
    const Tables& t = AllTables();
    const Table& own = vietnamese ? t.vietnamese : t.english;
    const Table& other = vietnamese ? t.english : t.vietnamese;
    if (own.Knows(plain)) return "";
    if (other.Knows(plain)) return vietnamese ? "left in English" : "left in Vietnamese";
    return "in neither language's table";
}

// The tables' own check, on texts of each kind.
TEST(TextsCheck, TellsEnglishFromVietnameseAndSparesNumbersAndNames) {
    struct Case {
        const char* text;
        bool vietnamese;
        const char* fault;  // "" when it passes
    };
    const Case cases[] = {
        {"Phòng tập", true, ""},
        {"Gym", true, "left in English"},
        {"Gym", false, ""},
        {"Phòng tập", false, "left in Vietnamese"},
        {"Đang tải...", true, ""},
        {"Loading..", true, "left in English"},
        {"Số lần : 12", true, ""},
        {"Reps : 12", true, "left in English"},
        {"Reps : many", false, "in neither language's table"},
        {"<color=#FF7A59>Chơi</color>", true, ""},
        {"Xem hết để nhận thưởng  ·  5 giây", true, ""},
        {"Watch to the end for your reward  ·  5 s", true, "left in English"},
        {"Mũi Tên Điên", true, ""},
        {"Crazy Arrow", true, "left in English"},
        {"12:30", true, ""},
        {"+15%", true, ""},
        {"Quib", true, ""},
        {"Hello there", false, "in neither language's table"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fault(c.text, c.vietnamese), c.fault) << c.text;
}

// One tour of the game in one language, the ads on.
class TextsTour : public ::testing::TestWithParam<bool> {
  protected:
    std::string dir = testsupport::FreshTempDir("texts");
    std::unique_ptr<DriverProcess> game;
    std::vector<std::string> faults;
    bool vietnamese() const { return GetParam(); }

    void TearDown() override {
        if (game) game->Quit();
        std::filesystem::remove_all(dir);
    }
    json Send(const json& c) { return game->Send(c); }
    json State() { return Send({{"op", "state"}}); }
    void Wait(double s) { Send({{"op", "wait"}, {"seconds", s}}); }
    // Taps the element (the test fails, naming it, when there is none to tap); a full-screen
    // ad that the tap brings up is checked and closed (a video watched first), unless
    // `keepAd`.
    void Click(const std::string& target, bool keepAd = false) {
        PassAd("a wait");
        json a = Send({{"op", "click"}, {"target", target}});
        EXPECT_TRUE(a["ok"].get<bool>()) << target << ": " << a.dump();
        if (!keepAd) PassAd(target);
    }
    // Steps until `done(state)` holds, at most `seconds`; the test fails when it never does.
    json Until(const std::function<bool(const json&)>& done, double seconds, const char* what) {
        json s = State();
        for (int i = 0; !done(s) && i < seconds * 10; ++i) {
            Wait(0.1);
            s = State();
            const json showing = s["ads"]["showing"];
            if (showing == "interstitial" || showing == "appopen" || showing == "rewarded")
                PassAd(what);
        }
        EXPECT_TRUE(done(s)) << what << " never came: " << s["scene"] << " " << s["ads"].dump();
        return s;
    }
    json InScene(const std::string& scene) {
        return Until(
            [&](const json& s) { return s["scene"] == scene && !s["loading"].get<bool>(); }, 30,
            scene.c_str());
    }
    // Checks every label shown now; `stop` names the place.
    void Check(const std::string& stop) {
        json texts = Send({{"op", "texts"}})["texts"];
        EXPECT_FALSE(texts.empty()) << "no label at all at " << stop;
        for (const json& t : texts) {
            const std::string fault = Fault(t["text"], vietnamese());
            if (!fault.empty())
                faults.push_back(stop + ": " + t["path"].get<std::string>() + " \"" +
                                 t["text"].get<std::string>() + "\" " + fault);
        }
    }
    // A full-screen ad that a move brought up (now or over the next frames) is checked and
    // closed, a video watched to its end first.
    void PassAd(const std::string& after) {
        for (int i = 0; i < 3; ++i) {
            Wait(0.1);
            const json showing = State()["ads"]["showing"];
            if (showing != "interstitial" && showing != "appopen" && showing != "rewarded")
                continue;
            Check(showing.get<std::string>() + " ad after " + after);
            if (showing == "rewarded") Send({{"op", "ad"}, {"action", "reward"}});
            ASSERT_TRUE(Send({{"op", "ad"}, {"action", "close"}})["ok"].get<bool>());
            Wait(0.3);
            return;
        }
    }
};

TEST_P(TextsTour, EveryLabelOfEveryScreenIsInThePlayersLanguage) {
    const std::vector<std::string> args = {
        "--no-draw", "--data-dir",       dir,      "--clock", "2026-12-23T07:00:00", "--seed",
        "4",         "--set",            "ads.latency=0.1", "--set", "ads.init_latency=0.1",
        "--set",     "ads.rewarded.seconds=2", "--set", "ads.interstitial.seconds=1",
        "--set",     "root.isTestCoin=true", "--set", "ads.rewarded.fill=nofill"};
    game = std::make_unique<DriverProcess>(args, dir + "/log.txt", std::vector<std::string>{},
                                           testsupport::Ads::On);
    InScene("Home");
    Send({{"op", "pref"}, {"key", "KEY_LANGUAGE"}, {"int", vietnamese() ? 2 : 1}});
    ASSERT_TRUE(Send({{"op", "restart"}})["ok"].get<bool>());
    Wait(0.5);
    Check("the loading screen");
    InScene("Home");
    Wait(1);
    PassAd("the start");
    Check("the house");

    for (int room = 0; room < 4; ++room) {
        Click("SwitchRoom(" + std::to_string(room) + ")");
            Wait(0.5);
        Check("room " + std::to_string(room));
    }
    Click("ButtonShop");
    Wait(0.5);
    Check("the shop");
    Click("ButtonBackShop");
    Click("ButtonSettings");
    Wait(0.3);
    Check("the settings");
    Click("ButtonClose");

    // Slapped to a hundred anger, Quib falls; the revival panel waits, and coins buy him back.
    for (int i = 0; i < 7; ++i) {
        const json face = Send({{"op", "find"}, {"target", "Face"}});
        ASSERT_TRUE(face["ok"].get<bool>()) << face.dump();
        Send({{"op", "tap"}, {"x", face["screen"][0]}, {"y", face["screen"][1]}});
        Wait(i == 3 ? 3.1 : 1.05);
    }
    Until([](const json& s) { return s["controller"]["panels"]["revivalTimePopUp"].get<bool>(); },
          6, "the revival panel");
    Check("the revival panel");
    Click("ButtonCoinRevival");
    Wait(1);

    // No video to be had: the overlay waits with the native ad; then a video, watched.
    Click("ButtonEnergy", true);
    Wait(1.5);
    EXPECT_EQ(State()["ads"]["showing"], "loading");
    EXPECT_TRUE(Send({{"op", "find"}, {"target", "adHeadlineText"}})["active"].get<bool>())
        << "the native ad shows";
    Check("the video's waiting overlay with the native ad");
    Send({{"op", "ad"}, {"action", "close"}});
    Send({{"op", "services"}, {"rewarded", "fill"}});
    Wait(3);
    Click("ButtonEnergy", true);
    Until([](const json& s) { return s["ads"]["showing"] == "rewarded"; }, 5, "the video");
    Check("the rewarded video");
    Send({{"op", "ad"}, {"action", "reward"}});
    Check("the rewarded video, watched");
    Send({{"op", "ad"}, {"action", "close"}});
    Wait(0.5);

    // The gym: the hub, a practice to its end, the show to its reward.
    Click("ButtonGym");
    InScene("Gym");
    Wait(1);
    Check("the gym");
    Click("ButtonPractice(true)");
    Until([](const json& s) { return s["controller"]["_room"] == "Practice"; }, 3, "practice");
    Wait(0.5);
    Send({{"op", "down"}, {"x", 540}, {"y", 1000}});
    Until([](const json& s) { return s["controller"]["_rep"].get<int>() >= 2; }, 30, "two reps");
    Send({{"op", "up"}, {"x", 540}, {"y", 1000}});
    Check("the practice");
    Until(
        [](const json& s) {
            return !s["controller"]["_point"].get<bool>() &&
                   !s["controller"]["IsGyming"].get<bool>();
        },
        5, "the force settled");
    Click("ButtonPractice(false)");
    Check("the practice's end question");
    Click("ButtonConfirm");
    Wait(1.5);
    Check("the practice's result");
    Click("ButtonCloseComplete");
    Until([](const json& s) { return s["controller"]["_room"] == "Gym"; }, 5, "the hub");
    Wait(0.5);
    Click("ButtonShow");
    Until([](const json& s) { return s["controller"]["_isShowingDone"].get<bool>(); }, 5,
          "the first pose");
    Check("the show");
    for (int i = 0; i < 8 && !State()["controller"]["panels"]["btnDone"].get<bool>(); ++i) {
        Click("ButtonSwitchShow");
        Until([](const json& s) { return s["controller"]["_isShowingDone"].get<bool>(); }, 5,
              "the next pose");
    }
    Click("ButtonDone");
    Until([](const json& s) { return s["controller"]["panels"]["btnContinue"].get<bool>(); }, 6,
          "the show's continue");
    Check("the judges");
    // The banner may cover the lower half of the continue button: tap its top.
    json cont = Send({{"op", "find"}, {"target", "ButtonContinue"}});
    ASSERT_TRUE(cont["ok"].get<bool>()) << cont.dump();
    const json r = cont["screen"];
    Send({{"op", "tap"},
          {"x", r[0].get<double>() + r[2].get<double>() / 2},
          {"y", r[1].get<double>() + r[3].get<double>() * 0.2}});
    PassAd("the show's continue");
    Wait(0.5);
    Check("the show's reward");
    Click("ButtonShowClaim");
    Until([](const json& s) { return s["controller"]["_room"] == "Gym"; }, 5, "the hub");
    Wait(0.5);
    Click("ButtonBackHome");
    InScene("Home");
    Wait(0.5);

    // The mini-games.
    auto open = [&](int game, const char* scene) {
        if (!State()["controller"]["panels"]["listGame"].get<bool>()) Click("ButtonPlay");
        Wait(0.5);
        Check("the games list");
        Click("ButtonGame(" + std::to_string(game) + ")");
        InScene(scene);
        Wait(0.5);
        Check(std::string(scene) + "'s start");
    };
    open(0, "Whack");
    Click("ButtonStart");
    Wait(1);
    Check("Whack playing");
    Click("ButtonX");
    Wait(0.5);
    Check("Whack's are-you-sure");
    Click("ButtonYes");
    Wait(1);
    Check("Whack's end");
    Click("ButtonHome");
    InScene("Home");

    open(1, "CrazyArrow");
    Click("ButtonStart");
    const int arrows = State()["controller"]["arrows"];
    for (int i = 0; i < arrows; ++i) {
        Click("Fire");
        Wait(0.6);
    }
    Until([](const json& s) { return s["controller"]["winPanel"] == true; }, 12, "the win");
    Check("CrazyArrow's win");
    Click("ButtonNext");
    Wait(0.5);
    InScene("CrazyArrow");
    Wait(0.5);
    Click("ButtonClose(true)");
    Check("CrazyArrow's pause");
    Click("ButtonQuit");
    InScene("Home");

    open(2, "Hungry");
    Click("ButtonHint");
    Wait(0.5);
    Check("Hungry's hint");
    // One stroke through every chicken (back to the first on a closed level) wins the level.
    const json c = State()["controller"];
    std::vector<size_t> order;
    for (size_t i = 0; i < c["chickens"].size(); ++i) order.push_back(i);
    if (c["ClosePath"].get<bool>()) order.push_back(0);
    auto at = [&](size_t i, const char* op) {
        Send({{"op", op}, {"x", c["chickens"][i][0]}, {"y", c["chickens"][i][1]}});
    };
    at(order.front(), "down");
    for (size_t i = 1; i < order.size(); ++i) at(order[i], "move");
    at(order.back(), "up");
    Until([](const json& s) { return s["controller"]["win"].get<bool>(); }, 10, "Hungry's win");
    Check("Hungry's win");
    Click("ButtonNext");
    Wait(0.5);
    Click("ButtonBack(true)");
    Wait(0.4);
    Check("Hungry's are-you-sure");
    Click("ButtonAccept");
    InScene("Home");

    // CrazyArrow again: two throws at once collide, and the level is lost.
    open(1, "CrazyArrow");
    Click("ButtonStart");
    for (int i = 0; i < 2; ++i) {
        Send({{"op", "down"}, {"x", 540}, {"y", 1300}});
        Send({{"op", "up"}, {"x", 540}, {"y", 1300}});
    }
    Until([](const json& s) { return s["controller"]["failPanel"] == true; }, 10, "the loss");
    Check("CrazyArrow's loss");

    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A switch of language in the settings reaches what already shows: the banner's ad speaks
// the new language at once, without waiting for its next creative.
TEST(TextsSwitch, TheBannerFollowsALanguageSwitchAtOnce) {
    const std::string dir = testsupport::FreshTempDir("texts-switch");
    {
        DriverProcess game({"--no-draw", "--data-dir", dir, "--clock", "2026-12-23T07:00:00",
                            "--seed", "4", "--set", "ads.latency=0.1", "--set",
                            "ads.init_latency=0.1", "--set", "remote.delay=0.3", "--set",
                            "ads.interstitial.fill=nofill",
                            "--set", "ads.banner.refresh=600"},
                           dir + "/log.txt", {}, testsupport::Ads::On);
        testsupport::WaitForHome(game);
        game.Send({{"op", "wait"}, {"seconds", 1}});
        auto banner = [&] {
            std::vector<std::string> texts;
            const json answer = game.Send({{"op", "texts"}});
            for (const json& t : answer["texts"])
                if (t["path"].get<std::string>().rfind("AdBannerCanvas/", 0) == 0)
                    texts.push_back(t["text"]);
            return texts;
        };
        std::vector<std::string> english = banner();
        for (int i = 0; i < 50 && english.empty(); ++i) {
            game.Send({{"op", "wait"}, {"seconds", 0.1}});
            english = banner();
        }
        ASSERT_EQ(english.size(), 4u) << "badge, name, line and button";
        for (const std::string& t : english) EXPECT_EQ(Fault(t, false), "") << t;
        for (const char* target : {"ButtonSettings", "SetLanguage_Vietnamese", "ButtonClose"})
            ASSERT_TRUE(game.Send({{"op", "click"}, {"target", target}})["ok"].get<bool>()) << target;
        game.Send({{"op", "step"}, {"frames", 2}});
        const std::vector<std::string> vietnamese = banner();
        ASSERT_EQ(vietnamese.size(), 4u);
        for (size_t i = 0; i < vietnamese.size(); ++i) {
            EXPECT_NE(vietnamese[i], english[i]);
            EXPECT_EQ(Fault(vietnamese[i], true), "") << vietnamese[i];
        }
        game.Quit();
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TextsTour, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Vietnamese") : std::string("English");
                         });

}  // namespace
