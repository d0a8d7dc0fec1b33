// Picture atlas for sprites: item art drawn from the shared pages looks as the same art drawn
// from its own textures, in far fewer draw calls; code-made textures stay out of the atlas.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/offscreen_device.h"

using namespace platform;

namespace {

const char* const kArt[] = {"art/items/Coin.png", "art/items/Apple.png", "art/items/Fish.png",
                            "art/items/Star.png"};

// The same picture as a code-made texture (which the atlas never takes).
std::shared_ptr<Texture> CodeMadeCopy(const std::string& path) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(Resources::ResolvePath(path).c_str(), &w, &h, &n, 4);
    EXPECT_NE(px, nullptr) << path;
    if (!px) return nullptr;
    auto tex = Resources::CreateTexture(px, w, h, "copy of " + path);
    stbi_image_free(px);
    return tex;
}

// An offscreen 270 x 480 window (accelerated, or software with the parameter) showing 60
// overlapping, turned, flipped and sliced item sprites.
class PictureAtlasTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        screen = std::make_unique<testsupport::OffscreenDevice>(270, 480, GetParam());
        ASSERT_TRUE(screen->ok()) << screen->error();
        Resources::ClearCache();
        SceneManager::Register("PictureAtlasScene", [this] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->gameObject()->tag = "MainCamera";
            cam->backgroundColor = {0.8f, 0.9f, 1, 1};
            sprites.clear();
            for (int i = 0; i < 60; ++i) {
                GameObject* obj = GameObject::Create("item" + std::to_string(i));
                obj->transform().localPosition = {-2.4f + 0.55f * (i % 10), -4 + 1.3f * (i / 10),
                                                  0};
                obj->transform().localScale = {0.6f + 0.1f * (i % 4), 0.6f + 0.1f * (i % 3), 1};
                obj->transform().SetLocalEulerAngles({0, 0, 17.f * i});
                auto* sr = obj->AddComponent<SpriteRenderer>();
                sr->sprite = Resources::LoadSprite(kArt[i % 4]);
                sr->flipX = i % 5 == 0;
                sr->color = {1, 1 - 0.1f * (i % 3), 1, 1 - 0.05f * (i % 7)};
                if (i % 9 == 0) {
                    sr->drawMode = SpriteRenderer::DrawMode::Sliced;
                    sr->sprite.border[0] = sr->sprite.border[2] = 40;
                    sr->size = {1.2f, 0.7f};
                }
                sprites.push_back(sr);
            }
        });
    }
    void TearDown() override {
        Engine::Shutdown();
        Resources::ClearCache();
        screen.reset();
    }
    SdlRenderDevice* device() const { return screen->device(); }
    std::vector<uint8_t> Capture() {
        std::vector<uint8_t> rgba = screen->Capture();
        EXPECT_FALSE(rgba.empty());
        return rgba;
    }

    std::unique_ptr<testsupport::OffscreenDevice> screen;
    std::vector<SpriteRenderer*> sprites;
};

TEST_P(PictureAtlasTest, PackedSpritesLookTheSameInFewerCalls) {
    SceneManager::LoadSceneNow("PictureAtlasScene");
    Capture();  // packs the pictures (each packing hands the queued draws on first)
    const std::vector<uint8_t> packed = Capture();
    const int packedCalls = device()->drawCalls();
    EXPECT_EQ(PictureAtlas::PageCount(), 1);

    std::shared_ptr<Texture> copies[4];
    for (int i = 0; i < 4; ++i) copies[i] = CodeMadeCopy(kArt[i]);
    for (size_t i = 0; i < sprites.size(); ++i) sprites[i]->sprite.texture = copies[i % 4];
    const std::vector<uint8_t> single = Capture();
    const int singleCalls = device()->drawCalls();

    EXPECT_EQ(packedCalls, 1);
    EXPECT_GT(singleCalls, 10);
    ASSERT_FALSE(packed.empty());
    const testsupport::PixelDiff diff = testsupport::ComparePixels(packed, single, 2);
    ASSERT_TRUE(diff.sameSize);
    const uint8_t background[3] = {204, 230, 255};
    // OpenGL filters both the same way up to rounding; the software renderer picks texels by
    // its own rounding, which may land one texel over on a few edge pixels of a big page.
    const size_t allowed = GetParam() ? packed.size() / 2000 : 0;
    EXPECT_LE(diff.differing, allowed)
        << "worst channel difference " << diff.worst << " on " << device()->Name();
    EXPECT_GT(testsupport::CountCovered(packed, background), packed.size() / 4 / 10)
        << "the sprites cover a good part of the picture";
}

TEST_P(PictureAtlasTest, OnlyFileLoadedPicturesAreFound) {
    auto tex = Resources::LoadTexture(kArt[0]);
    const std::string file = Resources::SourceFile(*tex);
    EXPECT_EQ(file, Resources::ResolvePath(kArt[0]));
    const PictureAtlas::Region* r = PictureAtlas::Find(file);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(device()->Owns(*r->page));
    EXPECT_NEAR(r->uv.width * PictureAtlas::kPageSize, tex->width, 1e-3);

    auto copy = CodeMadeCopy(kArt[0]);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Resources::SourceFile(*copy), "");
    EXPECT_EQ(PictureAtlas::Find(""), nullptr);
    EXPECT_EQ(PictureAtlas::Find(Resources::ResolvePath("art/items/NoSuchItem.png")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PictureAtlasTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Accelerated"; });

}  // namespace
