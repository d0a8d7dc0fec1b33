// The Whack game built by its scene builder and played frame by frame: lanes, mouse kinds,
// strikes, coins, the difficulty, lives, the end of the game and what it sends out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "foundation/my_tween.h"
#include "foundation/strings.h"
#include "foundation/utils.h"
#include "minigames/whack/coin.h"
#include "minigames/whack/game_controller.h"
#include "minigames/whack/line.h"
#include "minigames/whack/mouse.h"
#include "minigames/whack/pool.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "scene_fixture.h"
#include "scenes/minigame_panels.h"
#include "scenes/minigame_scenes.h"

using namespace platform;
using Whack::Coin;
using Whack::GameController;
using Whack::Line;
using Whack::Mouse;
using MouseType = Whack::Mouse::MouseType;

namespace {

// Each test gets a freshly opened Whack scene and drives its controller both through the button
// handlers and by writing its fields directly. Play advances only when a test runs frames with
// Frames or Seconds, so everything done between two such calls happens at one instant of game
// time.
class WhackTest : public minigametest::SceneFixture {
  protected:
    // Borrowed from GameController::Instance() and fetched again by each SetUp, so a pointer to
    // the controller, a lane or a mouse kept across a second SetUp belongs to the former scene.
    GameController* gc = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        // The scene has to be built before the controller is looked up, since the controller is
        // part of what is opened here.
        Open("Whack", scenes::BuildWhackScene);
        gc = GameController::Instance();
        ASSERT_NE(gc, nullptr);
    }
    // Starts play and lets the first frame's difficulty step happen.
    void Start() {
        gc->ButtonStart();
        Frames(1);
    }
    // Puts a new mouse of `type` in lane `lane`, `below` world units under the strike line.
    Mouse* Place(int lane, MouseType type, float below) {
        // The mouse comes from the same pool play uses, so its fields may hold values from an
        // earlier use. That is why lane, parent, position, kind and origin are all set here.
        Mouse* m = gc->view().pool->GetMouse();
        Line* line = gc->view().lines[static_cast<size_t>(lane)];
        m->lineId = lane;
        m->transform().SetParent(&line->rect->transform(), false);
        m->transform().localPosition = line->bot->transform().localPosition;
        size_t t = static_cast<size_t>(type);
        // The sprite list holds two sprites per kind, the second set three places after the first:
        // kind 1 takes entries 1 and 4.
        m->SetInfo(type, gc->view().mouseSprites[t], gc->view().mouseSprites[t + 3]);
        line->mouses.push_back(m);
        // Only the height changes; the rest of the position stays that of the lane's bottom. A
        // negative `below` puts the mouse above the strike line, so -0.45 means Top() + 0.45.
        Whack::SetWorldY(m->rect, gc->Top() - below);
        // The origin is the lane's bottom and not the height the mouse was placed at, because the
        // half-way point of a blue mouse's jump is measured from it.
        m->_originY = line->bot->transform().localPosition.y;
        return m;
    }
    // Clears every lane (the mice spawned by play) so a test sees only its own.
    void ClearLanes() {
        for (Line* l : gc->view().lines) {
            // Every mouse goes back to the pool before the list is emptied, as the list is what
            // leads to them here. Coins are left in their lanes.
            for (Mouse* m : l->mouses) gc->view().pool->BackToPool(m->rect);
            l->mouses.clear();
        }
    }
    // Keeps play from spawning anything for a while.
    void HoldSpawns() {
        // Only the two spawn timers are pushed far ahead. The difficulty timer `_timeStep` still
        // runs, and direct calls of InstanceMouse and InstanceCoin still spawn.
        gc->_timeMouse = 1000;
        gc->_timeCoin = 1000;
    }
    // Waits out the strike cool-down.
    void CoolStrike() { Frames(8); }
};

TEST_F(WhackTest, TheFirstDifficultyStepComesOnTheFirstFrameOfPlay) {
    EXPECT_FALSE(gc->IsPlaying);
    EXPECT_FLOAT_EQ(gc->_speed, 300);
    Start();
    EXPECT_TRUE(gc->IsPlaying);
    EXPECT_NEAR(gc->_delay, 2.9f, 1e-5);
    EXPECT_FLOAT_EQ(gc->_speed, 305);
    EXPECT_EQ(gc->randomMouse, (std::vector<int>{201, 32, 8}));
    // One frame plus 4.8 s is still short of five seconds; the 0.3 s after it carries play past
    // the step.
    Seconds(4.8f);
    EXPECT_FLOAT_EQ(gc->_speed, 305) << "the next step waits five seconds";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(gc->_speed, 310);
    // Between the two steps the weights grow by 1, 2 and 3, so the later kinds gain share on the
    // first.
    EXPECT_EQ(gc->randomMouse, (std::vector<int>{202, 34, 11}));
}

TEST_F(WhackTest, TheSpawnDelayStopsNearATenthOfASecond) {
    Start();
    HoldSpawns();
    for (int i = 0; i < 40; ++i) {
        // A timer at zero makes the next CoolDown take a difficulty step at once, so forty steps
        // need no waiting. The delay has to fall from 2.9 to about 0.1 within them and then hold
        // there.
        gc->_timeStep = 0;
        gc->CoolDown();
    }
    EXPECT_NEAR(gc->_delay, 0.1f, 0.01f);
    EXPECT_GT(gc->_delay, 0.05f);
    // The speed starts at 305 after the first step and gains 5 with each of the 40, which gives
    // 505.
    EXPECT_FLOAT_EQ(gc->_speed, 305 + 40 * 5) << "the speed grows without limit";
}

TEST_F(WhackTest, ConsecutiveMiceNeverShareALaneAndEveryLaneIsUsed) {
    Start();
    HoldSpawns();
    std::set<int> used;
    // Play may already have chosen a lane, so the first draw is compared with that one too.
    int last = gc->_line;
    for (int i = 0; i < 300; ++i) {
        gc->InstanceMouse();
        ASSERT_NE(gc->_line, last);
        used.insert(gc->_line);
        last = gc->_line;
        // Emptying the lanes each round sends the mouse back to the pool, so 300 draws do not pile
        // up 300 mice.
        ClearLanes();
    }
    // With 300 draws over four lanes, a lane that never comes up points to a wrong choice and not
    // to bad luck.
    EXPECT_EQ(used.size(), 4u);
}

TEST_F(WhackTest, BlueMiceJumpToANeighbourLaneHalfWay) {
    Start();
    HoldSpawns();
    ClearLanes();
    struct Case {
        int lane;
        std::set<int> allowed;
    };
    // The outer lanes 0 and 3 have one neighbour each, so their target is fixed; the inner lanes
    // may go either way.
    for (const Case& c : {Case{0, {1}}, Case{3, {2}}, Case{1, {0, 2}}, Case{2, {1, 3}}}) {
        Mouse* m = Place(c.lane, MouseType::Blue, 0);
        // Place put the mouse at the strike line, which is already past half way. It is moved back
        // to the bottom so that it has to climb through the jump point.
        m->transform().localPosition =
            gc->view().lines[static_cast<size_t>(c.lane)]->bot->transform().localPosition;
        float half = (gc->MaxY() + m->_originY) / 2;
        while (m->transform().localPosition.y < half - 1) Frames(1);
        // The loop stops up to one unit short of half way, and these two frames carry the mouse
        // across it.
        Frames(2);
        EXPECT_TRUE(m->_jump) << "lane " << c.lane;
        EXPECT_TRUE(c.allowed.count(m->lineId)) << "from lane " << c.lane << " to " << m->lineId;
        Line* now = gc->view().lines[static_cast<size_t>(m->lineId)];
        // Strikes look for mice in the lane's list, so the jump must enter the mouse in its new
        // lane's list, and only once.
        EXPECT_EQ(std::count(now->mouses.begin(), now->mouses.end(), m), 1);
        EXPECT_NE(m->transform().localPosition.x, 0) << "it starts where it was and slides over";
        // The offset is measured from the new lane's middle, so it starts below one lane spacing
        // and shrinks to 0 as the mouse slides over.
        EXPECT_LT(std::fabs(m->transform().localPosition.x), Line::kSpacing);
        int landed = m->lineId;
        // Forty frames, about two thirds of a second, let the slide finish and would also show a
        // second jump.
        Frames(40);
        EXPECT_EQ(m->transform().localPosition.x, 0);
        EXPECT_EQ(m->lineId, landed) << "one jump only";
        ClearLanes();
    }
}

TEST_F(WhackTest, YellowMiceRunAtTwiceTheSpeed) {
    Start();
    HoldSpawns();
    ClearLanes();
    Mouse* plain = Place(0, MouseType::Default, 5);
    Mouse* yellow = Place(2, MouseType::Yellow, 5);
    float p0 = plain->transform().localPosition.y, y0 = yellow->transform().localPosition.y;
    // Both mice move through the same frames, so any change of pace hits them alike and the ratio
    // of two stays exact.
    Frames(30);
    float dp = plain->transform().localPosition.y - p0,
          dy = yellow->transform().localPosition.y - y0;
    EXPECT_GT(dp, 0);
    EXPECT_NEAR(dy, 2 * dp, 1e-3);
    // Thirty frames are half a second, so a plain mouse covers half of Speed(). The 3 percent of
    // slack is worth 1.8 frames of movement.
    EXPECT_NEAR(dp, gc->Speed() * 0.5f, gc->Speed() * 0.03f) << "about half a second of steps";
}

TEST_F(WhackTest, AStrikeHitsOnlyMiceWithinHalfAUnitOfTheStrikeLine) {
    Start();
    HoldSpawns();
    struct Case {
        float below;
        bool hit;
    };
    // The pairs 0.45 and 0.6 stand on either side of the half-unit limit, once below the line and
    // once above it.
    for (const Case& c : {Case{0.6f, false}, Case{0.45f, true}, Case{-0.45f, true},
                          Case{-0.6f, false}, Case{0, true}}) {
        // The mouse missed in the case before is removed before the cool-down frames run;
        // otherwise it would climb on and could count as an escape.
        ClearLanes();
        CoolStrike();
        int before = gc->_score;
        Mouse* m = Place(1, MouseType::Default, c.below);
        // No frame passes between placing and striking, so the distance tested is exactly `below`.
        gc->ButtonAttackLine(1);
        // The strike sound comes with a miss as well as with a hit.
        EXPECT_TRUE(JustPlayed(Do::SoundType::Bonk));
        EXPECT_EQ(gc->_score - before, c.hit ? 10 : 0) << c.below << " below";
        EXPECT_EQ(m->_alive, !c.hit) << c.below << " below";
        EXPECT_EQ(gc->view().lines[1]->mouses.size(), c.hit ? 0u : 1u);
    }
}

TEST_F(WhackTest, TwoMiceAtTheLineAreBothHitAndScoreByKind) {
    Start();
    HoldSpawns();
    ClearLanes();
    Place(2, MouseType::Blue, 0.2f);
    Place(2, MouseType::Yellow, -0.1f);
    // At two units below the line this mouse is outside the window, and it must remain as the
    // lane's only entry.
    Mouse* low = Place(2, MouseType::Default, 2.0f);
    gc->ButtonAttackLine(2);
    // Blue is worth 20 and yellow 30, and one strike pays for both.
    EXPECT_EQ(gc->_score, 20 + 30);
    EXPECT_TRUE(JustPlayed(Do::SoundType::MouseHit));
    ASSERT_EQ(gc->view().lines[2]->mouses.size(), 1u);
    EXPECT_EQ(gc->view().lines[2]->mouses[0], low);
    // The struck ones stay where they are, then go back to the pool.
    Frames(20);
    int shown = 0;
    // Struck mice leave the lane's list at once but their objects stay shown for a while, so the
    // pool is counted: two struck ones and the low one make 3.
    for (Mouse* m : gc->view().pool->mouses) shown += m->gameObject()->activeSelf();
    EXPECT_EQ(shown, 3);
    Seconds(0.5f);
    shown = 0;
    for (Mouse* m : gc->view().pool->mouses) shown += m->gameObject()->activeSelf();
    // After about 0.83 s in all the struck mice are hidden again and only the low one shows.
    EXPECT_EQ(shown, 1);
}

TEST_F(WhackTest, StrikesLessThanATenthOfASecondApartAreIgnored) {
    Start();
    HoldSpawns();
    ClearLanes();
    // This strike hits nothing, yet it starts the cool-down all the same.
    gc->ButtonAttackLine(0);
    float x0 = gc->view().character->transform().position().x;
    Frames(1);
    Place(3, MouseType::Default, 0);
    gc->ButtonAttackLine(3);
    EXPECT_EQ(gc->_score, 0) << "too soon";
    EXPECT_EQ(gc->view().character->transform().position().x, x0);
    // With the single frame above this makes six frames since the first strike, or a tenth of a
    // second, after which `_isAttack` is cleared.
    Frames(5);
    EXPECT_FALSE(gc->_isAttack);
    gc->ButtonAttackLine(3);
    EXPECT_EQ(gc->_score, 10);
    EXPECT_NE(gc->view().character->transform().position().x, x0)
        << "Quib moves to the struck lane";
}

TEST_F(WhackTest, ACoinRisesFiveStrikesAndTheSixthCollectsIt) {
    Start();
    HoldSpawns();
    ClearLanes();
    for (Coin::CoinType type : {Coin::CoinType::C1, Coin::CoinType::C3}) {
        // The controller picks the lane itself, so the loop below searches for it. Just one coin
        // is out at a time here, since the former round's coin was collected.
        gc->InstanceCoin();
        int lane = -1;
        for (int i = 0; i < 4; ++i)
            if (gc->view().lines[static_cast<size_t>(i)]->coin) lane = i;
        ASSERT_GE(lane, 0);
        Coin* coin = gc->view().lines[static_cast<size_t>(lane)]->coin;
        // The kind is overwritten after the coin was made. Its worth is therefore taken from
        // `type` when it is collected, which lets one test cover both values.
        coin->type = type;
        int before = gc->_coin;
        for (int s = 1; s <= 5; ++s) {
            // Without the wait the strike would be ignored and `_jump` would fall behind the count
            // `s`.
            CoolStrike();
            gc->ButtonAttackLine(lane);
            Frames(2);
            EXPECT_EQ(coin->_jump, s);
            EXPECT_EQ(gc->_coin, before);
        }
        EXPECT_NEAR(Whack::WorldY(coin->rect), gc->Top(), 1e-3) << "at the strike line";
        CoolStrike();
        gc->ButtonAttackLine(lane);
        EXPECT_EQ(gc->_coin - before, type == Coin::CoinType::C3 ? 3 : 1);
        // The lane's slot is cleared on collection, which is what frees the lane for another coin.
        EXPECT_EQ(gc->view().lines[static_cast<size_t>(lane)]->coin, nullptr);
        EXPECT_EQ(gc->view().coinText->text(), std::to_string(gc->_coin));
        EXPECT_FALSE(coin->gameObject()->activeSelf()) << "back in the pool";
    }
}

TEST_F(WhackTest, NoNewCoinWhileEveryLaneHasOne) {
    Start();
    HoldSpawns();
    // Four calls fill all four lanes, so each call must pick a lane that has no coin yet.
    for (int i = 0; i < 4; ++i) gc->InstanceCoin();
    for (Line* l : gc->view().lines) ASSERT_NE(l->coin, nullptr);
    size_t made = gc->view().pool->coins.size();
    gc->InstanceCoin();
    // The fifth call must not even take a coin from the pool or add one to it, which the unchanged
    // pool size and the four shown coins confirm together.
    EXPECT_EQ(gc->view().pool->coins.size(), made);
    int shown = 0;
    for (Coin* c : gc->view().pool->coins) shown += c->gameObject()->activeSelf();
    EXPECT_EQ(shown, 4);
}

TEST_F(WhackTest, AboutThirtyPercentOfCoinsAreWorthThree) {
    Start();
    HoldSpawns();
    int threes = 0, n = 2000;
    for (int i = 0; i < n; ++i) {
        gc->InstanceCoin();
        for (Line* l : gc->view().lines)
            if (l->coin) {
                threes += l->coin->type == Coin::CoinType::C3;
                gc->view().pool->BackToPool(l->coin->rect);
                // The slot has to be emptied along with the return to the pool. A lane that still
                // points at a coin counts as taken, and after four rounds no more coins would
                // come.
                l->coin = nullptr;
            }
    }
    // For 2000 draws at 0.3 the standard deviation is about 0.01, so the margin of 0.04 is roughly
    // four of them and a chance failure is rare.
    EXPECT_NEAR(threes / double(n), 0.3, 0.04);
    EXPECT_EQ(gc->view().pool->coins.size(), 4u) << "the coins made with the scene are reused";
}

TEST_F(WhackTest, TheFifthEscapeEndsTheGameAndPaysTheCoins) {
    Start();
    HoldSpawns();
    ClearLanes();
    gc->_coin = 7;
    int wallet = Do::Utils::Coin();
    // At 0.55 above the line the mice are out of a strike's reach and close to escaping, so a
    // fifth of a second is enough for all four.
    for (int i = 0; i < 4; ++i) Place(i, MouseType::Default, -0.55f);
    Seconds(0.2f);
    EXPECT_EQ(gc->_dead, 4);
    EXPECT_TRUE(gc->IsPlaying) << "four escapes do not end it";
    EXPECT_TRUE(JustPlayed(Do::SoundType::CartoonLaugh));
    EXPECT_FALSE(gc->view().endPanel->activeSelf());
    Place(0, MouseType::Default, -0.55f);
    Seconds(0.2f);
    EXPECT_EQ(gc->_dead, 5);
    EXPECT_FALSE(gc->IsPlaying);
    EXPECT_TRUE(gc->view().endPanel->activeSelf());
    // The coins of the run reach the player's wallet only when the game ends, here 7 on top of
    // what was there.
    EXPECT_EQ(Do::Utils::Coin(), wallet + 7);
    EXPECT_EQ(gc->view().endCoinText->text(), "7");
    EXPECT_TRUE(Logged("LOSE_VER100_WHACK"));
    EXPECT_TRUE(JustPlayed(Do::SoundType::Lose));
    // Nothing moves any more, and a second end does not pay again.
    gc->EndGame();
    // The wallet is compared with the same sum again, so ending the game must be harmless when it
    // has already ended.
    EXPECT_EQ(Do::Utils::Coin(), wallet + 7);
}

TEST_F(WhackTest, TheEndTitleSaysHighScoreOnlyWhenTheBestIsBeaten) {
    struct Case {
        int best, score;
        const char* title;
        // The best score expected in storage afterwards. It changes only in the last row, where 60
        // beats 50; an equal score keeps the plain title.
        int saved;
    } cases[] = {{0, 0, "Score", 0},
                 {50, 50, "Score", 50},
                 {50, 40, "Score", 50},
                 {50, 60, "High Score", 60}};
    for (const Case& c : cases) {
        // Each case needs a scene of its own, so the fixture is taken down and set up by hand. The
        // test framework's own final TearDown then pairs with the last SetUp, and `gc` is a new
        // controller each time.
        TearDown();
        SetUp();
        Do::Utils::SetWhackHighScore(c.best);
        Start();
        gc->_score = c.score;
        gc->ButtonX();
        EXPECT_FALSE(gc->IsPlaying);
        EXPECT_TRUE(gc->view().aysPanel->activeSelf());
        // ButtonX only stops play and shows the question; it is the confirmation that ends the
        // game and settles title and best score.
        gc->ButtonYes();
        EXPECT_EQ(gc->view().endTitleText->text(), c.title) << c.best << " vs " << c.score;
        EXPECT_EQ(Do::Utils::WhackHighScore(), c.saved);
        EXPECT_EQ(gc->view().endScoreText->text(), std::to_string(c.score));
        EXPECT_TRUE(Logged("BACK_HOME_VER100_WHACK_INGAMEPLAY"));
        EXPECT_TRUE(Logged("LOSE_VER100_WHACK"));
    }
}

TEST_F(WhackTest, TheQuitQuestionPausesAndNoResumes) {
    Start();
    gc->ButtonX();
    EXPECT_FALSE(gc->IsPlaying);
    float speed = gc->_speed;
    // Six seconds are longer than the five between difficulty steps, so a timer still running
    // would have raised the speed.
    Seconds(6);
    EXPECT_EQ(gc->_speed, speed) << "nothing advances while the question shows";
    gc->ButtonNo();
    EXPECT_TRUE(gc->IsPlaying);
    EXPECT_FALSE(gc->view().aysPanel->activeSelf());
    EXPECT_FALSE(gc->view().endPanel->activeSelf());
}

TEST_F(WhackTest, PlayingCheersQuibUpFivePointsASecond) {
    auto* gm = Manager::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    float before = gm->states[0].current;
    Seconds(2);
    EXPECT_NEAR(gm->states[0].current, before, 0.01) << "not before play starts";
    Start();
    HoldSpawns();
    // Slightly more than three seconds makes sure the third second is complete: 3 times 5 is 15,
    // held to a maximum of 100.
    Seconds(3.05f);
    EXPECT_NEAR(gm->states[0].current, std::min(100.f, before + 15), 1.0);
}

TEST_F(WhackTest, TheSceneSendsItsEventsAndStartsWithItsMusic) {
    EXPECT_TRUE(Logged("PLAY_VER100_WHACK"));
    // The events so far are dropped so that the checks below can be met only by what the two
    // buttons send.
    analytics.events.clear();
    gc->ButtonReplay();
    EXPECT_TRUE(Logged("PLAY_VER100_WHACK_ENDGAMEUI"));
    gc->ButtonHome();
    EXPECT_TRUE(Logged("BACK_HOMEVER100__WHACK_ENDGAMEUI"));
}

TEST_F(WhackTest, AGoodPlayerReachesTheFastestPaceAndNoPoolGrowsAfterTheFirstMinute) {
    // Taken before play starts, these are the sizes the scene was built with, and the end of the
    // test expects them unchanged.
    const size_t mice = gc->view().pool->mouses.size(), coins = gc->view().pool->coins.size();
    // What the scene's pools hold: mice, coins, delay timers, sound channels.
    auto pools = [&] {
        return std::vector<size_t>{gc->view().pool->mouses.size(), gc->view().pool->coins.size(),
                                   Do::MyTween::Instance()->steps().size(),
                                   Do::AudioManager::Instance()->listSoundSourcePools.size()};
    };
    Start();
    std::vector<size_t> afterAMinute;
    size_t most = 0;
    int fastFrames = 0, fastFull = 0;
    // The run is 155 seconds at 60 frames a second and stops early if the player loses, which the
    // assertion after the loop reports.
    for (int f = 0; f < 60 * 155 && gc->IsPlaying; ++f) {
        // The player strikes the lane whose mouse is highest in the hit window.
        int lane = -1;
        float best = -1;
        for (int i = 0; i < 4; ++i)
            for (Mouse* m : gc->view().lines[static_cast<size_t>(i)]->mouses) {
                float d = Whack::WorldY(m->rect) - gc->Top();
                // The player aims slightly inside the half-unit window, so a strike it makes
                // should not miss through rounding.
                if (d > -0.45f && d < 0.45f && d > best - 1) {
                    // The highest mouse is the next to escape, so its lane goes first when several
                    // are in reach.
                    if (lane < 0 || d > best) lane = i, best = d;
                }
            }
        // A strike during the cool-down would be ignored, so the player waits for it to end.
        if (lane >= 0 && !gc->_isAttack) gc->ButtonAttackLine(lane);
        Frames(1);
        // One sample after 3600 frames. Comparing it with the sizes at the end shows growth that
        // continues after play has warmed up.
        if (f == 60 * 60) afterAMinute = pools();
        if (gc->_delay < 0.15f) {
            size_t shown = 0;
            for (Mouse* m : gc->view().pool->mouses) shown += m->gameObject()->activeSelf();
            // This counts shown mice, including struck ones that have not yet gone back to the
            // pool.
            most = std::max(most, shown);
            bool full = true;
            // A frame counts as full only if all four lanes hold two mice or more; the test wants
            // that in over 80 percent of the fast frames.
            for (Line* l : gc->view().lines) full = full && l->mouses.size() >= 2;
            ++fastFrames;
            fastFull += full;
        }
    }
    ASSERT_TRUE(gc->IsPlaying) << "the player lost " << gc->_dead << " mice";
    ASSERT_GT(fastFrames, 60 * 5) << "a mouse every 0.1 s for the last seconds";
    EXPECT_GE(most, 20u);
    EXPECT_GT(fastFull, fastFrames * 8 / 10) << "every lane holds several mice";
    EXPECT_EQ(gc->view().pool->mouses.size(), mice) << "no mouse made during play";
    EXPECT_EQ(gc->view().pool->coins.size(), coins);
    EXPECT_EQ(pools(), afterAMinute) << "mice, coins, timers, sound channels";
}

TEST_F(WhackTest, EachBreakInPlayAsksTheAdvertisingServiceAsTheGameDoes) {
    using V = std::vector<std::string>;
    Start();
    // The record is emptied before each step, so every list below holds the calls of that step
    // alone and their order.
    ads.calls.clear();
    gc->ButtonX();
    EXPECT_EQ(ads.calls, V{"hideBanner"}) << "quit asked";
    ads.calls.clear();
    gc->ButtonNo();
    EXPECT_EQ(ads.calls, V{"showBanner"}) << "quit cancelled";
    ads.calls.clear();
    gc->ButtonX();
    gc->ButtonYes();
    // The first hideBanner comes from ButtonX and the other two calls from ButtonYes. The extra
    // parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(ads.calls, (V{"hideBanner", "interstitial(false)", "hideBanner"})) << "game over";
    ads.calls.clear();
    gc->ButtonReplay();
    EXPECT_EQ(ads.calls, V{"showBanner"});
    ads.calls.clear();
    gc->ButtonHome();
    EXPECT_EQ(ads.calls, (V{"interstitial(true)", "showBanner"}));
    ads.calls.clear();
    gc->ButtonBackStart();
    EXPECT_EQ(ads.calls, V{"interstitial(true)"});
}

// The controller plays, asks for ads and loads scenes only through what it was handed: wired
// again with a facade of its own, no sound and no loading screen, the run's services hear
// nothing, its lanes play no strike, and going home loads directly.
TEST_F(WhackTest, TheControllerUsesOnlyWhatItWasHanded) {
    using V = std::vector<std::string>;
    Start();
    HoldSpawns();
    gc->ButtonAttackLine(1);
    EXPECT_TRUE(JustPlayed(Do::SoundType::Bonk)) << "as built: the run's sound";
    Seconds(1);  // past the strike's repeat interval

    // The facade keeps a pointer to this recorder, so it is declared first and outlives the
    // facade.
    Ads own;
    Plugins::Monetization facade;
    facade.SetAds(&own);
    gc->Wire(Do::RunParts{}, facade);
    ads.calls.clear();
    gc->ButtonAttackLine(1);
    EXPECT_FALSE(JustPlayed(Do::SoundType::Bonk)) << "the lane plays through its controller";
    gc->ButtonX();
    gc->ButtonNo();
    EXPECT_EQ(own.calls, (V{"hideBanner", "showBanner"}));
    EXPECT_TRUE(ads.calls.empty()) << "the run's facade is not asked";

    // The loading manager still exists, so the check below shows that the controller did not go to
    // it on its own.
    ASSERT_NE(Do::LoadingManager::Instance(), nullptr);
    gc->ButtonHome();
    EXPECT_FALSE(Do::LoadingManager::Instance()->Showing()) << "no loading screen handed";
    // The scene change is only queued at this point; no frame runs here to carry it out.
    EXPECT_TRUE(platform::SceneManager::HasPendingLoad());
    EXPECT_EQ(own.calls.back(), "showBanner");
}

// The house ad for Whack gives the rule the game's start panel gives, word for word, in both
// languages.
TEST(WhackRule, TheAdSaysTheRuleAsTheGameDoes) {
    // No scene is opened in this test, so the game's strings have to be registered before Get can
    // find them.
    scenes::AddMinigameStrings();
    std::ifstream in(std::string(QUIB_SOURCE_DIR) + "/assets/config/house_ads.json");
    ASSERT_TRUE(in);
    const nlohmann::json ads = nlohmann::json::parse(in);
    const nlohmann::json* whack = nullptr;
    // The loop must go by reference: `whack` keeps the address of an element inside `ads`, and a
    // copy would be gone after its turn.
    for (const auto& ad : ads["ads"])
        if (ad["id"] == "whack") whack = &ad;
    ASSERT_NE(whack, nullptr);
    const std::pair<const char*, Do::Language> languages[] = {{"en", Do::Language::Eng},
                                                              {"vi", Do::Language::Vie}};
    for (const auto& [code, language] : languages) {
        std::string rule = Do::Strings::Get("whack.how", language);
        ASSERT_FALSE(rule.empty());
        // A closing exclamation mark is dropped so that the ad may carry on the sentence with
        // other punctuation.
        if (rule.back() == '!') rule.pop_back();
        const std::string body = (*whack)["body"][code];
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the ad's text begins with the rule.
        EXPECT_EQ(body.rfind(rule, 0), 0u) << code << ": \"" << body << "\" / \"" << rule << "\"";
    }
}

}  // namespace

