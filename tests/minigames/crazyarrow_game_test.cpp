// The CrazyArrow game built by its scene builder and played frame by frame on levels written
// for each test: the spin, throws, touches, the reverse spin and the win, the panels and
// gifts, the saved level, faulty level files and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "foundation/my_pref.h"
#include "foundation/utils.h"
#include "minigames/common/level_notice.h"
#include "minigames/crazyarrow/arrow.h"
#include "minigames/crazyarrow/game_controller.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/text.h"
#include "platform/vibration.h"
#include "scene_fixture.h"
#include "scenes/minigame_scenes.h"

using namespace platform;
using CrazyArrow::GameController;
using State = CrazyArrow::GameController::State;

namespace {

// The scene builder takes no arguments, so the folder reaches it through this variable. OpenWith
// must set it before the scene opens.
std::string g_levels;  // the level folder the next scene reads

// Builds the real scene, then points its controller at the test's folder. This has to happen
// inside the builder, before the controller reads its level.
void BuildWithTestLevels() {
    scenes::BuildCrazyArrowScene();
    GameObject::Find("GameController")->GetComponent<GameController>()->levelPath = g_levels;
}

class CrazyArrowTest : public minigametest::SceneFixture {
  protected:
    // The controller of the scene now open. ButtonNext and ButtonPlay reload the scene, so tests
    // must take Instance() again afterwards.
    GameController* gc = nullptr;

    // Writes level files 1..n (raw texts) and opens the scene on saved level `saved`.
    void OpenWith(const std::vector<std::string>& levels, int saved = 0) {
        // Each call gets a folder of its own, so a second opening in one test cannot find files
        // left by the first. The closing slash is needed because file names are appended directly.
        g_levels = dir.File("levels" + std::to_string(++opened_)) + "/";
        std::filesystem::create_directories(g_levels);
        // Files are numbered from 1 while the saved level and gc->level count from 0: a saved 2
        // opens 3.json.
        for (size_t i = 0; i < levels.size(); ++i)
            std::ofstream(g_levels + std::to_string(i + 1) + ".json") << levels[i];
        // Written before Open, since the controller picks its level from this value as the scene
        // starts.
        Do::MyPref::SetInt(GameController::key, saved);
        Open("CrazyArrow", BuildWithTestLevels);
        gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
    }
    // `traps` is pasted between the brackets as raw JSON: Level(4, 3, "0") gives {"Speed": 4,
    // "Length": 3, "Traps": [0]}.
    static std::string Level(int speed, int length, const std::string& traps = "") {
        return "{\"Speed\": " + std::to_string(speed) + ", \"Length\": " + std::to_string(length) +
               ", \"Traps\": [" + traps + "]}";
    }
    void Start() {
        gc->ButtonStart();
        ASSERT_EQ(gc->_state, State::Playing);
    }
    // Frames until `pred` holds (at most `max`); true if it did.
    template <class P>
    bool Until(P pred, int max = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame; the
        // test after the loop covers the last frame run.
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // How far the target turned since it stood at `from`, degrees in (-180, 180].
    float TurnedSince(float from) const {
        // A clockwise turn comes out negative: from 10 to 350 the difference 340 becomes -20.
        // Turns of more than half a circle cannot be told apart from shorter ones the other way,
        // so measure over short times.
        float d = std::fmod(gc->_angle - from, 360.f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        return d;
    }
    // The target's turn, degrees in [0, 360).
    float Angle() const {
        // fmod keeps the sign of its first argument, so an angle of -30 has to be lifted to 330.
        float a = std::fmod(gc->_angle, 360.f);
        return a < 0 ? a + 360 : a;
    }
    int opened_ = 0;
};

TEST_F(CrazyArrowTest, TheTargetTurnsTenTimesItsSpeedAndTheFirstLevelStartsOnItsPanel) {
    OpenWith({Level(3, 2)});
    EXPECT_TRUE(gc->view().startPanel->activeSelf());
    // Finish is also the state while the start panel waits, not only the state after a win or a
    // loss.
    EXPECT_EQ(gc->_state, State::Finish);
    EXPECT_EQ(gc->view().levelText->text(), "Level 1");
    EXPECT_TRUE(Logged("PLAY_VER100_QUIBHIT_001"));
    EXPECT_TRUE(Manager::GameManager::IsContinue) << "the next reload skips the panel";
    float before = gc->_angle;
    Seconds(1);
    EXPECT_EQ(gc->_angle, before) << "nothing turns before the start";
    Start();
    before = gc->_angle;
    Seconds(1);
    // The tolerance is a little more than one frame's turn, 30 / 60 = 0.5 degrees.
    EXPECT_NEAR(TurnedSince(before), -30, 0.6) << "30 degrees a second, clockwise";
}

TEST_F(CrazyArrowTest, AfterTheLastArrowASpeedThreeTargetTurnsBackSlowsAndIsWon) {
    OpenWith({Level(3, 2), Level(4, 2)});
    Start();
    int wallet = Do::Utils::Coin();
    // The count is shared by the whole process, so it starts from zero here.
    Vibrator::Reset();
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->_score == 1; }, 30));
    EXPECT_EQ(Vibrator::Count(), 1) << "each arrow that sticks buzzes";
    EXPECT_EQ(Vibrator::LastMilliseconds(), 100);
    // Half a second at 30 degrees a second puts 15 degrees between the two arrows, enough for them
    // not to touch.
    Seconds(0.5f);
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->_score == 2; }, 30));
    EXPECT_EQ(gc->_state, State::Playing);
    // Just short of the half second, so the reverse must begin within the few frames allowed next.
    Seconds(0.45f);
    EXPECT_EQ(gc->_state, State::Playing) << "the reverse waits half a second";
    ASSERT_TRUE(Until([&] { return gc->_state == State::Reverse; }, 10));
    float a0 = gc->_angle;
    Frames(3);
    EXPECT_GT(TurnedSince(a0), 0) << "counter-clockwise now";
    EXPECT_LT(gc->_speed, 3.f);
    // 100 degrees a second less each second: speed 1 after 0.2 s.
    ASSERT_TRUE(Until([&] { return gc->_state == State::Finish; }, 30));
    EXPECT_TRUE(gc->view().winPanel->activeSelf());
    // Two arrows that stuck and one win.
    EXPECT_EQ(Vibrator::Count(), 3);
    EXPECT_EQ(Vibrator::LastMilliseconds(), 500) << "the win buzzes longer";
    EXPECT_EQ(gc->view().coinWinText->text(), "2");
    EXPECT_EQ(Do::Utils::Coin(), wallet + 2);
    // The saved value is the index of the next level, so winning level 0 stores 1.
    EXPECT_EQ(Do::MyPref::GetInt(GameController::key, 0), 1);
    EXPECT_TRUE(Logged("WIN_VER100_QUIBHIT_001"));
    EXPECT_TRUE(JustPlayed(Do::SoundType::Win));
}

TEST_F(CrazyArrowTest, TheReverseSpinLastsAFifthOfASecondAtSpeedThree) {
    OpenWith({Level(3, 1)});
    Start();
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->_state == State::Reverse; }, 60));
    int frames = 0;
    // The limit of 100 frames ends the loop should the state never change.
    while (gc->_state == State::Reverse && frames < 100) {
        Frames(1);
        ++frames;
    }
    // The speed falls by 10 a second, so going from 3 to 1 takes 0.2 s, or twelve frames; two
    // frames of slack are allowed.
    EXPECT_NEAR(frames / 60.0, 0.2, 2.0 / 60);
}

TEST_F(CrazyArrowTest, AnArrowOnASpikeScoresNothingAndThePanelComesThreeQuartersLater) {
    OpenWith({Level(4, 3, "0")});
    Start();
    // Throw so that the arrow arrives with the spike (turned -0 on the target) at the bottom:
    // the flight takes ten frames, in which the target turns 40 * 10 / 60 degrees.
    ASSERT_TRUE(Until(
        [&] {
            // The target's angle falls as it turns, so the throw is due when it stands 6.67
            // degrees before the spike's place. Adding 360 keeps the remainder positive. The
            // window is 1.4 degrees wide and a frame turns 0.67, so no turn can step over it.
            float ahead = std::fmod(Angle() - 40.f * 10 / 60 + 360, 360.f);
            return ahead < 0.7f || ahead > 359.3f;
        },
        60 * 12));
    int before = gc->_score;
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->_state != State::Playing; }, 20));
    EXPECT_EQ(gc->_state, State::Fail);
    EXPECT_EQ(gc->_score, before) << "a failed arrow counts nothing";
    EXPECT_TRUE(JustPlayed(Do::SoundType::Fail));
    float a0 = gc->_angle;
    Seconds(0.2f);
    // 40 degrees a second for 0.2 s is 8 degrees.
    EXPECT_NEAR(TurnedSince(a0), -8, 0.7) << "the target keeps turning for a quarter second";
    EXPECT_EQ(gc->_state, State::Fail);
    // Brings the time since the touch to 0.27 s, just past the quarter second.
    Seconds(0.07f);
    EXPECT_EQ(gc->_state, State::Finish) << "lost after 0.25 s";
    a0 = gc->_angle;
    Seconds(0.4f);
    EXPECT_EQ(TurnedSince(a0), 0) << "then nothing moves";
    EXPECT_FALSE(gc->view().failPanel->activeSelf());
    // The waits now add up to 0.77 s, just past the 0.75 s at which the panel opens.
    Seconds(0.1f);
    EXPECT_TRUE(gc->view().failPanel->activeSelf()) << "the panel 0.75 s after the touch";
    EXPECT_EQ(gc->view().coinFailText->text(), "0");
    EXPECT_TRUE(Logged("LOSE_VER100_QUIBHIT_001"));
    gc->Fire();
    // Of three arrows one was thrown, and the list holds those still waiting. A throw accepted
    // after the loss would leave one.
    EXPECT_EQ(gc->_arrows.size(), 2u) << "no throwing after the loss";
}

TEST_F(CrazyArrowTest, ALastArrowThatTouchesLosesWithoutTheReverse) {
    OpenWith({Level(3, 2)});
    Start();
    int wallet = Do::Utils::Coin();
    gc->Fire();
    Frames(1);
    gc->Fire();  // half a degree behind the first: it lands on it
    // Long enough for either ending to have shown its panel, so a win that came by mistake would
    // be seen too.
    Seconds(1.5f);
    EXPECT_EQ(gc->_state, State::Finish);
    EXPECT_TRUE(gc->view().failPanel->activeSelf());
    EXPECT_FALSE(gc->view().winPanel->activeSelf());
    // The first arrow stuck and is paid for; only the second, which touched it, counts nothing.
    EXPECT_EQ(gc->_score, 1);
    EXPECT_EQ(Do::Utils::Coin(), wallet + 1);
    EXPECT_EQ(Do::MyPref::GetInt(GameController::key, 0), 0) << "the level is not passed";
}

TEST_F(CrazyArrowTest, EightArrowsPayEightCoinsOrEightyWithTheGift) {
    for (bool gift : {false, true}) {
        // The fixture is restarted by hand so that both passes begin with a fresh scene and
        // profile. The order matches the framework's own SetUp before the test and TearDown after
        // it.
        TearDown();
        SetUp();
        OpenWith({Level(3, 8)});
        Start();
        int wallet = Do::Utils::Coin();
        for (int i = 0; i < 8; ++i) {
            gc->Fire();
            // Gives each arrow 15 degrees of room, so all eight stick.
            Seconds(0.5f);
        }
        ASSERT_TRUE(Until([&] { return gc->view().winPanel->activeSelf(); }, 120));
        EXPECT_EQ(gc->view().coinWinText->text(), "8");
        EXPECT_EQ(Do::Utils::Coin(), wallet + 8);
        if (gift) {
            gc->ButtonGiftCoinWin();  // no advertising here: granted at once
            EXPECT_EQ(gc->view().coinWinText->text(), "80");
            // Eight coins were already paid at the win, so the gift adds 72 to reach ten times the
            // amount.
            EXPECT_EQ(Do::Utils::Coin(), wallet + 80);
            EXPECT_FALSE(gc->view().btnGiftWin->activeSelf());
            gc->ButtonGiftCoinWin();
            EXPECT_EQ(Do::Utils::Coin(), wallet + 80) << "one gift per panel";
        }
    }
}

TEST_F(CrazyArrowTest, TheFailGiftPaysTenTimesAndIsLogged) {
    OpenWith({Level(3, 3)});
    Start();
    int wallet = Do::Utils::Coin();
    gc->Fire();
    Seconds(0.5f);
    // This throw sticks as the second arrow. The next follows one frame later, when the target has
    // turned only half a degree, and so it touches.
    gc->Fire();
    Frames(1);
    gc->Fire();  // lands on the second
    ASSERT_TRUE(Until([&] { return gc->view().failPanel->activeSelf(); }, 120));
    ASSERT_EQ(gc->view().coinFailText->text(), "2");
    gc->ButtonGiftCoinLose();
    EXPECT_EQ(gc->view().coinFailText->text(), "20");
    EXPECT_EQ(Do::Utils::Coin(), wallet + 20);
    EXPECT_TRUE(Logged("AD_REWARD_VER100_MORECOIN_PULLUP"));
}

TEST_F(CrazyArrowTest, ASavedLevelPastTheLastFilePlaysTheLastOneAgain) {
    // Saved level 10 with three files is brought down to the last index, 2.
    OpenWith({Level(3, 1), Level(3, 1), Level(3, 1)}, 10);
    EXPECT_EQ(gc->level, 2);
    EXPECT_EQ(gc->view().levelText->text(), "Level 3");
    EXPECT_TRUE(Logged("PLAY_VER100_QUIBHIT_003"));
    Start();
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->view().winPanel->activeSelf(); }, 120));
    // Counted on from the level that was played, 2 + 1, not from the 10 that was saved before.
    EXPECT_EQ(Do::MyPref::GetInt(GameController::key, 0), 3);
    gc->ButtonNext();
    Seconds(3);
    gc = GameController::Instance();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->level, 2) << "after the last level it repeats";
    EXPECT_EQ(gc->_state, State::Playing) << "a reload skips the start panel";
    EXPECT_FALSE(gc->view().startPanel->activeSelf());
}

TEST_F(CrazyArrowTest, AFaultyLevelIsNamedAndTheLevelBeforeItIsPlayed) {
    // Saved level 2 starts at the third file, which breaks off in the middle. The second has no
    // Speed, so the search goes down to the first, and each faulty file leaves its own error.
    OpenWith({Level(5, 3, "90"), R"({"Length": 3, "Traps": []})", R"({"Speed": 3, "Len)"}, 2);
    EXPECT_EQ(gc->level, 0);
    // The speed as the file gives it, before it is multiplied by ten for the turn.
    EXPECT_EQ(gc->_speed, 5);
    EXPECT_EQ(gc->_arrows.size(), 3u);
    auto logged = [&](const std::string& line) {
        return std::find(errors.begin(), errors.end(), line) != errors.end();
    };
    EXPECT_TRUE(logged("CrazyArrow/3: the level is not valid JSON"));
    EXPECT_TRUE(logged("CrazyArrow/2: \"Speed\" is missing"));
    EXPECT_TRUE(gc->view().startPanel->activeSelf());
}

TEST_F(CrazyArrowTest, WithNoPlayableLevelTheGameSaysSoAndGoesHome) {
    // Valid JSON, but the speed is a text. There is no level before this one to fall back on.
    OpenWith({R"({"Speed": "fast", "Length": 3, "Traps": []})"});
    ASSERT_NE(gc->view().levelNotice, nullptr);
    EXPECT_TRUE(gc->view().levelNotice->shown());
    EXPECT_FALSE(gc->view().startPanel->activeSelf());
    EXPECT_EQ(gc->_state, State::Finish);
    gc->Fire();
    gc->ButtonStart();
    EXPECT_EQ(gc->_state, State::Finish) << "nothing to play";
    // Time for the notice to be shown and for the change to the home scene to finish.
    Seconds(5);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(CrazyArrowTest, PauseStopsTheTargetAndTheArrowsAndResumeGoesOn) {
    OpenWith({Level(6, 3)});
    Start();
    gc->Fire();
    // Three frames into a flight of ten, so the arrow is still in the air when the pause comes.
    Frames(3);
    gc->ButtonClose(true);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_TRUE(gc->view().questPanel->activeSelf());
    float angle = gc->_angle;
    int score = gc->_score;
    Seconds(2);
    EXPECT_EQ(gc->_angle, angle);
    EXPECT_EQ(gc->_score, score) << "the arrow in flight waits too";
    // A throw during the pause must be ignored: after the resume only the first arrow scores.
    gc->Fire();
    gc->ButtonClose(false);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(gc->view().questPanel->activeSelf());
    Seconds(0.5f);
    EXPECT_NE(TurnedSince(angle), 0);
    EXPECT_EQ(gc->_score, 1);
}

TEST_F(CrazyArrowTest, ArrowsWaitingTheirTurnStayOutOfSightOnAnyWindow) {
    for (Vector2 size : {Vector2{540, 960}, Vector2{1600, 720}, Vector2{2400, 600}}) {
        SCOPED_TRACE(size.x);
        // The window is set before the scene is built, so the arrows are placed for this width.
        platform::Display::SetOutputSize(static_cast<int>(size.x), static_cast<int>(size.y));
        OpenWith({Level(3, 6)});
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Rect view = cam->worldRect();
        ASSERT_EQ(gc->_arrows.size(), 6u);
        // The first stands ready below the target; the others wait outside the view.
        EXPECT_TRUE(view.Contains(Vector2{gc->_arrows[0]->transform().position().x,
                                          gc->_arrows[0]->transform().position().y}));
        for (size_t i = 1; i < gc->_arrows.size(); ++i) {
            Vector3 p = gc->_arrows[i]->transform().position();
            // Two units of margin on each side keep the whole arrow out of sight, not just its
            // centre.
            EXPECT_FALSE(p.x > view.x - 2 && p.x < view.x + view.width + 2) << i << " at " << p.x;
        }
        // Each size needs a scene built from nothing; after this gc is stale until the next
        // OpenWith sets it.
        platform::Engine::Shutdown();
    }
}

TEST_F(CrazyArrowTest, QuittingGoesHomeAndTheNextVisitShowsTheStartPanelAgain) {
    OpenWith({Level(3, 3)});
    Start();
    gc->ButtonClose(true);
    gc->ButtonQuit();
    EXPECT_EQ(Time::timeScale, 1);
    // Starting a game leaves this flag set so that reloads skip the start panel. Going home has to
    // clear it, or the next visit would skip the panel as well.
    EXPECT_FALSE(Manager::GameManager::IsContinue);
    EXPECT_TRUE(Logged("BACK_HOME_VER100_QUIBHIT_INGAMEPLAY"));
    Seconds(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
}

TEST_F(CrazyArrowTest, EndsGiftsPausesAndWaysOutAskTheAdvertisingServiceAsTheGameDoes) {
    using V = std::vector<std::string>;
    OpenWith({Level(3, 1), Level(3, 2)});
    Start();
    // The list is emptied before each step, so the exact comparison sees only that step's calls
    // and their order.
    ads.calls.clear();
    gc->ButtonClose(true);
    EXPECT_EQ(ads.calls, V{"hideBanner"}) << "pause";
    ads.calls.clear();
    gc->ButtonClose(false);
    EXPECT_EQ(ads.calls, V{"showBanner"}) << "resume";
    ads.calls.clear();
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->view().winPanel->activeSelf(); }, 120));
    EXPECT_EQ(ads.calls, (V{"interstitial(false)", "hideBanner"})) << "win";
    // A video that was not watched to the end grants nothing.
    ads.reward = false;
    ads.calls.clear();
    int wallet = Do::Utils::Coin();
    gc->ButtonGiftCoinWin();
    EXPECT_EQ(ads.calls, V{"reward"});
    EXPECT_EQ(Do::Utils::Coin(), wallet);
    EXPECT_EQ(gc->view().coinWinText->text(), "1");
    EXPECT_TRUE(gc->view().btnGiftWin->activeSelf()) << "the gift can be tried again";
    ads.reward = true;
    gc->ButtonGiftCoinWin();
    // The wallet was read after the win had paid its one coin, so ten times the amount means nine
    // more.
    EXPECT_EQ(Do::Utils::Coin(), wallet + 9);
    ads.calls.clear();
    analytics.events.clear();
    gc->ButtonNext();
    EXPECT_EQ(ads.calls, V{"showBanner"});
    EXPECT_TRUE(Logged("PLAY_VER100_QUIBHIT_ENDGAMEUI"));
    Seconds(3);
    gc = GameController::Instance();
    ASSERT_EQ(gc->level, 1);
    // No Start() here: the reload after ButtonNext goes straight into play. Two throws one frame
    // apart touch, which brings the loss.
    gc->Fire();
    Frames(1);
    gc->Fire();
    ads.calls.clear();
    ASSERT_TRUE(Until([&] { return gc->view().failPanel->activeSelf(); }, 120));
    EXPECT_EQ(ads.calls, (V{"interstitial(false)", "hideBanner"})) << "loss";
    EXPECT_TRUE(Logged("LOSE_VER100_QUIBHIT_002"));
    ads.calls.clear();
    analytics.events.clear();
    gc->ButtonPlay();
    EXPECT_EQ(ads.calls, V{"showBanner"});
    EXPECT_TRUE(Logged("PLAY_VER100_QUIBHIT_ENDGAMEUI_"));
    Seconds(3);
    gc = GameController::Instance();
    ads.calls.clear();
    gc->ButtonQuit();
    // The ways home pass true to the interstitial, while the end of a game passes false.
    EXPECT_EQ(ads.calls, (V{"interstitial(true)", "showBanner"}));
}

TEST_F(CrazyArrowTest, TheWinAndFailPanelsHaveAWayHomeBesideTheirNext) {
    using V = std::vector<std::string>;
    OpenWith({Level(3, 1), Level(3, 2)});
    Start();
    gc->Fire();
    ASSERT_TRUE(Until([&] { return gc->view().winPanel->activeSelf(); }, 120));
    EXPECT_TRUE(
        minigametest::SideBySide(gc->view().winPanel, "popup/ButtonHome", "popup/ButtonNext"));
    // The fail panel is hidden here; only the placing of its buttons is compared.
    EXPECT_TRUE(
        minigametest::SideBySide(gc->view().failPanel, "popup/ButtonHome", "popup/ButtonPlay"));
    ads.calls.clear();
    analytics.events.clear();
    // Clicks the button itself, so its wiring to the controller is tested as well as what the
    // controller does.
    ASSERT_TRUE(minigametest::ClickButton(gc->view().winPanel, "popup/ButtonHome"));
    EXPECT_EQ(ads.calls, (V{"interstitial(true)", "showBanner"}));
    EXPECT_TRUE(Logged("BACK_HOME_VER100_QUIBHIT_ENDGAMEUI"));
    EXPECT_FALSE(Manager::GameManager::IsContinue);
    EXPECT_EQ(Time::timeScale, 1);
    Seconds(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_EQ(Do::MyPref::GetInt(GameController::key, 0), 1) << "the level won stays won";
}

}  // namespace

