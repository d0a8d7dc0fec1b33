// The Hungry game built by its scene builder and played frame by frame with a finger on
// levels written for each test: strokes on closed and open levels, the step back, a release
// one chicken short, a two-point level, the win with its jumps, the food's flight and the
// meal, the last level repeated, the hint and its video, faulty level lists, the quit, and
// the pools.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "foundation/audio_manager.h"
#include "foundation/my_tween.h"
#include "foundation/utils.h"
#include "minigames/common/celebration.h"
#include "minigames/common/level_notice.h"
#include "minigames/hungry/chicken.h"
#include "minigames/hungry/game_controller.h"
#include "minigames/hungry/line.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/skeleton/skeleton_animation.h"
#include "scene_fixture.h"
#include "scenes/minigame_scenes.h"

using namespace platform;
using Hungry::Chicken;
using Hungry::GameController;

namespace {

// Held in a global because the fixture's Open takes a plain function pointer as the builder, so
// the path cannot be captured. OpenRaw sets it before each opening.
std::string g_levels;  // the level list the next scene reads

// Swaps the level file after the builder has made the controller. This works because the
// controller reads the list later, in the frames OpenRaw waits through for loaded().
void BuildWithTestLevels() {
    scenes::BuildHungryScene();
    GameObject::Find("GameController")->GetComponent<GameController>()->levelFile = g_levels;
}

// Level lists written for the tests.
const char* kSquare = R"({"ClosePath": true, "Points": [[-1, 1], [1, 1], [1, -1], [-1, -1]]})";
const char* kOpenThree = R"({"ClosePath": false, "Points": [[-1.2, 0.8], [0, -0.8], [1.2, 0.8]]})";
const char* kOpenFour =
    R"({"ClosePath": false, "Points": [[-1.5, 1], [-0.5, -1], [0.5, 1], [1.5, -1]]})";
// Closing a path of two would ask for 0, 1, 0, and the last step goes straight back to the chicken
// just left, which the game refuses. So the flag has to be dropped for such a level.
const char* kTwoClosed = R"({"ClosePath": true, "Points": [[-1, 0], [1, 0]]})";
const char* kSix =
    R"({"ClosePath": true, "Points": [[-1.5, 1.5], [0, 1.5], [1.5, 1.5], [1.5, -1.5], [0, -1.5], [-1.5, -1.5]]})";

// Drives the real controller with queued pointer events and reads its lists directly: _exists
// holds the chickens still to be joined, _selects the ones joined in stroke order, and _lines the
// pool of segments, hidden ones included.
class HungryTest : public minigametest::SceneFixture {
  protected:
    GameController* gc = nullptr;

    // No finger is left down from an earlier test.
    void SetUp() override {
        SceneFixture::SetUp();
        Input::Reset();
    }

    // Writes the level list (raw level texts) and opens the scene on saved level `saved`.
    void OpenWith(const std::vector<std::string>& levels, int saved = 0) {
        std::string text = "{\"Levels\": [";
        for (size_t i = 0; i < levels.size(); ++i) text += (i ? ", " : "") + levels[i];
        OpenRaw(text + "]}", saved);
    }
    void OpenRaw(const std::string& text, int saved = 0) {
        // The counter makes a new name for each opening (levels1.json, levels2.json). It keeps
        // counting when a test calls TearDown and SetUp itself, since the fixture object and its
        // directory stay the same.
        g_levels = dir.File("levels" + std::to_string(++opened_) + ".json");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the scene reads it.
        std::ofstream(g_levels) << text;
        // Must come before Open, because the controller picks its level while loading. It is set
        // every time, as a test that opens several scenes may have won a level in the same profile
        // directory.
        Do::Utils::SetHungryLevel(saved);
        Open("Hungry", BuildWithTestLevels);
        // Taken again after each opening; a pointer kept from the scene before it must not be
        // used.
        gc = GameObject::Find("GameController")->GetComponent<GameController>();
        ASSERT_NE(gc, nullptr);
        ASSERT_TRUE(Until([&] { return gc->loaded(); }, 120));
    }
    // Frames until `pred` holds (at most `max`); true if it did.
    template <class P>
    bool Until(P pred, int max = 600) {
        // The condition is tested before the first frame, so one that already holds costs no time.
        // With max = 20 there are at most 20 frames and 21 tests, the last one after the loop.
        for (int i = 0; i < max; ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // The world centre of chicken `id` of the level.
    Vector2 At(int id) const {
        // Reads the live position, so the answer changes while a chicken jumps; tests that compare
        // places save them before the win.
        Vector3 p = gc->_total[id]->transform().position();
        return {p.x, p.y};
    }
    // One pointer event at world point `w`, then a frame.
    void Finger(PointerKind kind, Vector2 w) {
        // Goes through the game's own camera, so tests speak in level coordinates whatever the
        // screen size. The frame that follows lets the game take this event before the next one is
        // queued.
        Input::QueuePointer(kind, gc->view().mainCamera->WorldToScreenPoint({w.x, w.y, 0}));
        Frames(1);
    }
    // A stroke through the chickens `ids` (the finger jumps from centre to centre); lifted
    // at the end unless `lift` is false.
    void Stroke(const std::vector<int>& ids, bool lift = true) {
        // Needs at least one id. Each event takes one frame: {0, 1, 2} is a Down, two Moves and an
        // Up, four frames in all. With `lift` false the finger stays down and later Moves continue
        // the same stroke.
        Finger(PointerKind::Down, At(ids[0]));
        for (size_t i = 1; i < ids.size(); ++i) Finger(PointerKind::Move, At(ids[i]));
        if (lift) Finger(PointerKind::Up, At(ids.back()));
    }
    // A touch on the field away from every chicken.
    void TouchGrass() {
        // The levels that use this touch have no chicken above y = 1, so 2.4 is well clear of
        // them.
        Finger(PointerKind::Down, {0, 2.4f});
        Finger(PointerKind::Up, {0, 2.4f});
    }
    std::vector<int> Ids(const std::vector<Chicken*>& list) const {
        std::vector<int> out;
        for (const Chicken* c : list) out.push_back(c->Id);
        return out;
    }
    int LinesShown() const {
        int n = 0;
        for (const Hungry::Line* l : gc->_lines) n += l->ActiveSelf() ? 1 : 0;
        return n;
    }
    // Seconds the hint takes to come to its static path on a path of `segments`.
    static float HintSeconds(int segments) { return 3 * (segments * 0.2f + 0.5f) + 0.1f; }
    // The error lines about the levels (the scene's services log others).
    std::vector<std::string> HungryErrors() const {
        std::vector<std::string> out;
        for (const std::string& e : errors)
            if (e.find("Hungry") != std::string::npos) out.push_back(e);
        return out;
    }
    std::string Animation() const { return gc->view().anim->AnimationName(); }
    int opened_ = 0;
};

TEST_F(HungryTest, AClosedLevelOfFourIsWonByComingBackToTheFirstChicken) {
    OpenWith({kSquare, kOpenThree});
    EXPECT_TRUE(gc->ClosePath());
    EXPECT_EQ(gc->_max, 5) << "four chickens and the way back";
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(gc->view().levelText->text(), "Level 1");
    EXPECT_TRUE(Logged("PLAY_VER100_HUNGRY_001"));
    EXPECT_TRUE(gc->view().startMark->activeSelf()) << "the first chicken wears the ring";
    // The reward is checked as a difference, so the test does not depend on the coins a new
    // profile starts with.
    const int wallet = Do::Utils::Coin();

    Stroke({0, 1, 2, 3}, false);
    // Chicken 0 was taken off once when the stroke began; its second entry, the way back, is what
    // keeps the level unfinished here.
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{0})) << "the first chicken once more";
    EXPECT_EQ(LinesShown(), 3);
    // Joining 0 again is allowed because it is still in _exists and the chicken just before 3 is
    // 2, not 0.
    Finger(PointerKind::Move, At(0));
    EXPECT_TRUE(gc->_exists.empty());
    EXPECT_EQ(Ids(gc->_selects), (std::vector<int>{0, 1, 2, 3, 0}));
    EXPECT_EQ(LinesShown(), 4);
    EXPECT_FALSE(gc->_over) << "won when the finger lifts";
    Finger(PointerKind::Up, At(0));

    EXPECT_TRUE(gc->_over);
    EXPECT_EQ(gc->_max, 4) << "now the number of chickens";
    EXPECT_EQ(LinesShown(), 0);
    EXPECT_EQ(Do::Utils::HungryLevel(), 1);
    EXPECT_EQ(Do::Utils::Coin(), wallet + 10);
    EXPECT_TRUE(Logged("WIN_VER100_HUNGRY_001"));
    EXPECT_TRUE(JustPlayed(Do::SoundType::OpenMouth));
    EXPECT_EQ(Animation(), GameController::kWaitFood);
    EXPECT_FALSE(gc->view().startMark->activeSelf());
    // The chickens jump onto the food's place and vanish as they land.
    Seconds(0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(gc->_total[i]->gameObject()->activeSelf());
    // Only chicken 0 is polled, so the loop below also checks that all four vanish in the same
    // frame. The landing must fall between 0.25 s and about 0.58 s after the win.
    ASSERT_TRUE(Until([&] { return !gc->_total[0]->gameObject()->activeSelf(); }, 20));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(gc->_total[i]->gameObject()->activeSelf());
        Vector3 p = gc->_total[i]->transform().position();
        EXPECT_NEAR(p.x, gc->_foodOrigin.x, 1e-3);
        EXPECT_NEAR(p.y, gc->_foodOrigin.y, 1e-3);
    }
    // The food flies to Quib in half a second; then he chews.
    EXPECT_TRUE(gc->view().food->activeSelf());
    Seconds(0.25f);
    float y = gc->view().food->transform().position().y;
    EXPECT_LT(y, gc->_foodOrigin.y) << "on its way down to Quib";
    ASSERT_TRUE(Until([&] { return !gc->view().food->activeSelf(); }, 30));
    EXPECT_NEAR(gc->view().food->transform().position().y, gc->_foodOrigin.y, 1e-4) << "put back";
    EXPECT_EQ(Animation(), GameController::kChew);
    EXPECT_TRUE(JustPlayed(Do::SoundType::Eat));
    // Stops just short of the 2 s of chewing; the next wait allows 20 more frames, a third of a
    // second, so the panel's moment is held from both sides.
    Seconds(1.9f);
    EXPECT_FALSE(gc->view().win->activeSelf());
    ASSERT_TRUE(Until([&] { return gc->view().win->activeSelf(); }, 20)) << "the panel 2 s later";
    EXPECT_EQ(Animation(), GameController::kIdle);
    EXPECT_TRUE(JustPlayed(Do::SoundType::Win));
    EXPECT_TRUE(gc->view().par->playing());
    EXPECT_EQ(gc->view().coinText->text(), std::to_string(wallet + 10));
    EXPECT_EQ(gc->view().winCoinText->text(), "+10");
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"interstitial(false)", "hideBanner"}));
    // Input is over: a stroke does nothing.
    Stroke({0, 1});
    EXPECT_TRUE(gc->_selects.empty() || gc->_over);

    gc->ButtonNext();
    EXPECT_FALSE(gc->view().win->activeSelf());
    EXPECT_FALSE(gc->_over);
    // Levels count from 0 in the controller and in the saved value, but from 1 in the event names
    // and on the label, hence 002 just below.
    EXPECT_EQ(gc->_level, 1);
    EXPECT_EQ(gc->_max, 3);
    EXPECT_TRUE(Logged("PLAY_VER100_HUNGRY_002"));
    EXPECT_TRUE(Logged("PLAY_VER100_HUNGRY_ENDGAMEUI"));
    EXPECT_EQ(ads.calls.back(), "showBanner");
}

TEST_F(HungryTest, AStepStraightBackAndChickensAlreadyJoinedAreIgnored) {
    OpenWith({kSquare});
    // Chicken 0 is still wanted for closing the path, yet it is refused here because it is the one
    // just before 1. The rule against stepping back wins over the list of chickens to join.
    Stroke({0, 1, 0}, false);
    EXPECT_EQ(Ids(gc->_selects), (std::vector<int>{0, 1})) << "no straight step back to 0";
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(LinesShown(), 1);
    Finger(PointerKind::Move, At(2));
    Finger(PointerKind::Move, At(1));  // joined already, and straight back
    // The one just before 2 is 1, so 0 is no step back, and its second entry in _exists lets it be
    // joined. Only 3 is then left.
    Finger(PointerKind::Move, At(0));  // joined, but still to be joined once more
    EXPECT_EQ(Ids(gc->_selects), (std::vector<int>{0, 1, 2, 0}));
    Finger(PointerKind::Move, At(2));  // the one just before: straight back
    Finger(PointerKind::Move, At(3));
    EXPECT_EQ(Ids(gc->_selects), (std::vector<int>{0, 1, 2, 0, 3}));
    EXPECT_TRUE(gc->_exists.empty()) << "every chicken joined, the first one twice";
    // The stroke ends on 3, not on 0, and still wins: what counts at the release is that _exists
    // is empty, not the order in which it was emptied.
    Finger(PointerKind::Up, At(3));
    EXPECT_TRUE(gc->_over);
}

TEST_F(HungryTest, AnOpenLevelMayBeStartedOnAnyChicken) {
    const std::vector<std::vector<int>> strokes = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& stroke : strokes) {
        // Ends the scene the framework's SetUp or the last round left and starts afresh. Calling
        // the two in this order keeps them paired with the framework's own SetUp before the test
        // and TearDown after it.
        TearDown();
        SetUp();
        OpenWith({kOpenThree});
        EXPECT_FALSE(gc->ClosePath());
        EXPECT_EQ(gc->_max, 3);
        Stroke(stroke);
        EXPECT_TRUE(gc->_over) << "starting on chicken " << stroke[0];
        EXPECT_EQ(Ids(gc->_selects), stroke);
    }
}

TEST_F(HungryTest, ReleasingOneChickenShortMakesTheJoinedOnesPulseAndStartsAgain) {
    OpenWith({kOpenFour});
    // Three of four are joined at the release, so _exists still holds 3 and the attempt is undone
    // instead of won.
    Stroke({0, 1, 2});
    EXPECT_FALSE(gc->_over);
    EXPECT_TRUE(gc->_selects.empty());
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gc->_select, nullptr);
    EXPECT_EQ(LinesShown(), 0) << "the segments vanish";
    for (const Chicken* c : gc->_total)
        EXPECT_EQ(c->spriteRenderer->sprite.texture, gc->view().unSelected.texture);
    Seconds(0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gc->_total[i]->transform().localScale.x, 1.1f, 0.02f);
    // Compared exactly, unlike the others: a scale that was never animated is still precisely 1.
    EXPECT_EQ(gc->_total[3]->transform().localScale.x, 1) << "the one not joined stays still";
    Seconds(0.25f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(gc->_total[i]->transform().localScale.x, 1);
    EXPECT_EQ(Do::Utils::HungryLevel(), 0);
    // A whole stroke now wins: nothing of the failed one is left over.
    Stroke({3, 2, 1, 0});
    EXPECT_TRUE(gc->_over);
}

TEST_F(HungryTest, ATwoPointLevelMarkedClosedIsPlayedOpen) {
    OpenWith({kTwoClosed});
    EXPECT_FALSE(gc->ClosePath());
    EXPECT_EQ(gc->_max, 2);
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{0, 1}));
    EXPECT_FALSE(gc->view().startMark->activeSelf());
    // One segment gives 3 * (1 * 0.2 + 0.5) + 0.1 = 2.2 s, enough for three rounds and the static
    // path.
    Seconds(HintSeconds(1));
    EXPECT_EQ(LinesShown(), 1) << "a hint of one segment";
    Stroke({1, 0});
    EXPECT_TRUE(gc->_over);
    // Four seconds cover the jump, the half-second flight of the food and the 2 s of chewing.
    ASSERT_TRUE(Until([&] { return gc->view().win->activeSelf(); }, 60 * 4));
}

TEST_F(HungryTest, TheLastLevelWonSavesOnePastItAndIsPlayedAgain) {
    // A saved level far past a list of two must be brought back to index 1 rather than read out of
    // range.
    OpenWith({kOpenThree, kSquare}, 999);
    EXPECT_EQ(gc->_level, 1) << "past the end: the last level";
    EXPECT_EQ(gc->view().levelText->text(), "Level 2");
    std::vector<Vector2> before;
    for (int i = 0; i < 4; ++i) before.push_back(At(i));
    Stroke({0, 1, 2, 3, 0});
    ASSERT_TRUE(gc->_over);
    // The saved value equals the number of levels, 2, which is again past the end. The next
    // opening or ButtonNext therefore comes back to the last level, and winning that again must
    // not raise it further.
    EXPECT_EQ(Do::Utils::HungryLevel(), 2) << "one beyond the last";
    EXPECT_TRUE(Logged("WIN_VER100_HUNGRY_002"));
    ASSERT_TRUE(Until([&] { return gc->view().win->activeSelf(); }, 60 * 4));
    gc->ButtonNext();
    EXPECT_EQ(gc->_level, 1) << "the last level again";
    EXPECT_EQ(gc->_max, 5);
    // The win moved these chickens to the food's place and hid them, so a replay has to show them
    // and put them back.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(gc->_total[i]->gameObject()->activeSelf());
        EXPECT_NEAR(At(i).x, before[i].x, 1e-5);
        EXPECT_NEAR(At(i).y, before[i].y, 1e-5);
    }
    Stroke({0, 1, 2, 3, 0});
    EXPECT_TRUE(gc->_over);
    EXPECT_EQ(Do::Utils::HungryLevel(), 2);
}

TEST_F(HungryTest, TheHintPlaysThreeRoundsThenShowsThePathUntilATouch) {
    OpenWith({kSquare});
    EXPECT_TRUE(gc->HintRunning()) << "free at the start of the level";
    // From a known moment: a touch stops it, the button starts it again.
    TouchGrass();
    EXPECT_FALSE(gc->HintRunning());
    gc->ButtonHint();
    ASSERT_TRUE(gc->HintRunning());
    // Forgets the calls made so far, so that the lists checked below hold only what is asked from
    // here on.
    ads.calls.clear();
    // Each step grows out of its chicken in 0.2 s and is gone 0.2 s later.
    Seconds(0.1f);
    ASSERT_EQ(LinesShown(), 1);
    const Hungry::Line* first = nullptr;
    for (const Hungry::Line* l : gc->_lines)
        if (l->ActiveSelf()) first = l;
    EXPECT_NEAR(first->Length(), 1.f, 0.1f) << "half of the 2-unit side";
    Seconds(0.15f);
    // At about 0.25 s the first step is fully grown and stays until 0.4 s, while the second has
    // been growing since 0.2 s.
    EXPECT_EQ(LinesShown(), 2);
    Seconds(0.35f);
    EXPECT_LE(LinesShown(), 2) << "steps hide behind themselves";
    // HintSeconds(4) is 3 * (4 * 0.2 + 0.5) + 0.1 = 4 s, and 0.1 + 0.15 + 0.35 = 0.6 s of it has
    // already run.
    Seconds(HintSeconds(4) - 0.6f);
    EXPECT_FALSE(gc->HintRunning());
    EXPECT_FALSE(gc->_routine);
    ASSERT_EQ(LinesShown(), 4) << "the whole closed path stays";
    for (const Hungry::Line* l : gc->_lines) {
        if (!l->ActiveSelf()) continue;
        EXPECT_EQ(l->ren->color, l->colorOff);
        EXPECT_NEAR(l->Length(), 2, 1e-4);
    }
    EXPECT_EQ(gc->_lines.size(), 16u) << "the segments made with the scene are reused";

    // The hint button while the path shows: ignored.
    gc->ButtonHint();
    EXPECT_EQ(LinesShown(), 4);
    // The static path is not a running routine, so the button has to be held off by the path
    // itself being on show, not by _routine.
    EXPECT_FALSE(gc->_routine);
    EXPECT_TRUE(ads.calls.empty()) << "no video asked";

    // A touch hides the path; now the hint costs a video and plays again, the level as it was.
    TouchGrass();
    EXPECT_EQ(LinesShown(), 0);
    std::vector<Vector2> before;
    for (int i = 0; i < 4; ++i) before.push_back(At(i));
    for (int round = 0; round < 2; ++round) {
        gc->ButtonHint();
        EXPECT_TRUE(gc->HintRunning());
        Seconds(HintSeconds(4));
        EXPECT_EQ(LinesShown(), 4);
        // Hides the static path; without this touch the next round's button press would be
        // ignored.
        TouchGrass();
    }
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"reward", "reward"}));
    EXPECT_EQ(gc->_max, 5);
    EXPECT_EQ(Ids(gc->_exists), (std::vector<int>{0, 1, 2, 3, 0}));
    // Compared exactly: the hint only draws segments and may not move a chicken at all.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i).x, before[i].x);
    // The player's stroke after a hint: no stale hide takes a drawn segment away.
    gc->ButtonHint();
    // Interrupts the first round while two steps wait to be hidden, at about 0.4 s and 0.6 s. The
    // half second after the stroke runs past both moments, so a hide left pending would remove a
    // segment the player drew from the same pool.
    Seconds(0.3f);
    Stroke({0, 1, 2}, false);
    Seconds(0.5f);
    EXPECT_EQ(LinesShown(), 2);
    for (const Hungry::Line* l : gc->_lines) {
        if (!l->ActiveSelf()) continue;
        // The colour tells a drawn segment from one of the hint, which uses colorOff.
        EXPECT_EQ(l->ren->color, l->colorOn);
    }
}

TEST_F(HungryTest, AVideoNotWatchedLeavesTheHintOffUntilTheNextTouch) {
    OpenWith({kOpenFour});
    TouchGrass();
    EXPECT_FALSE(gc->HintRunning()) << "a touch stops the free hint";
    ads.reward = false;
    gc->ButtonHint();
    // A set _routine with no hint running is the state after a refused video. It blocks the button
    // until a touch clears it, which is why the second press below asks for nothing.
    EXPECT_TRUE(gc->_routine.has_value());
    EXPECT_FALSE(gc->HintRunning());
    gc->ButtonHint();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"reward"})) << "ignored until a touch";
    TouchGrass();
    EXPECT_FALSE(gc->_routine.has_value());
    ads.reward = true;
    gc->ButtonHint();
    EXPECT_TRUE(gc->HintRunning());
    // While the player draws, the button is ignored.
    Stroke({0, 1}, false);
    gc->ButtonHint();
    EXPECT_FALSE(gc->HintRunning());
    // Two requests in all: the refused one and the one after the touch. The press during the
    // stroke added none.
    EXPECT_EQ(ads.calls.size(), 2u);
}

TEST_F(HungryTest, AFaultyLevelPlaysTheOneBeforeItAndNoPlayableLevelGoesHome) {
    // Saved level 2 is the third entry, which has no points, so the controller steps back to index
    // 1.
    OpenWith({kOpenThree, kSquare, R"({"ClosePath": true})"}, 2);
    EXPECT_EQ(gc->_level, 1) << "the level before the faulty one";
    ASSERT_EQ(HungryErrors().size(), 1u);
    // The message counts levels from 1, so index 2 is reported as level 3.
    EXPECT_EQ(HungryErrors()[0], R"(Hungry.json level 3: "Points" is missing)");
    EXPECT_FALSE(gc->view().levelNotice->shown());
    Stroke({0, 1, 2, 3, 0});
    EXPECT_TRUE(gc->_over) << "and it plays";

    // A null `error` means the list itself is well formed but empty, so only the general message
    // is expected.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{\"Levels\": [", "Hungry.json: the level is not valid JSON"},
        {R"({"Levels": 3})", R"(Hungry.json: "Levels" must be an array of levels)"},
        {R"({"Levels": [{"ClosePath": 1, "Points": [[0, 0]]}]})",
         R"(Hungry.json level 1: "ClosePath" must be true or false)"},
        {R"({"Levels": []})", nullptr},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // SetUp does not empty this list, so the messages of the case before would otherwise be
        // counted again.
        errors.clear();
        OpenRaw(c.text);
        std::vector<std::string> expected;
        // Order matters in the comparison: the particular fault is logged first, then the message
        // that nothing can be played.
        if (c.error) expected.push_back(c.error);
        expected.push_back("Hungry: no level can be played");
        EXPECT_EQ(HungryErrors(), expected) << c.text;
        // The game counts as over from the start. With _total empty there is no chicken to aim at,
        // so the touch below goes to the bare field.
        EXPECT_TRUE(gc->_over);
        EXPECT_TRUE(gc->view().levelNotice->shown());
        EXPECT_TRUE(gc->_total.empty());
        TouchGrass();
        Seconds(2);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Hungry") << "the notice is read first";
        Seconds(3);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home") << c.text;
    }
}

TEST_F(HungryTest, TheQuitQuestionAndTheWayHome) {
    OpenWith({kOpenThree});
    gc->ButtonBack(true);
    EXPECT_TRUE(gc->view().yn->activeSelf());
    Stroke({0, 1, 2});
    EXPECT_FALSE(gc->_over) << "the question lies over the field";
    gc->ButtonBack(false);
    // Lets a frame pass after the question is closed before the field is looked at again.
    Frames(1);
    EXPECT_FALSE(gc->view().yn->activeSelf());
    gc->ButtonBack(true);
    gc->ButtonAccept();
    EXPECT_TRUE(Logged("BACK_HOME_VER100_HUNGRY_INGAMEPLAY"));
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"interstitial(true)"}));
    Seconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_EQ(Do::Utils::HungryLevel(), 0) << "the level is not passed";
}

TEST_F(HungryTest, TheWinPanelHasAWayHomeBesideNext) {
    OpenWith({kOpenThree, kOpenThree});
    Stroke({0, 1, 2});
    ASSERT_TRUE(Until([&] { return gc->view().win->activeSelf(); }, 60 * 6))
        << "the meal, then the panel";
    EXPECT_TRUE(minigametest::SideBySide(gc->view().win, "popup/ButtonHome", "popup/ButtonNext"));
    // Drops what the level and its win recorded, so the checks below see only what the Home button
    // causes.
    ads.calls.clear();
    analytics.events.clear();
    ASSERT_TRUE(minigametest::ClickButton(gc->view().win, "popup/ButtonHome"));
    EXPECT_TRUE(Logged("BACK_HOME_VER100_HUNGRY_ENDGAMEUI"));
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"interstitial(true)", "showBanner"}));
    Seconds(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Home");
    EXPECT_EQ(Do::Utils::HungryLevel(), 1) << "the level won stays won";
}

TEST_F(HungryTest, ASegmentRunsFromChickenToChicken) {
    OpenWith({kOpenThree});
    // Stops the free hint, which would otherwise be taking lines from the same pool while this
    // test measures one.
    TouchGrass();
    Hungry::Line* l = gc->GetLine();
    // From a to b is (2.4, -1.8), which is 3 long. That gives the direction (0.8, -0.6) and the
    // middle (0.2, -0.4) checked below.
    const Vector2 a{-1, 0.5f}, b{1.4f, -1.3f};
    l->Show(a, b, true);
    Vector3 p = l->transform().position();
    EXPECT_NEAR(p.x, 0.2f, 1e-5);
    EXPECT_NEAR(p.y, -0.4f, 1e-5);
    EXPECT_NEAR(l->Length(), 3, 1e-5);
    Vector3 along = l->transform().rotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(along.x, 0.8f, 1e-4) << "its length axis lies along the segment";
    EXPECT_NEAR(along.y, -0.6f, 1e-4);
    EXPECT_EQ(l->ren->color, l->colorOn);
    // A hint step grows out of the origin.
    l->Anim(a, b, gc->timers());
    EXPECT_EQ(l->Length(), 0);
    Seconds(0.1f);
    // Half of the 0.2 s growth gives half of the length 3. The near end stays on a, so the middle
    // lies 0.75 along the segment, at x = -1 + 0.8 * 0.75 = -0.4.
    EXPECT_NEAR(l->Length(), 1.5f, 0.15f);
    p = l->transform().position();
    EXPECT_NEAR(p.x, a.x + 0.8f * 0.75f, 0.08f) << "its middle halfway to the midpoint";
    // Now 0.3 s in: grown at 0.2 s and due to hide at 0.4 s. The 0.15 s after it passes that
    // moment.
    Seconds(0.2f);
    EXPECT_TRUE(l->ActiveSelf());
    Seconds(0.15f);
    EXPECT_FALSE(l->ActiveSelf()) << "hidden 0.2 s after it grew";
    // A zero-length segment stands still and unturned.
    l->Show(a, a, false);
    EXPECT_EQ(l->Length(), 0);
    EXPECT_EQ(l->ren->color, l->colorOff);
}

// A closed ring of sixteen chickens, the most a level may hold.
std::string Ring16() {
    std::string points;
    for (int i = 0; i < 16; ++i) {
        // Sine for x and cosine for y start the ring at the top, (0, 2.05), and run clockwise; i =
        // 4 is at (2.05, 0). Neighbours are about 0.8 apart.
        float a = 6.2831853f * i / 16;
        points += (i ? ", [" : "[") + std::to_string(2.05f * std::sin(a)) + ", " +
                  std::to_string(2.05f * std::cos(a)) + "]";
    }
    return R"({"ClosePath": true, "Points": [)" + points + "]}";
}

TEST_F(HungryTest, NothingIsMadeDuringPlayOnceTheSceneIsBuilt) {
    // The ring of sixteen comes second, so the fullest level has been played long before the sizes
    // are first noted.
    OpenWith({kSix, Ring16(), kOpenThree, kOpenFour});
    EXPECT_EQ(gc->_chickens.size(), 16u) << "made with the scene";
    EXPECT_EQ(gc->_lines.size(), 16u);
    auto timers = [] { return Do::MyTween::Instance()->steps().size(); };
    auto channels = [] { return Do::AudioManager::Instance()->listSoundSourcePools.size(); };
    struct Sizes {
        size_t chickens, lines, timers, channels;
        // The comparison also serves to tell whether atOneMinute was filled in: all zeros means
        // not yet, as the pools are never empty here.
        bool operator==(const Sizes&) const = default;
    };
    auto sizes = [&] {
        return Sizes{gc->_chickens.size(), gc->_lines.size(), timers(), channels()};
    };
    // Two minutes of play: strokes lifted short, hints, wins and the next level, round the list.
    Sizes atOneMinute{};
    // An estimate, not a clock: each round adds 5.2, for the 2 s of hint and about 3.2 s of win.
    // The loop thus runs 25 times, and the sizes are noted after round 12, at 62.4.
    float played = 0;
    int wins = 0;
    while (played < 125) {
        std::vector<int> all;
        for (int i = 0; i < static_cast<int>(gc->level().Points.size()); ++i) all.push_back(i);
        // A closed level needs the first chicken again at the end, so six points make a stroke of
        // seven joins.
        if (gc->ClosePath()) all.push_back(0);
        Stroke(std::vector<int>(all.begin(), all.end() - 1));  // one short
        gc->ButtonHint();
        Seconds(2);
        // Two seconds are not enough for the hint to finish on any of these levels, so this stroke
        // also cuts a running hint short each time.
        Stroke(all);
        ASSERT_TRUE(gc->_over);
        ASSERT_TRUE(Until([&] { return gc->view().win->activeSelf(); }, 60 * 4));
        gc->ButtonNext();
        ++wins;
        played += 2 + 3.2f;
        if (played >= 60 && atOneMinute == Sizes{}) atOneMinute = sizes();
    }
    EXPECT_GE(wins, 20);
    // Equal sizes after a further minute or so show that pools and timers are reused, not added to
    // with every round.
    EXPECT_EQ(sizes(), atOneMinute);
    EXPECT_EQ(gc->_chickens.size(), 16u) << "the ring of sixteen needed no more";
    EXPECT_EQ(gc->_lines.size(), 16u);
    EXPECT_LE(gc->view().trail->particleCount(), gc->view().trail->maxParticles);
}

}  // namespace
