// Skeleton atlas: Quib drawn from the packed pages looks as Quib drawn from one texture per
// attachment, in one draw call; pages start afresh on a new device; unpackable pictures
// fall back to their own texture.
#include "platform/skeleton/skeleton_atlas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_render_device.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "support/offscreen_device.h"

using namespace platform;

namespace {

// An offscreen 270 x 480 window (accelerated, or software with the parameter) showing two
// Quibs side by side on the real assets.
class SkeletonAtlasTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        screen = std::make_unique<testsupport::OffscreenDevice>(270, 480, GetParam());
        ASSERT_TRUE(screen->ok()) << screen->error();
        Resources::ClearCache();
        SkeletonAssets::Clear();
        SceneManager::Register("AtlasScene", [] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->gameObject()->tag = "MainCamera";
            cam->backgroundColor = {0.8f, 0.9f, 1, 1};
            for (int i = 0; i < 2; ++i) {
                GameObject* obj = GameObject::Create("Quib" + std::to_string(i));
                obj->transform().localPosition = {-1.3f + 2.6f * i, -1.5f, 0};
                obj->transform().localScale = {0.6f, 0.6f, 1};
                auto* pet = obj->AddComponent<SkeletonAnimation>();
                pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
                pet->startingAnimation = "idle";
                pet->Initialize(true);
            }
        });
    }
    void TearDown() override {
        Engine::Shutdown();
        SkeletonAssets::SetTextureLoader(nullptr);
        SkeletonAssets::Clear();
        Resources::ClearCache();
        screen.reset();
    }
    SdlRenderDevice* device() const { return screen->device(); }
    // Loads the scene, runs a few frames and reads the picture back.
    std::vector<uint8_t> Capture() {
        SceneManager::LoadSceneNow("AtlasScene");
        for (int i = 0; i < 3; ++i) Engine::Frame(1.f / 60);
        std::vector<uint8_t> rgba = screen->Capture();
        EXPECT_FALSE(rgba.empty());
        return rgba;
    }

    std::unique_ptr<testsupport::OffscreenDevice> screen;
};

TEST_P(SkeletonAtlasTest, PackedQuibLooksTheSameInOneDrawCall) {
    RenderSystem::Install();
    const std::vector<uint8_t> packed = Capture();
    const int packedCalls = device()->drawCalls();
    EXPECT_EQ(SkeletonAtlas::PageCount(), 1);

    // The same pictures, one texture each (a custom loader keeps them out of the atlas).
    Engine::Shutdown();
    SkeletonAssets::SetTextureLoader(
        [](const std::string& art) { return Resources::LoadTexture("art/" + art); });
    const std::vector<uint8_t> single = Capture();
    const int singleCalls = device()->drawCalls();
    RenderSystem::Uninstall();

    EXPECT_EQ(packedCalls, 1) << "both Quibs in one call";
    EXPECT_GE(singleCalls, 15) << "a call for each of Quib's pictures";
    ASSERT_FALSE(packed.empty());
    // Texture coordinates are computed differently, so allow a step of rounding.
    const testsupport::PixelDiff diff = testsupport::ComparePixels(packed, single, 2);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differing, 0u) << "worst channel difference " << diff.worst << " on "
                                  << device()->Name();
    const uint8_t background[3] = {204, 230, 255};
    EXPECT_GT(testsupport::CountCovered(packed, background), packed.size() / 4 / 20)
        << "Quib covers a good part of the picture";
}

TEST_P(SkeletonAtlasTest, NewDeviceStartsNewPagesAndMissingPicturesAreNotPacked) {
    const SkeletonAtlas::Region* body = SkeletonAtlas::Find("quib/body.png");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(device()->Owns(*body->page));
    EXPECT_GT(body->uv.width, 0);
    EXPECT_LE(body->uv.x + body->uv.width, 1);
    EXPECT_EQ(SkeletonAtlas::Find("quib/body.png"), body) << "packed once";
    EXPECT_EQ(SkeletonAtlas::Find("quib/no_such_part.png"), nullptr);

    ASSERT_TRUE(screen->Renew()) << screen->error();
    const SkeletonAtlas::Region* again = SkeletonAtlas::Find("quib/body.png");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(device()->Owns(*again->page));
    EXPECT_EQ(SkeletonAtlas::PageCount(), 1);

    SetCurrentDevice(nullptr);
    EXPECT_EQ(SkeletonAtlas::Find("quib/body.png"), nullptr)
        << "nothing to pack on without a device";
}

// A mouth switched between pictures from frame to frame, and then drawn on a new device,
// draws what a Quib that always had the final picture draws.
TEST_P(SkeletonAtlasTest, SwitchedPicturesDrawFromTheirOwnRegions) {
    RenderSystem::Install();
    SceneManager::LoadSceneNow("AtlasScene");
    // One pose throughout for both Quibs, so only the pictures change.
    auto hold = [] {
        for (const char* name : {"Quib0", "Quib1"})
            GameObject::Find(name)->GetComponent<SkeletonAnimation>()->timeScale = 0;
        return GameObject::Find("Quib0")->GetComponent<SkeletonAnimation>();
    };
    SkeletonAnimation* pet = hold();
    for (const char* mouth : {"open", "wide", "open", "chew", "wide"}) {
        ASSERT_TRUE(pet->SetAttachment("mouth", mouth)) << mouth;
        Engine::Frame(1.f / 60);
    }
    ASSERT_TRUE(screen->Renew()) << screen->error();
    Engine::Frame(1.f / 60);
    const std::vector<uint8_t> switched = screen->Capture();

    Engine::Shutdown();
    SceneManager::LoadSceneNow("AtlasScene");
    pet = hold();
    ASSERT_TRUE(pet->SetAttachment("mouth", "wide"));
    Engine::Frame(1.f / 60);
    const std::vector<uint8_t> fresh = screen->Capture();
    RenderSystem::Uninstall();

    const testsupport::PixelDiff diff = testsupport::ComparePixels(switched, fresh, 0);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.differing, 0u) << "worst channel difference " << diff.worst;
}

INSTANTIATE_TEST_SUITE_P(Renderers, SkeletonAtlasTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Accelerated"; });

}  // namespace
