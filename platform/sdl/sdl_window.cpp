// The window on SDL2: a real window, or an offscreen surface for the headless driver.
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/app_state.h"
#include "platform/log.h"
#include "platform/render/render_device.h"
#include "platform/session_tap.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/window.h"

namespace platform {
namespace {
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
std::unique_ptr<RenderDevice> g_device;
bool g_videoInit = false;

bool g_headless = false;

// Wraps the renderer in the game's drawing device and makes it current. Offscreen, each
// presented frame is drained, or the GL driver queues frames without end (a window's swap
// waits by itself). Waiting for the previous frame before the next present measured a
// little quicker than a glFinish after every present, and stays as flat.
void MakeDevice() {
    auto device = std::make_unique<SdlRenderDevice>(g_renderer);
    if (g_headless) device->SetDrain(SdlRenderDevice::Drain::Fence);
    g_device = std::move(device);
    SetCurrentDevice(g_device.get());
}

// Makes a renderer: OpenGL first, then the software fallback.
SDL_Renderer* MakeRenderer(SDL_Window* w) {
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "), using software");
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    return r;
}
}  // namespace

bool Window::Open(const WindowOptions& o) {
    if (o.headless) {
        // Offscreen EGL drawing needs no display; with drawing off no video device is needed.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, o.draw ? "offscreen" : "dummy");
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        if (!o.headless) {
            Log::Error(
                std::string("No display found (") + SDL_GetError() +
                "). Run 'quib --headless' to play through the scripted driver without a display.");
            return false;
        }
        Log::Error(std::string("Cannot start the offscreen video driver: ") + SDL_GetError());
        return false;
    }
    g_videoInit = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    if (!o.headless &&
        (driverName == "offscreen" || driverName == "dummy" || driverName == "evdev")) {
        // SDL found no desktop and fell back to a driver that shows nothing.
        Log::Error(
            "No display found (video driver '" + driverName +
            "'). Run 'quib --headless' to play through the scripted driver without a display.");
        return false;
    }
    if (!o.draw) return true;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    g_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags | SDL_WINDOW_OPENGL);
    if (!g_window)
        g_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.width, o.height, flags);
    if (!g_window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    // A player's window may not shrink past a usable size; the driver's is the size it asked.
    if (!o.headless) SDL_SetWindowMinimumSize(g_window, 180, 320);
    g_renderer = MakeRenderer(g_window);
    if (!g_renderer) {
        Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(g_renderer, &info);
    Log::Info(std::string("Renderer: ") + info.name);
    g_headless = o.headless;
    MakeDevice();
    sdl::SdlInput::Attach(g_window, g_renderer);
    static bool inputHooked = false;
    if (!inputHooked) {
        sdl::AddEventHandler([](const SDL_Event& e) { sdl::SdlInput::HandleEvent(e); });
        inputHooked = true;
    }
    return true;
}

void Window::RenewDevice() {
    if (!g_window || !g_renderer) return;
    SetCurrentDevice(nullptr);
    g_device.reset();
    SDL_DestroyRenderer(g_renderer);  // frees every texture of the old device
    g_renderer = MakeRenderer(g_window);
    if (!g_renderer) {
        Log::Error(std::string("Cannot create a renderer again: ") + SDL_GetError() +
                   "; drawing is off from now on");
        sdl::SdlInput::Attach(g_window, nullptr);
        return;
    }
    MakeDevice();
    sdl::SdlInput::Attach(g_window, g_renderer);
}

void Window::Close() {
    SetCurrentDevice(nullptr);
    g_device.reset();
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_renderer = nullptr;
    g_window = nullptr;
    if (g_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    g_videoInit = false;
}

bool Window::IsOpen() {
    return g_videoInit;
}

bool Window::PumpEvents() {
    SDL_Event e;
    bool running = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        using SessionTap::Life;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                SessionTap::OutsideLifecycle(Life::Background);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN)
                SessionTap::OutsideLifecycle(Life::Foreground);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SessionTap::OutsideLifecycle(Life::FocusLost);
        }
        // A phone sends the app to the background (and may end it) with these.
        if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND)
            SessionTap::OutsideLifecycle(Life::Background);
        if (e.type == SDL_APP_DIDENTERFOREGROUND) SessionTap::OutsideLifecycle(Life::Foreground);
        if (e.type == SDL_APP_TERMINATING) SessionTap::OutsideLifecycle(Life::FocusLost);
        sdl::DispatchEvent(e);
    }
    return running;
}

double Window::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void Window::Size(int& w, int& h) {
    w = 540;
    h = 960;
    if (g_renderer) SDL_GetRendererOutputSize(g_renderer, &w, &h);
}

bool Window::Foreground() {
    return AppState::IsForeground();
}

}  // namespace platform
