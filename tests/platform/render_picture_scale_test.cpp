// Pictures at the size they are drawn, and given back with the scene that showed them: the
// scale a display asks for, resampling without dark edges, a half-size upload that draws as
// the whole picture does at that size (from its own texture and from the picture atlas), and
// a scene load that frees what only the old scene showed and keeps what the new one shows.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/render/camera.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/picture_scale.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "support/offscreen_device.h"
#include "support/temp_dir.h"

using namespace platform;

namespace {

TEST(PictureScale, FollowsThePixelsPerCanvasUnitRoundedUpToAnEighthAtMostOne) {
    struct Case {
        int outputWidth;
        float expected;
    };
    const Case cases[] = {
        {1080, 1.f},   {2160, 1.f},  {1170, 1.f},  // the reference canvas, and larger
        {540, 0.5f},   {270, 0.25f},               // exact eighths stay as they are
        {390, 0.375f}, {360, 0.375f},              // a phone at its CSS size, a third rounded up
        {541, 0.625f},                             // a pixel over half needs the next eighth
        {0, 1.f},      {-5, 1.f},                  // a size not known yet: whole pictures
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PictureScaleFor(c.outputWidth, 1080.f), c.expected) << c.outputWidth;
    EXPECT_EQ(ScaledSide(2400, 0.5f), 1200);
    EXPECT_EQ(ScaledSide(3, 0.25f), 1);  // never less than a texel
    EXPECT_EQ(ScaledSide(7, 1.f), 7);
}

TEST(PictureScale, ResamplingWeighsColoursByAlphaAndCopiesAtFullScale) {
    // Opaque red beside fully transparent black: half size gives half-transparent red, not
    // the dark red a plain average would give (a dark fringe round every cut-out picture).
    const std::vector<uint8_t> edge = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    int w = 0, h = 0;
    const std::vector<uint8_t> half = ScalePicture(edge.data(), 2, 2, 0.5f, &w, &h);
    ASSERT_EQ(w, 1);
    ASSERT_EQ(h, 1);
    EXPECT_GE(half[0], 250);
    EXPECT_LE(half[1], 2);
    EXPECT_NEAR(half[3], 128, 3);
    const std::vector<uint8_t> whole = ScalePicture(edge.data(), 2, 2, 1.f, &w, &h);
    EXPECT_EQ(whole, edge);
    EXPECT_EQ(w, 2);
}

// A 540 x 960 software-drawn screen (0.5 output pixels per canvas unit, as the desktop
// window) over a temporary asset folder holding test pictures.
class PictureScaleScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        screen = std::make_unique<testsupport::OffscreenDevice>(540, 960, true);
        ASSERT_TRUE(screen->ok()) << screen->error();
        Resources::ClearCache();
        Resources::SetAssetRoot(dir.Path());
    }
    void TearDown() override {
        Engine::Shutdown();
        Resources::SetUploadScale(1.f);
        Resources::SetAssetRoot("");
        Resources::ClearCache();
        screen.reset();
    }
    // A w x h picture of four coloured quarters with a transparent band round it.
    void WriteQuarters(const std::string& name, int w, int h) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
        const uint8_t colours[4][3] = {{230, 60, 40}, {40, 170, 90}, {50, 90, 220}, {250, 210, 40}};
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x) {
                const uint8_t* c = colours[(y >= h / 2) * 2 + (x >= w / 2)];
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
            }
        ASSERT_TRUE(stbi_write_png(dir.File(name).c_str(), w, h, 4, px.data(), w * 4));
    }
    // A scene with a camera and one sprite per picture, side by side.
    void Show(const std::string& scene, const std::vector<std::string>& pictures) {
        SceneManager::Register(scene, [pictures] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->gameObject()->tag = "MainCamera";
            cam->backgroundColor = {1, 1, 1, 1};
            float y = 3;
            for (const std::string& p : pictures) {
                GameObject* o = GameObject::Create(p);
                o->transform().localPosition = {0, y, 0};
                o->AddComponent<SpriteRenderer>()->sprite = Resources::LoadSprite(p);
                y -= 2.5f;
            }
        });
        SceneManager::LoadSceneNow(scene);
    }
    TextureStats Live() const { return screen->device()->LiveTextures(); }

    testsupport::TempDir dir;
    std::unique_ptr<testsupport::OffscreenDevice> screen;
};

TEST_F(PictureScaleScreen, AHalfSizeUploadKeepsThePictureSizeAndItsDeviceCopyIsAQuarter) {
    WriteQuarters("wide.png", 600, 40);  // too wide for the atlas: its own texture
    const TextureStats before = Live();
    Resources::SetUploadScale(0.5f);
    auto tex = Resources::LoadTexture("wide.png");
    EXPECT_EQ(tex->width, 600);
    EXPECT_EQ(tex->height, 40);
    EXPECT_EQ(Live().bytes - before.bytes, 300 * 20 * 4);
    // Back to whole pictures: the same texture, read again at its full size.
    void* halfCopy = tex->native;
    Resources::SetUploadScale(1.f);
    EXPECT_EQ(Resources::LoadTexture("wide.png").get(), tex.get());
    EXPECT_NE(tex->native, nullptr);
    EXPECT_NE(tex->native, halfCopy);
    EXPECT_EQ(Live().bytes - before.bytes, 600 * 40 * 4);
    EXPECT_EQ(tex->width, 600);
}

TEST_F(PictureScaleScreen, PicturesUploadedAtTheDrawnSizeLookAsTheWholeOnes) {
    WriteQuarters("wide.png", 600, 40);    // its own texture
    WriteQuarters("small.png", 200, 120);  // packed into the picture atlas
    Show("Pictures", {"wide.png", "small.png"});
    screen->Capture();  // packs the atlas
    const std::vector<uint8_t> whole = screen->Capture();
    Resources::SetUploadScale(0.5f);
    screen->Capture();
    const std::vector<uint8_t> half = screen->Capture();
    EXPECT_EQ(PictureAtlas::PageCount(), 1);
    const testsupport::PixelDiff diff = testsupport::ComparePixels(whole, half, 40);
    ASSERT_TRUE(diff.sameSize);
    const uint8_t white[3] = {255, 255, 255};
    const size_t covered = testsupport::CountCovered(whole, white);
    EXPECT_GT(covered, 10000u) << "both pictures show whole (300 x 20 and 100 x 60 pixels)";
    // Only the pixels where two quarters or the edge meet may differ much (the resampling
    // filter softens them); a picture cut or shifted would differ nearly everywhere.
    EXPECT_LT(diff.differing, covered) << "worst channel difference " << diff.worst;
}

TEST_F(PictureScaleScreen, ASceneLoadFreesWhatOnlyTheOldSceneShowed) {
    WriteQuarters("old.png", 600, 40);
    WriteQuarters("shared.png", 600, 80);
    WriteQuarters("new.png", 600, 120);
    WriteQuarters("held.png", 600, 160);
    Show("Old", {"old.png", "shared.png", "held.png"});
    auto shared = Resources::LoadTexture("shared.png").get();
    void* sharedCopy = shared->native;
    // Something outside the scene keeps one picture (a kept object, a panel's cache...).
    std::shared_ptr<Texture> kept = Resources::LoadTexture("held.png");
    const TextureStats old = Live();

    Show("New", {"shared.png", "new.png"});
    const TextureStats now = Live();
    EXPECT_EQ(now.count, old.count);  // one gone, one new
    EXPECT_EQ(now.bytes - old.bytes, int64_t{600} * (120 - 40) * 4);
    EXPECT_EQ(Resources::LoadTexture("shared.png").get(), shared);
    EXPECT_EQ(shared->native, sharedCopy) << "a picture both scenes show is not read again";
    EXPECT_TRUE(screen->device()->Owns(*kept));
    EXPECT_EQ(Resources::CachedCount(), 3);

    kept.reset();
    Show("Empty", {});
    EXPECT_EQ(Resources::CachedCount(), 0);
    EXPECT_EQ(Live().bytes, old.bytes - int64_t{600} * (40 + 80 + 160) * 4);
}

}  // namespace
