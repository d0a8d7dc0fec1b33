// Pictures at the size they are drawn, on the device only while they show, and given back
// with the scene that showed them: the scale a display asks for, resampling without dark
// edges, a half-size upload that draws as the whole picture does at that size (from its own
// texture and from the picture atlas), a large picture that reaches the device when first
// drawn and gives its copy back once hidden for a while, and a scene load that frees what
// only the old scene showed and keeps what the new one shows.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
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

TEST(PictureScale, AnExactHalfIsEachBlocksMeanWeightedByAlpha) {
    struct Case {
        const char* what;
        uint8_t block[4][4];  // top-left, top-right, bottom-left, bottom-right
        uint8_t expected[4];
    };
    const Case cases[] = {
        {"opaque: the plain mean, rounded",
         {{10, 20, 30, 255}, {20, 30, 40, 255}, {30, 40, 50, 255}, {41, 51, 61, 255}},
         {25, 35, 45, 255}},
        {"a cut-out edge: the colour of what shows, no dark fringe",
         {{200, 100, 0, 255}, {0, 0, 0, 0}, {200, 100, 0, 255}, {0, 0, 0, 0}},
         {200, 100, 0, 128}},
        {"weighted: three parts of red to one of blue",
         {{255, 0, 0, 255}, {0, 0, 255, 85}, {0, 0, 0, 0}, {0, 0, 0, 0}},
         {191, 0, 64, 85}},
        {"nothing opaque: the plain mean of the colours",
         {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {100, 100, 100, 0}},
         {50, 50, 50, 0}},
    };
    for (const Case& c : cases) {
        // Each block in a 4 x 2 picture beside a white one, which must not bleed into it.
        std::vector<uint8_t> px(4 * 2 * 4, 255);
        for (int i = 0; i < 4; ++i)
            std::copy(c.block[i], c.block[i] + 4, &px[((i / 2) * 4 + i % 2) * 4]);
        int w = 0, h = 0;
        const std::vector<uint8_t> half = ScalePicture(px.data(), 4, 2, 0.5f, &w, &h);
        ASSERT_EQ(w, 2) << c.what;
        ASSERT_EQ(h, 1) << c.what;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(half[k], c.expected[k]) << c.what << ", channel " << k;
        for (int k = 4; k < 8; ++k) EXPECT_EQ(half[k], 255) << c.what << ", the white block";
    }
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
    Resources::ReadyForDraw(*tex);  // on the device now, as its first draw puts it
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

// Runs `seconds` of the draw clock in frames of a tenth of a second, drawing each frame as
// the render step does.
void Play(testsupport::OffscreenDevice& screen, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
        screen.Capture();
        Resources::AdvanceDrawClock(0.1);
    }
}

TEST_F(PictureScaleScreen, ALargePictureIsOnTheDeviceWhileItShowsAndComesBackDrawnAtOnce) {
    // Two large pictures in one place, as two rooms' backdrops (one shows at a time), and a
    // small one that always shows.
    WriteQuarters("room_a.png", 600, 200);  // 480 000 bytes on the device
    WriteQuarters("room_b.png", 560, 240);
    WriteQuarters("strip.png", 600, 40);    // 96 000 bytes: below what is given back
    ASSERT_GE(600 * 200 * 4, Resources::kGiveBackBytes);
    ASSERT_LT(600 * 40 * 4, Resources::kGiveBackBytes);
    Show("Rooms", {"room_a.png", "room_b.png", "strip.png"});
    GameObject* a = GameObject::Find("room_a.png");
    GameObject* b = GameObject::Find("room_b.png");
    GameObject* strip = GameObject::Find("strip.png");
    ASSERT_TRUE(a && b && strip);
    b->transform().localPosition = a->transform().localPosition;
    b->SetActive(false);
    auto texA = Resources::LoadTexture("room_a.png");
    auto texB = Resources::LoadTexture("room_b.png");
    auto texStrip = Resources::LoadTexture("strip.png");
    const TextureStats empty = Live();
    EXPECT_FALSE(screen->device()->Owns(*texA)) << "loading reads only the size";
    EXPECT_EQ(texB->width, 560);

    const std::vector<uint8_t> showingA = screen->Capture();
    EXPECT_TRUE(screen->device()->Owns(*texA));
    EXPECT_TRUE(screen->device()->Owns(*texStrip));
    EXPECT_FALSE(screen->device()->Owns(*texB)) << "a hidden picture is never read";
    EXPECT_EQ(Live().bytes - empty.bytes, int64_t{600} * (200 + 40) * 4);

    // The other room shows: drawn in its very first frame, as it is once everything settled.
    a->SetActive(false);
    b->SetActive(true);
    const std::vector<uint8_t> firstB = screen->Capture();
    Play(*screen, 1.5);
    EXPECT_TRUE(screen->device()->Owns(*texA)) << "hidden for less than the delay: kept";
    Play(*screen, Resources::kGiveBackSeconds);
    EXPECT_FALSE(screen->device()->Owns(*texA)) << "hidden for longer than the delay";
    EXPECT_TRUE(screen->device()->Owns(*texB));
    EXPECT_EQ(Live().bytes - empty.bytes, int64_t{560 * 240 + 600 * 40} * 4);
    EXPECT_EQ(testsupport::ComparePixels(firstB, screen->Capture()).differing, 0u);
    EXPECT_GT(testsupport::ComparePixels(firstB, showingA).differing, 0u);
    EXPECT_EQ(texA->width, 600) << "the texture keeps its size without a device copy";

    // The small picture stays on the device however long it is hidden.
    strip->SetActive(false);
    Play(*screen, Resources::kGiveBackSeconds + 1);
    EXPECT_TRUE(screen->device()->Owns(*texStrip));
    strip->SetActive(true);

    // Back to the first room, its reading started just before (a tab's press): the frame
    // that shows it takes the reading over, read or not yet, and draws the same picture.
    Resources::Prefetch(texA);
    b->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(testsupport::ComparePixels(showingA, screen->Capture()).differing, 0u);
    EXPECT_TRUE(screen->device()->Owns(*texA));
    EXPECT_EQ(Resources::ReadingCount(), 0);
}

// Lets the readings started by Prefetch end (on their thread) and the render step put them
// on the device; the bound is only reached if a reading never ends.
void FinishReading() {
    for (int i = 0; i < 10000 && Resources::ReadingCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Resources::AdvanceDrawClock(0);
    }
    ASSERT_EQ(Resources::ReadingCount(), 0);
}

TEST_F(PictureScaleScreen, PrefetchReadsAPictureBeforeItShowsAndAHoldKeepsEveryCopy) {
    WriteQuarters("next.png", 600, 200);
    WriteQuarters("gone.png", 600, 220);
    auto next = Resources::LoadTexture("next.png");
    auto gone = Resources::LoadTexture("gone.png");
    Resources::Prefetch(next);
    Resources::Prefetch(gone);
    Resources::Prefetch(next);  // under way already: not read twice
    EXPECT_LE(Resources::ReadingCount(), 2);
    FinishReading();
    EXPECT_TRUE(screen->device()->Owns(*next)) << "read aside, then put on the device undrawn";
    EXPECT_TRUE(screen->device()->Owns(*gone));
    // Held (a benchmark replaying recorded frames), nothing is given back.
    Resources::HoldDeviceCopies(true);
    Play(*screen, Resources::kGiveBackSeconds + 1);
    EXPECT_TRUE(screen->device()->Owns(*next));
    Resources::HoldDeviceCopies(false);
    Play(*screen, 0.5);
    EXPECT_FALSE(screen->device()->Owns(*next)) << "prefetched, then not drawn for the delay";
    EXPECT_FALSE(screen->device()->Owns(*gone));

    // A picture whose file went while it was off the device draws nothing (its error is
    // logged once) and is not tried again every frame; the others come back as before.
    std::filesystem::remove(dir.File("gone.png"));
    int errors = 0;
    Log::SetSink([&](LogLevel level, const std::string& text) {
        errors += level == LogLevel::Error && text.find("gone.png") != std::string::npos;
    });
    Resources::Prefetch(gone);
    FinishReading();
    Resources::Prefetch(gone);
    EXPECT_EQ(Resources::ReadingCount(), 0) << "a picture that could not be read is not tried again";
    screen->Capture();
    Log::SetSink(nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(screen->device()->Owns(*gone));
    EXPECT_EQ(gone->width, 600);
    Resources::Prefetch(next);
    FinishReading();
    EXPECT_TRUE(screen->device()->Owns(*next));
}

TEST_F(PictureScaleScreen, ASceneLoadFreesWhatOnlyTheOldSceneShowed) {
    WriteQuarters("old.png", 600, 40);
    WriteQuarters("shared.png", 600, 80);
    WriteQuarters("new.png", 600, 120);
    WriteQuarters("held.png", 600, 160);
    Show("Old", {"old.png", "shared.png", "held.png"});
    screen->Capture();  // the pictures reach the device when drawn
    auto shared = Resources::LoadTexture("shared.png").get();
    void* sharedCopy = shared->native;
    // Something outside the scene keeps one picture (a kept object, a panel's cache...).
    std::shared_ptr<Texture> kept = Resources::LoadTexture("held.png");
    const TextureStats old = Live();

    Show("New", {"shared.png", "new.png"});
    screen->Capture();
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
