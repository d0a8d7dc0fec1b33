/*
 * Feeds hand-built SDL mouse and finger events to SdlInput and checks what comes out as a pointer
 * in canvas units. A hidden 540 x 960 window with a renderer backs each test, and SdlInput must be
 * attached to both before it converts or handles anything. Events go in through HandleEvent,
 * Engine::Frame then moves the engine on one frame, and the results are read from the static Input
 * state. That state is shared by the tests, so it is reset before and after each one.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"

using namespace platform;
using platform::sdl::SdlInput;

namespace {
class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, 0);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        InstallInput();
        Input::Reset();
    }
    void TearDown() override {
        // Detached first, because the window and renderer it was attached to are destroyed below.
        SdlInput::Attach(nullptr, nullptr);
        Input::Reset();
        Engine::Shutdown();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0,
                            Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y down, unlike the pixel
    // positions of mouse events.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
}  // namespace

TEST_F(SdlInputTest, ConvertsToCanvasUnitsWithYUp) {
    // Without a logical size SDL reports window pixels: a 540-wide window is half scale.
    SdlInput::Attach(window, renderer);
    // 270 of 540 pixels is half of the 1080 canvas, and the window's top row becomes the canvas's
    // highest y.
    EXPECT_EQ(SdlInput::MouseToCanvas(270, 0), (Vector2{540, 1920}));
    EXPECT_EQ(SdlInput::MouseToCanvas(0, 960), (Vector2{0, 0}));
    // With one, SDL already reports logical pixels.
    ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 1080, 1920), 0);
    EXPECT_EQ(SdlInput::MouseToCanvas(540, 480), (Vector2{540, 1440}));
    // 0.25 * 1080 = 270 across; 0.75 down leaves (1 - 0.75) * 1920 = 480 above the bottom.
    EXPECT_EQ(SdlInput::FingerToCanvas(0.25f, 0.75f), (Vector2{270, 480}));
    // A wider logical area makes a shorter canvas: 1080 wide, 1080 * 3 / 4 tall.
    ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 400, 300), 0);
    // 200 * 1080 / 400 = 540, and y 0 is the top of a canvas 810 tall.
    EXPECT_EQ(SdlInput::MouseToCanvas(200, 0), (Vector2{540, 810}));
    EXPECT_EQ(SdlInput::FingerToCanvas(0.5f, 1.0f), (Vector2{540, 0}));
}

TEST_F(SdlInputTest, MouseAndFingersFeedThePointer) {
    SdlInput::Attach(window, renderer);
    ASSERT_EQ(SDL_RenderSetLogicalSize(renderer, 1080, 1920), 0);
    EXPECT_TRUE(SdlInput::HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 100, 1920 - 200)));
    // The button and position are checked after a frame has run, not straight after the event.
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
    EXPECT_FALSE(SdlInput::HandleEvent(Button(SDL_MOUSEBUTTONUP, 100, 100, 0, SDL_BUTTON_RIGHT)));
    EXPECT_TRUE(SdlInput::HandleEvent(Button(SDL_MOUSEBUTTONUP, 100, 1920 - 200)));
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // A touch: the finger counts, the mouse event SDL makes from it does not.
    EXPECT_TRUE(SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f)));
    EXPECT_FALSE(SdlInput::HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 540, 960, SDL_TOUCH_MOUSEID)));
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{540, 960}));
    // A second finger is not followed.
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f));
    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 78, 0.2f, 0.2f));
    // Had finger 78 taken over, the pointer would be at (216, 1536) and not at the (540, 1440) of
    // this move.
    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    Engine::Frame(1 / 60.f);
    EXPECT_EQ(Input::mousePosition(), (Vector2{540, 1440}));
    EXPECT_EQ(Input::touchCount(), 1);
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Engine::Frame(1 / 60.f);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}
