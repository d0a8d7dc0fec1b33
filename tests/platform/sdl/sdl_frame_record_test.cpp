// A frame recorded from the drawing device and replayed with plain SDL calls is the identical
// picture: the frame benchmark's bare reference draws exactly what the game drew.
#include "platform/sdl/sdl_frame_record.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/sdl/sdl_render_device.h"

using namespace platform;

namespace {

// A 270 x 480 offscreen window and a device on it (software renderer when the parameter
// says so), drawing a 1080 x 1920 canvas.
class SdlFrameRecordTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("record test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        device = SdlRenderDevice::CreateForWindow(window, GetParam());
        ASSERT_NE(device, nullptr);
        device->SetCanvasSize(1080, 1920);
        // A 4 x 4 picture with see-through and half-transparent texels, so blending counts.
        std::vector<uint8_t> px(4 * 4 * 4);
        for (int i = 0; i < 16; ++i) {
            px[i * 4 + 0] = static_cast<uint8_t>(i * 16);
            px[i * 4 + 1] = static_cast<uint8_t>(255 - i * 12);
            px[i * 4 + 2] = 90;
            px[i * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 0 : (i % 3 == 1 ? 128 : 255));
        }
        texture = device->CreateTexture(px.data(), 4, 4);
        ASSERT_NE(texture, nullptr);
    }
    void TearDown() override {
        if (texture) device->DestroyTexture(*texture);
        device.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A quad from (x, y) of size s in canvas units, in colour c.
    void Quad(const Texture* tex, float x, float y, float s, Color c) {
        const Vertex v[4] = {{{x, y}, c, {0, 0}},
                             {{x + s, y}, c, {1, 0}},
                             {{x + s, y + s}, c, {1, 1}},
                             {{x, y + s}, c, {0, 1}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        device->DrawGeometry(tex, v, 4, idx, 6);
    }
    // Draws the test frame: textured quads (two joined), flat colour, a clipped draw; reads it.
    std::vector<uint8_t> DrawFrame() {
        device->BeginFrame(Color(0.2f, 0.4f, 0.9f));
        Quad(texture.get(), 40, 60, 500, Color::White());
        Quad(texture.get(), 560, 60, 480, Color(1, 1, 1, 0.5f));
        Quad(nullptr, 100, 700, 600, Color(1, 0.3f, 0.2f, 0.6f));
        device->SetClip(Rect(0, 1200, 540, 300));
        Quad(texture.get(), 200, 1100, 700, Color(0.8f, 1, 0.6f));
        device->SetClip(Rect());
        Quad(nullptr, 700, 1500, 300, Color(0.1f, 0.9f, 0.3f));
        return Read();
    }
    std::vector<uint8_t> Read() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->ReadPixels(rgba, w, h));
        return rgba;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    std::shared_ptr<Texture> texture;
};

TEST_P(SdlFrameRecordTest, TheReplayDrawsTheIdenticalFrame) {
    SdlFrameRecord record;
    device->RecordNextFrame(&record);
    const std::vector<uint8_t> drawn = DrawFrame();
    device->EndFrame();
    ASSERT_TRUE(record.complete);
    EXPECT_EQ(record.deviceDraws, 5);
    EXPECT_EQ(static_cast<int>(record.calls.size()), device->drawCalls());
    EXPECT_LT(record.calls.size(), 5u);  // the first two quads were joined
    EXPECT_EQ(record.logicalWidth, 1080);
    EXPECT_EQ(record.logicalHeight, 1920);

    // Something else on the screen first, so the replay must draw everything itself.
    device->BeginFrame(Color(1, 1, 1));
    Quad(nullptr, 0, 0, 1080, Color(0, 0, 0));
    const std::vector<uint8_t> other = Read();
    device->EndFrame();
    ASSERT_NE(other, drawn);

    SDL_Renderer* r = device->renderer();
    ReplaySdlFrame(r, record);
    EXPECT_EQ(Read(), drawn);
    SDL_RenderPresent(r);

    // Only the one frame was recorded.
    const size_t calls = record.calls.size();
    DrawFrame();
    device->EndFrame();
    EXPECT_EQ(record.calls.size(), calls);
}

// A texture freed on the device is refused from then on, also when it was the texture of the
// draw just before (the device remembers the last texture it found live) and a stale handle
// to it is drawn again.
TEST_P(SdlFrameRecordTest, AFreedTextureIsNotDrawnAgain) {
    device->BeginFrame(Color(0, 0, 0));
    Quad(texture.get(), 0, 0, 100, Color::White());
    EXPECT_EQ(device->geometryCalls(), 1);
    Texture stale;
    stale.width = texture->width;
    stale.height = texture->height;
    stale.native = texture->native;
    device->DestroyTexture(*texture);
    Quad(texture.get(), 0, 0, 100, Color::White());
    Quad(&stale, 0, 0, 100, Color::White());
    EXPECT_EQ(device->geometryCalls(), 1);
    // A new texture draws as usual.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    std::shared_ptr<Texture> fresh = device->CreateTexture(px.data(), 4, 4);
    ASSERT_NE(fresh, nullptr);
    Quad(fresh.get(), 0, 0, 100, Color::White());
    EXPECT_EQ(device->geometryCalls(), 2);
    device->EndFrame();
    stale.native = nullptr;  // not this device's any more: nothing to free
    device->DestroyTexture(*fresh);
}

// The colours handed to SDL: each channel clamped to 0..1, times 255, rounded half up, with
// red, green and blue times the clamped alpha first when blending premultiplied; out-of-range
// and rounding-edge values included.
TEST_P(SdlFrameRecordTest, VertexColoursBecomeTheRoundedClampedBytes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float edge = 128.5f / 255.f;  // rounds to 129 (or 128 a hair below)
    const Color colours[] = {
        {0, 0, 0, 0},
        {1, 1, 1, 1},
        {0.5f, 0.25f, 0.75f, 0.5f},
        {-0.3f, 1.7f, -0.f, 1},
        {edge, std::nextafter(edge, 0.f), std::nextafter(edge, 1.f), 1},
        {0.2f, 0.6f, 1, 0.35f},
        {0.9f, 0.9f, 0.9f, -2},
        {0.9f, 0.1f, 0.4f, 3},
        {inf, -inf, 0.5f, inf},
        {1e-8f, 0.999999f, 0.0019607f, 0.0019608f},
    };
    auto byte = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(v * 255.f + 0.5f);
    };
    SdlFrameRecord record;
    device->RecordNextFrame(&record);
    device->BeginFrame(Color::Black());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const Color& c : colours) {
        const float x = 60.f * static_cast<float>(vertices.size() / 3);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{x, 0}, c, {0, 0}});
        vertices.push_back({{x + 50, 0}, c, {1, 0}});
        vertices.push_back({{x, 50}, c, {0, 1}});
        for (int i = 0; i < 3; ++i) indices.push_back(base + i);
    }
    device->DrawGeometry(nullptr, vertices.data(), static_cast<int>(vertices.size()),
                         indices.data(), static_cast<int>(indices.size()));
    device->EndFrame();
    ASSERT_EQ(record.calls.size(), 1u);
    const std::vector<SDL_Vertex>& out = record.calls[0].vertices;
    ASSERT_EQ(out.size(), vertices.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Color c = vertices[i].color;
        const float a = c.a < 0 ? 0 : (c.a > 1 ? 1 : c.a);
        const float k = device->premultiplied() ? a : 1.f;
        EXPECT_EQ(out[i].color.r, byte(c.r * k)) << "vertex " << i;
        EXPECT_EQ(out[i].color.g, byte(c.g * k)) << "vertex " << i;
        EXPECT_EQ(out[i].color.b, byte(c.b * k)) << "vertex " << i;
        EXPECT_EQ(out[i].color.a, byte(a)) << "vertex " << i;
        EXPECT_EQ(out[i].position.x, vertices[i].position.x);
        EXPECT_EQ(out[i].tex_coord.y, vertices[i].uv.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlFrameRecordTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "OpenGL"; });

}  // namespace
