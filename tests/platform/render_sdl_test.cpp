// Real drawing on SDL's offscreen video driver (set by the test runner), read back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/offscreen_device.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {
struct Rgba {
    int r, g, b, a;
};

// A 270 x 480 offscreen window with a device (accelerated, or software when the parameter
// says so), a camera clearing to blue, and a white 16 x 16 PNG in a temporary asset folder.
class SdlRenderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        // The parameter is true for the software renderer. The `ok()` check comes straight after
        // because `device()` is used from then on.
        screen = std::make_unique<testsupport::OffscreenDevice>(270, 480, GetParam());
        ASSERT_TRUE(screen->ok()) << screen->error();
        // The software renderer cannot blend premultiplied alpha; the accelerated one does.
        EXPECT_EQ(device()->premultiplied(), !GetParam()) << device()->Name();
        std::vector<uint8_t> px(16 * 16 * 4, 255);
        ASSERT_TRUE(stbi_write_png(dir.File("white.png").c_str(), 16, 16, 4, px.data(), 16 * 4));
        // Tests reuse the name white.png in different temporary folders, so textures held from an
        // earlier test are dropped before the new root is set.
        Resources::ClearCache();
        Resources::SetAssetRoot(dir.Path());
    }
    void TearDown() override {
        // The scene goes first, then the cached textures, then the window with its device, so that
        // whatever holds native textures is let go while the device still exists.
        Engine::Shutdown();
        Resources::ClearCache();
        Resources::SetAssetRoot("");
        screen.reset();
    }
    SdlRenderDevice* device() const { return screen->device(); }
    // Puts a main camera into a scene, runs `build` in it and loads it at once, so objects made by
    // `build` can be used as soon as this returns. The callback is captured by value because the
    // registered scene keeps it beyond this call.
    void Build(std::function<void()> build) {
        SceneManager::Register("SdlScene", [build] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->gameObject()->tag = "MainCamera";
            cam->backgroundColor = {0, 0, 1, 1};
            build();
        });
        SceneManager::LoadSceneNow("SdlScene");
    }
    // Draws the frame and reads it back.
    void Capture() { ASSERT_TRUE(RenderSystem::CaptureFrame(pixels, width, height)); }
    // The pixel at a canvas point (canvas units, y down).
    Rgba At(float cx, float cy) const {
        // The canvas is 1080 units wide and 1920 high for this window shape, so one pixel covers 4
        // units. Canvas point (540, 960) gives x = 135 and y = 240, hence byte offset (240 * 270 +
        // 135) * 4 = 259740. Points must lie inside the canvas, as nothing is clamped and the
        // right and bottom edges themselves fall outside.
        int x = static_cast<int>(cx / 1080.f * width),
            y = static_cast<int>(cy / Display::canvasSize().y * height);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Allows 6 steps out of 255 per channel for rounding in blending and sampling. Alpha is not
    // compared, so the fourth value in the expected colours has no effect.
    static void ExpectColor(Rgba got, Rgba want, const char* where) {
        const int tol = 6;
        EXPECT_NEAR(got.r, want.r, tol) << where;
        EXPECT_NEAR(got.g, want.g, tol) << where;
        EXPECT_NEAR(got.b, want.b, tol) << where;
    }
    testsupport::TempDir dir;
    std::unique_ptr<testsupport::OffscreenDevice> screen;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};
}  // namespace

TEST_P(SdlRenderTest, TintedWorldSpriteCoversItsWorldSize) {
    Build([] {
        // 16 texels at 16 per unit: one world unit square, 192 canvas units, at (1, 1).
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 16);
        r->color = {1, 0, 0, 1};
        r->transform().localPosition = {1, 1, 0};
    });
    Capture();
    EXPECT_EQ(width, 270);
    EXPECT_EQ(height, 480);
    // World (1, 1) is canvas (732, 768); the sprite spans 636..828 x 672..864.
    ExpectColor(At(732, 768), {255, 0, 0, 255}, "sprite centre");
    // With 4 canvas units to a pixel, this point is two pixels in from the left and top edges (159
    // and 168), while the next one is four pixels outside the left edge. A small error in size or
    // position would therefore show.
    ExpectColor(At(645, 680), {255, 0, 0, 255}, "inside near a corner");
    ExpectColor(At(620, 768), {0, 0, 255, 255}, "left of the sprite");
    ExpectColor(At(732, 880), {0, 0, 255, 255}, "below the sprite");
    ExpectColor(At(100, 100), {0, 0, 255, 255}, "background");
}

TEST_P(SdlRenderTest, InterfaceImageOverTheWorldWithGroupAlpha) {
    Build([] {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        // The view is 1920 / 192 = 10 units high and 1080 / 192 = 5.625 wide, so a 10 unit square
        // leaves no blue visible.
        r->sprite = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 1.6f);  // 10 units: whole view
        r->color = {1, 0, 0, 1};
        auto* canvas = GameObject::Create("canvas");
        canvas->AddComponent<Canvas>()->sortingOrder = 1;
        auto* panel = GameObject::Create("panel", canvas);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 1};  // top-left corner
        rt->pivot = {0, 1};
        // Anchor and pivot share the corner, so the panel covers canvas x 0..540 and y 0..480,
        // with the probe at (200, 200) well inside.
        rt->sizeDelta = {540, 480};
        auto* img = panel->AddComponent<Image>();
        img->sprite = Resources::LoadSprite("white.png");
        img->color = {0, 1, 0, 1};
        auto* half = GameObject::Create("half", canvas);
        auto* hrt = half->AddComponent<RectTransform>();
        hrt->anchorMin = hrt->anchorMax = {1, 0};  // bottom-right corner
        hrt->pivot = {1, 0};
        // Covers x 540..1080 and y 1440..1920. The probe at (800, 960) is thus outside both images
        // and must show the sprite behind them.
        hrt->sizeDelta = {540, 480};
        half->AddComponent<CanvasGroup>()->alpha = 0.5f;
        auto* white = half->AddComponent<Image>();
        white->sprite = Resources::LoadSprite("white.png");
    });
    Capture();
    ExpectColor(At(200, 200), {0, 255, 0, 255}, "green panel, top-left");
    ExpectColor(At(800, 960), {255, 0, 0, 255}, "red world sprite in the middle");
    // The group's 0.5 scales the image's alpha: green and blue become 0.5 * 255 + 0.5 * 0, about
    // 128, while red is 255 on both sides and stays there.
    ExpectColor(At(800, 1700), {255, 128, 128, 255}, "half white over red");
}

// A world sprite and an interface image changed from frame to frame (moved, recoloured,
// resized, faded, unchanged) draw each time what the same scene built afresh with the
// changes so far draws: the device keeps their mapped meshes only while nothing changes.
TEST_P(SdlRenderTest, ChangedSpritesAndImagesDrawWhatAFreshSceneDraws) {
    // Each build assigns these two pointers again and the steps capture them by reference, so a
    // step acts on the scene that is current when it runs, not on one already shut down.
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    auto build = [&] {
        Build([&] {
            sprite = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
            sprite->sprite = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 16);
            sprite->color = {1, 0, 0, 1};
            auto* canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>()->sortingOrder = 1;
            auto* panel = GameObject::Create("panel", canvas);
            auto* rt = panel->AddComponent<RectTransform>();
            rt->sizeDelta = {300, 200};
            image = panel->AddComponent<Image>();
            image->sprite = Resources::LoadSprite("white.png");
            image->color = {0, 1, 0, 1};
        });
    };
    // The steps assign fixed values rather than adding to the old ones, so running them again on a
    // fresh scene ends in the same state.
    const std::vector<std::function<void()>> steps = {
        [] {},  // unchanged
        [&] { sprite->transform().localPosition = {1, -2, 0}; },
        [&] { sprite->color = {1, 1, 0, 0.5f}; },
        [&] { image->rectTransform()->sizeDelta = {500, 120}; },
        [&] { image->rectTransform()->anchoredPosition = {-200, 300}; },
        [&] { image->color = {0, 1, 0, 0.3f}; },
        [] {},  // unchanged again
    };
    std::vector<std::vector<uint8_t>> changed;
    std::vector<uint8_t> frame;
    int w = 0, h = 0;
    build();
    // This first picture is not compared. It gives the device a frame to keep meshes from, so that
    // even the first, unchanged step is drawn after an earlier one.
    ASSERT_TRUE(RenderSystem::CaptureFrame(frame, w, h));
    for (const auto& step : steps) {
        step();
        ASSERT_TRUE(RenderSystem::CaptureFrame(frame, w, h));
        changed.push_back(frame);
    }
    // For step i the scene is rebuilt and steps 0..i run before its first capture. With i = 3, the
    // move, the recolour and the resize are all in place before anything is drawn, so no mesh from
    // an earlier state of that scene can be involved.
    for (size_t i = 0; i < steps.size(); ++i) {
        Engine::Shutdown();
        build();
        for (size_t k = 0; k <= i; ++k) steps[k]();
        ASSERT_TRUE(RenderSystem::CaptureFrame(frame, w, h));
        // Both pictures come from the same backend, so no colour tolerance is needed: the count of
        // differing pixels must be zero.
        const testsupport::PixelDiff diff = testsupport::ComparePixels(changed[i], frame, 0);
        ASSERT_TRUE(diff.sameSize) << "step " << i;
        EXPECT_EQ(diff.differing, 0u) << "step " << i << ": worst difference " << diff.worst;
    }
}

TEST_P(SdlRenderTest, NoDeviceDrawsNothingAndScreenshotWritesThePng) {
    Build([] {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 16);
        r->color = {1, 1, 0, 1};
    });
    // The scene stays loaded while the device is taken away, so a draw count of 0 comes from the
    // missing device and not from an empty scene.
    SetCurrentDevice(nullptr);
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderSystem::lastDrawCount(), 0);
    EXPECT_FALSE(SaveScreenshot(dir.File("none.png")));
    SetCurrentDevice(device());
    RenderSystem::RenderFrame();
    EXPECT_EQ(RenderSystem::lastDrawCount(), 1);
    ASSERT_TRUE(SaveScreenshot(dir.File("shot.png")));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores, which the offset
    // below relies on.
    stbi_uc* png = stbi_load(dir.File("shot.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    // The pixel is (135, 240). The sprite is one unit, or 192 / 4 = 48 pixels, across and sits at
    // the origin, so this is its middle.
    const stbi_uc* centre = png + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_NEAR(centre[0], 255, 6);
    EXPECT_NEAR(centre[1], 255, 6);
    EXPECT_NEAR(centre[2], 0, 6);
    // The buffer belongs to the caller. The checks since the null test are EXPECT ones, which
    // carry on after a failure, so this call is still reached.
    stbi_image_free(png);
}

TEST_P(SdlRenderTest, TextureLoadedBeforeTheDeviceIsUploadedLater) {
    SetCurrentDevice(nullptr);
    Sprite early = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 16);
    ASSERT_EQ(early.texture->native, nullptr);
    SetCurrentDevice(device());
    // The copy in the scene shares its texture with `early`, so the handle created while drawing
    // can be seen through `early` afterwards.
    Build([early] {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = early;
        r->color = {0, 1, 0, 1};
    });
    Capture();
    EXPECT_NE(early.texture->native, nullptr);
    ExpectColor(At(540, 960), {0, 255, 0, 255}, "centre");
}

// The PNG stores straight alpha, with yellow at full strength and alpha 128. Blended over blue,
// red and green give 255 * 128 / 255 = 128 and blue keeps 255 * 127 / 255 = 127. A premultiplying
// device that left the texels unmultiplied would show red and green near 255 instead.
TEST_P(SdlRenderTest, HalfTransparentTexelsBlendLikeStraightAlpha) {
    std::vector<uint8_t> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = 255;
        px[i + 1] = 255;
        px[i + 2] = 0;
        px[i + 3] = 128;
    }
    ASSERT_TRUE(stbi_write_png(dir.File("glass.png").c_str(), 8, 8, 4, px.data(), 8 * 4));
    Build([] {
        auto* r = GameObject::Create("glass")->AddComponent<SpriteRenderer>();
        // At 8 units the sprite is wider than the 5.625 unit view, so the centre pixel is far from
        // any filtered edge.
        r->sprite = Resources::LoadSprite("glass.png", {0.5f, 0.5f}, 1.f);  // 8 units wide
    });
    Capture();
    // Half yellow over blue.
    ExpectColor(At(540, 960), {128, 128, 127, 255}, "centre");
}

TEST_P(SdlRenderTest, CachedArtSurvivesANewDeviceOnTheWindow) {
    Build([] {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = Resources::LoadSprite("white.png", {0.5f, 0.5f}, 16);
        r->color = {0, 1, 0, 1};
    });
    Capture();
    ExpectColor(At(540, 960), {0, 255, 0, 255}, "first device");
    // The window gets a new renderer (as after a lost context).
    ASSERT_TRUE(screen->Renew()) << screen->error();
    // Neither the scene nor the sprite is loaded again, so the texture uploaded to the first
    // renderer has to be replaced with one for the new renderer during this draw.
    Capture();
    ExpectColor(At(540, 960), {0, 255, 0, 255}, "second device");
}

// Runs each test above once per backend. The lambda turns the flag into the suffix of the test's
// name, so a failure tells which renderer it came from.
INSTANTIATE_TEST_SUITE_P(Backends, SdlRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Accelerated";
                         });
