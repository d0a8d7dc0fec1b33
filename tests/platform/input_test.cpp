/*
 * Checks how queued pointer events turn into the button, position and touch state of a frame. A
 * test queues events, calls Frame so that the engine takes them in, and then reads Input, mostly
 * through States, which packs the three button flags into one string. Reading before the frame
 * still shows the old state. The input state is static and shared by the tests, so the fixture
 * resets it before and after each one.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace platform;

namespace {
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This runs before each test in the same process, so repeated installing must not make an
        // event count twice.
        InstallInput();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Engine::Shutdown();
    }
    static void Frame() { Engine::Frame(1 / 60.f); }
    // The three button states of this frame as "down pressed up" flags.
    static std::string States() {
        // Each flag has a fixed place: "DP-" is the frame of a press, "-P-" a held button, "--U"
        // the frame of a release and "---" an idle pointer.
        std::string s;
        s += Input::GetMouseButtonDown(0) ? 'D' : '-';
        s += Input::GetMouseButton(0) ? 'P' : '-';
        s += Input::GetMouseButtonUp(0) ? 'U' : '-';
        return s;
    }
};
}  // namespace

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
    Input::QueuePointer(PointerKind::Down, {100, 200});
    EXPECT_EQ(States(), "---") << "queued events wait for the next frame";
    Frame();
    EXPECT_EQ(States(), "DP-");
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    EXPECT_EQ(Input::touchCount(), 1);
    // No event is queued for this frame, so only the down edge ends while the button stays held.
    Frame();
    EXPECT_EQ(States(), "-P-");
    Input::QueuePointer(PointerKind::Move, {150, 260});
    Frame();
    EXPECT_EQ(States(), "-P-");
    EXPECT_EQ(Input::mousePosition(), (Vector2{150, 260}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the move since the last position: 150 - 100 and 260 - 200.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{50, 60}));
    Input::QueuePointer(PointerKind::Up, {160, 270});
    Frame();
    EXPECT_EQ(States(), "--U");
    EXPECT_EQ(Input::mousePosition(), (Vector2{160, 270})) << "the release point is kept";
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();
    EXPECT_EQ(States(), "---");
}

TEST_F(InputTest, AQuickTapInOneFrameShowsBothEdges) {
    Input::QueuePointer(PointerKind::Down, {10, 10});
    // Both events are queued before a single frame, so the release must not wipe out the press
    // that came just before it.
    Input::QueuePointer(PointerKind::Up, {10, 10});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An assertion that ends the test, because the lines below index both entries.
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_EQ(Input::FrameEvents()[0].kind, PointerKind::Down);
    EXPECT_EQ(Input::FrameEvents()[1].kind, PointerKind::Up);
    Frame();
    EXPECT_EQ(States(), "---");
    EXPECT_TRUE(Input::FrameEvents().empty());
}

TEST_F(InputTest, OnlyTheFirstFingerIsFollowed) {
    Input::QueuePointer(PointerKind::Down, {100, 100}, 1);
    Frame();
    // The last argument is the finger id. Finger 1 is still held, so events of finger 2 must
    // change neither the buttons nor the position.
    Input::QueuePointer(PointerKind::Down, {900, 900}, 2);
    Input::QueuePointer(PointerKind::Move, {950, 950}, 2);
    Frame();
    EXPECT_EQ(States(), "-P-") << "a second finger is not a new press";
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 100}));
    EXPECT_EQ(Input::touchCount(), 1);
    Input::QueuePointer(PointerKind::Up, {950, 950}, 2);
    Frame();
    EXPECT_EQ(States(), "-P-") << "lifting the second finger releases nothing";
    Input::QueuePointer(PointerKind::Move, {120, 130}, 1);
    // The move and the release fall in one frame, and the release point (125, 135) wins over (120,
    // 130) because it was queued last.
    Input::QueuePointer(PointerKind::Up, {125, 135}, 1);
    Frame();
    EXPECT_EQ(States(), "--U");
    EXPECT_EQ(Input::mousePosition(), (Vector2{125, 135}));
}

TEST_F(InputTest, AFingerStillDownAfterTheFirstLiftsIsIgnoredUntilANewPress) {
    Input::QueuePointer(PointerKind::Down, {100, 100}, 1);
    // Both fingers land in the same frame; the one queued first is followed.
    Input::QueuePointer(PointerKind::Down, {500, 500}, 2);
    Frame();
    Input::QueuePointer(PointerKind::Up, {100, 100}, 1);
    Frame();
    EXPECT_EQ(States(), "--U");
    // Finger 2 has been down all along, but it is not promoted when finger 1 lifts, so the
    // position stays at the release point.
    Input::QueuePointer(PointerKind::Move, {520, 520}, 2);
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 100}));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::QueuePointer(PointerKind::Down, {300, 300}, 3);
    Frame();
    EXPECT_EQ(States(), "DP-");
    // Index 0 is the place in the touch list and not the finger id, which is 3 here.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
}

TEST_F(InputTest, MultiTouchSwitchCountsEveryFinger) {
    // The tests that expect a single finger leave this switch alone, so the fixture's resets have
    // to bring it back to off.
    Input::multiTouchEnabled = true;
    Input::QueuePointer(PointerKind::Down, {100, 100}, 1);
    Input::QueuePointer(PointerKind::Down, {200, 200}, 2);
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 100}))
        << "the first finger stays the primary pointer";
}

TEST_F(InputTest, StrayEventsChangeNothing) {
    // A release without a press, a second press of a held pointer, another button number.
    Input::QueuePointer(PointerKind::Up, {5, 5});
    Frame();
    EXPECT_EQ(States(), "---");
    Input::QueuePointer(PointerKind::Down, {10, 10});
    Frame();
    // The pointer is already held, so this press gives no new down edge and only updates the
    // position.
    Input::QueuePointer(PointerKind::Down, {20, 20});
    Frame();
    EXPECT_EQ(States(), "-P-");
    EXPECT_EQ(Input::mousePosition(), (Vector2{20, 20})) << "a repeated press moves the pointer";
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, TheMouseHoversWithNothingPressed) {
    // A move without a press updates the position but creates no touch.
    Input::QueuePointer(PointerKind::Move, {300, 400});
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector2{300, 400}));
    EXPECT_EQ(States(), "---");
    EXPECT_EQ(Input::touchCount(), 0);
}
