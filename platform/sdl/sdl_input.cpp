#include "platform/sdl/sdl_input.h"

#include <cstdint>
#include <vector>

#include "platform/input.h"
#include "platform/session_tap.h"

namespace platform::sdl {
namespace {
constexpr float kCanvasWidth = 1080;
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
std::vector<SDL_FingerID> g_fingers;  // slot i carries pointer id i + 1 (the mouse is 0)

// The area positions are measured in: the renderer's logical size, else the window size.
// Returns pixels (w, h); (0, 0) when nothing is attached.
void SourceSize(int* w, int* h) {
    *w = *h = 0;
    if (g_renderer) SDL_RenderGetLogicalSize(g_renderer, w, h);
    // SDL reports 0 by 0 when no logical size is set, which leads on to the window size.
    if (*w > 0 && *h > 0) return;
    if (g_window) SDL_GetWindowSize(g_window, w, h);
}

// The pointer id of a finger, taking a free slot for a new one.
int FingerPointerId(SDL_FingerID finger) {
    for (size_t i = 0; i < g_fingers.size(); ++i)
        if (g_fingers[i] == finger) return static_cast<int>(i) + 1;
    // No slot holds this finger, so the lowest free one (-1) is reused: with fingers 1 and 2 down,
    // lifting the first and touching again gives id 1.
    for (size_t i = 0; i < g_fingers.size(); ++i)
        if (g_fingers[i] == -1) {
            g_fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    g_fingers.push_back(finger);
    return static_cast<int>(g_fingers.size());
}

// Frees the slot of a lifted finger.
void ReleaseFinger(SDL_FingerID finger) {
    // The slot is marked, not erased, since erasing would shift the ids of fingers still down.
    for (auto& f : g_fingers)
        if (f == finger) f = -1;
}
}  // namespace

void SdlInput::Attach(SDL_Window* window, SDL_Renderer* renderer) {
    g_window = window;
    g_renderer = renderer;
    g_fingers.clear();
}

Vector2 SdlInput::MouseToCanvas(int x, int y) {
    int w, h;
    SourceSize(&w, &h);
    if (w <= 0 || h <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // The width sets the scale for both axes: in a 540 by 960 area it is 2, so (100, 60) becomes
    // (200, 1800).
    float s = kCanvasWidth / static_cast<float>(w);
    return {static_cast<float>(x) * s, (static_cast<float>(h) - static_cast<float>(y)) * s};
}

Vector2 SdlInput::FingerToCanvas(float x, float y) {
    int w, h;
    SourceSize(&w, &h);
    if (w <= 0 || h <= 0) return {x * kCanvasWidth, (1 - y) * kCanvasWidth};
    // An area of 540 by 960 gives a height of 1920, so (0.5, 0.25) becomes (540, 1440).
    float canvasHeight = kCanvasWidth * static_cast<float>(h) / static_cast<float>(w);
    return {x * kCanvasWidth, (1 - y) * canvasHeight};
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    // A replay's pointer comes from its record; the player's own is not heard meanwhile.
    if (SessionTap::Replaying()) return false;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return false;
            Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerKind::Down : PointerKind::Up,
                                MouseToCanvas(e.button.x, e.button.y), 0);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            Input::QueuePointer(PointerKind::Move, MouseToCanvas(e.motion.x, e.motion.y), 0);
            return true;
        case SDL_FINGERDOWN:
            Input::QueuePointer(PointerKind::Down, FingerToCanvas(e.tfinger.x, e.tfinger.y),
                                FingerPointerId(e.tfinger.fingerId));
            return true;
        case SDL_FINGERMOTION:
            Input::QueuePointer(PointerKind::Move, FingerToCanvas(e.tfinger.x, e.tfinger.y),
                                FingerPointerId(e.tfinger.fingerId));
            return true;
        case SDL_FINGERUP: {
            int id = FingerPointerId(e.tfinger.fingerId);
            Input::QueuePointer(PointerKind::Up, FingerToCanvas(e.tfinger.x, e.tfinger.y), id);
            ReleaseFinger(e.tfinger.fingerId);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace platform::sdl
