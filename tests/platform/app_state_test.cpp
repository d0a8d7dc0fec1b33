// The app's foreground state: saves run when the app leaves the foreground or the window
// loses the focus, as the window's events report them.
#include "platform/app_state.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/window.h"

using namespace platform;

namespace {
// Changes the app state first directly and then through SDL events pushed into a headless window,
// counting save runs and recording what the listener hears. The hook and the listener are added
// after Reset, so each test starts with its own pair and a count of zero.
class AppStateTest : public ::testing::Test {
  protected:
    int saves = 0;
    std::vector<bool> heard;
    void SetUp() override {
        AppState::Reset();
        AppState::AddSaveHook([this] { ++saves; });
        AppState::AddListener([this](bool f) { heard.push_back(f); });
    }
    // The hook and the listener hold a pointer to this fixture, so they must be dropped before it
    // is destroyed.
    void TearDown() override { AppState::Reset(); }
};
}  // namespace

TEST_F(AppStateTest, SavesRunWhenTheAppLeavesTheForegroundOrLosesTheFocus) {
    EXPECT_TRUE(AppState::IsForeground());
    AppState::SetForeground(true);
    EXPECT_EQ(saves, 0) << "no change, nothing to do";
    AppState::SetForeground(false);
    AppState::SetForeground(false);
    EXPECT_EQ(saves, 1) << "once per change";
    AppState::SetForeground(true);
    EXPECT_EQ(saves, 1) << "coming back saves nothing";
    AppState::FocusLost();
    EXPECT_EQ(saves, 2);
    // The repeated false was heard once, and losing the focus told the listener nothing although
    // it saved.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(AppStateTest, TheWindowsEventsReachTheAppState) {
    WindowOptions o;
    o.headless = true;
    o.draw = false;
    ASSERT_TRUE(Window::Open(o));
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        int saves;
        bool foreground;
    };
    // The save counts run on from row to row: losing the focus gives 1 and leaves the app in the
    // foreground, minimizing gives 2, and restoring adds none.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 1, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, 2, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, 2, true},
        {SDL_APP_WILLENTERBACKGROUND, 0, 3, false},
        {SDL_APP_DIDENTERFOREGROUND, 0, 3, true},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        if (c.type == SDL_WINDOWEVENT) e.window.event = c.windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Window::PumpEvents();
        EXPECT_EQ(saves, c.saves) << c.type << "/" << int(c.windowEvent);
        EXPECT_EQ(Window::Foreground(), c.foreground) << c.type << "/" << int(c.windowEvent);
    }
    Window::Close();
}
