// The render step: interface layout every frame, drawing only with a device.
#include "platform/render/render_system.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/picture_scale.h"
#include "platform/render/rect_transform.h"
#include "platform/render/renderer.h"
#include "platform/resources.h"
#include "platform/time.h"

namespace platform {

namespace {
int g_hook = 0;
int g_lastDrawCount = 0;
unsigned g_lastGeneration = 0;  // DeviceGeneration() when the pending uploads last ran

// The canvas flip: interface world (y up, origin bottom-left) to canvas (y down).
Matrix4 InterfaceToCanvas() {
    Matrix4 m;
    m.m[1][1] = -1;
    m.m[1][3] = Display::canvasSize().y;
    return m;
}

// Default view when the scene has no camera: size 5 centred on the origin.
Matrix4 DefaultWorldToCanvas() {
    Vector2 canvas = Display::canvasSize();
    float u = canvas.y / 10;
    Matrix4 m;
    m.m[0][0] = u;
    m.m[0][3] = canvas.x / 2;
    m.m[1][1] = -u;
    m.m[1][3] = canvas.y / 2;
    return m;
}

// Takes the output size from the device, uploads textures loaded before it existed.
void PrepareDevice(RenderDevice* device) {
    int w = 0, h = 0;
    device->OutputSize(w, h);
    if (w > 0 && h > 0) Display::SetOutputSize(w, h);
    Vector2 canvas = Display::canvasSize();
    device->SetCanvasSize(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
    if (DeviceGeneration() != g_lastGeneration) {
        g_lastGeneration = DeviceGeneration();
        Resources::UploadPending();
    }
    // Pictures at the size this output draws them (read again when that changes).
    if (Resources::FollowsDisplay())
        Resources::SetUploadScale(PictureScaleFor(Display::outputWidth(), Display::kCanvasWidth));
}

// Clears and draws every renderer back to front (no present), as one draw pass: the layout
// is done and nothing moves, so each rect and each world matrix is worked out once.
void DrawAll(RenderDevice* device) {
    Transform::BeginDrawPass();
    Camera* cam = Camera::main();
    device->BeginFrame(cam ? cam->backgroundColor : Color::Black());
    const Matrix4 world = cam ? cam->worldToCanvasMatrix() : DefaultWorldToCanvas();
    const Matrix4 ui = InterfaceToCanvas();
    DrawContext ctx;
    ctx.device = device;
    int drawn = 0;
    for (Renderer* r : SortedForDrawing()) {
        bool ui_element = r->IsInterface();
        ctx.worldToCanvas = ui_element ? ui : world;
        ctx.toCanvas = ctx.worldToCanvas * r->transform().localToWorldMatrix();
        ctx.alpha = ui_element ? r->groupAlpha() : 1.f;
        if (ctx.alpha <= 0) continue;
        r->Render(ctx);
        ++drawn;
    }
    device->SetClip({});
    g_lastDrawCount = drawn;
    Transform::EndDrawPass();
}
}  // namespace

void RenderSystem::Install() {
    if (g_hook) return;
    g_hook = Engine::AddHook(FramePhase::Render, [] { RenderFrame(); });
}

void RenderSystem::Uninstall() {
    if (!g_hook) return;
    Engine::RemoveHook(g_hook);
    g_hook = 0;
}

void RenderSystem::RenderFrame() {
    RenderDevice* device = CurrentDevice();
    if (device) {
        PrepareDevice(device);
        // Large pictures no draw has used for a while give their device copies back.
        Resources::AdvanceDrawClock(Time::unscaledDeltaTime);
    }
    Canvas::LayoutAll();
    if (!device) {
        g_lastDrawCount = 0;
        return;
    }
    DrawAll(device);
    device->EndFrame();
}

bool RenderSystem::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    RenderDevice* device = CurrentDevice();
    if (!device) return false;
    PrepareDevice(device);
    Canvas::LayoutAll();
    DrawAll(device);
    bool ok = device->ReadPixels(rgba, width, height);
    device->EndFrame();
    return ok;
}

int RenderSystem::lastDrawCount() {
    return g_lastDrawCount;
}

}  // namespace platform
