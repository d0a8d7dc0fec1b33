/*
 * Checks the geometry an Image builds by its covered area, vertex positions and uvs, for filled,
 * sliced, aspect-preserving and sprite-less images, and then does the same for a SpriteRenderer.
 * The image tests share one fixture: each sets fields on the image, and Area() rebuilds the mesh
 * into the shared vertex and index lists and returns its area. The lists hold the last build, so a
 * changed field shows up in them only after another Area() call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_mesh.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene.h"

using namespace platform;

namespace {
// A 100 x 100 image (pivot in the middle) on a canvas, with a 64 x 64 sprite.
class ImageFillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::Register("FillScene", [this] {
            auto* canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            auto* obj = GameObject::Create("image", canvas);
            obj->AddComponent<RectTransform>()->sizeDelta = {100, 100};
            image = obj->AddComponent<Image>();
        });
        // The image pointer is set inside the scene callback, so the load has to come before the
        // sprite is filled in below.
        SceneManager::LoadSceneNow("FillScene");
        texture = std::make_shared<Texture>();
        texture->width = texture->height = 64;
        image->sprite.texture = texture;
        image->sprite.rect = {0, 0, 64, 64};
    }
    void TearDown() override { Engine::Shutdown(); }
    // Builds the mesh and returns its covered area.
    float Area() {
        // Starting empty keeps an earlier build in the same test out of the area and out of the
        // vertex loops.
        vertices.clear();
        indices.clear();
        image->BuildMesh(vertices, indices, Color::White());
        return MeshArea(vertices, indices);
    }
    Image* image = nullptr;
    std::shared_ptr<Texture> texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Share of the rect's area, which can differ from the amount. Radial180 at 0.25 turns 45
    // degrees about the middle of the bottom edge and cuts off a triangle with legs of 50 and 50:
    // 1250 of 10000, or 0.125.
    float expectedFraction;
};
}  // namespace

TEST_F(ImageFillTest, CoveredAreaFollowsMethodAndAmount) {
    using M = Image::FillMethod;
    // The radial amounts all come to multiples of 45 degrees, where the area on a square can be
    // worked out by hand.
    const FillCase cases[] = {
        {M::Horizontal, Image::Left, true, 0.3f, 0.3f},
        {M::Horizontal, Image::Right, true, 0.75f, 0.75f},
        {M::Vertical, Image::Bottom, true, 0.5f, 0.5f},
        {M::Vertical, Image::Top, true, 0.1f, 0.1f},
        {M::Radial90, Image::BottomLeft, true, 0.5f, 0.5f},
        {M::Radial90, Image::TopRight, false, 1.f, 1.f},
        {M::Radial180, Image::Bottom180, true, 0.25f, 0.125f},
        {M::Radial180, Image::Left180, false, 0.5f, 0.5f},
        {M::Radial360, Image::Bottom360, true, 0.125f, 0.125f},
        {M::Radial360, Image::Top360, false, 0.5f, 0.5f},
        {M::Radial360, Image::Right360, true, 0.75f, 0.75f},
        {M::Radial360, Image::Left360, true, 1.f, 1.f},
        {M::Radial360, Image::Bottom360, true, 0.f, 0.f},
    };
    image->type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        // 10000 is the 100 x 100 rect, so the tolerance allows 10 square units.
        EXPECT_NEAR(Area() / 10000.f, c.expectedFraction, 1e-3f)
            << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount "
            << c.amount;
    }
}

TEST_F(ImageFillTest, FillStartsAtItsOriginAndTurnsTheRightWay) {
    image->type = Image::Type::Filled;
    // Right origin: the filled quarter hugs the right edge (x from 25 to 50).
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::Right;
    image->fillAmount = 0.25f;
    // Called to refill the vertices; the area itself is not needed here.
    Area();
    for (const Vertex& v : vertices) EXPECT_GE(v.position.x, 25.f - 1e-3f);
    // Half a clockwise turn from the bottom goes through the left side.
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Bottom360;
    image->fillClockwise = true;
    image->fillAmount = 0.5f;
    Area();
    for (const Vertex& v : vertices) EXPECT_LE(v.position.x, 1e-3f);
    // Counter-clockwise it goes through the right side.
    image->fillClockwise = false;
    // Without this rebuild the loop below would still see the clockwise half.
    Area();
    for (const Vertex& v : vertices) EXPECT_GE(v.position.x, -1e-3f);
}

TEST_F(ImageFillTest, FillUvFollowsThePositionsOverTheSpriteRegion) {
    // The sprite is the right half of a 128-wide texture.
    texture->width = 128;
    image->sprite.rect = {64, 0, 64, 64};
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    // 0.6 of a turn is 216 degrees, which ends between a corner and the middle of an edge, so the
    // uv at the cut has to be interpolated.
    image->fillAmount = 0.6f;
    Area();
    // With no vertices the loop would pass without checking anything.
    ASSERT_FALSE(vertices.empty());
    for (const Vertex& v : vertices) {
        // The left edge (x = -50) maps to u = 0.5 and the right edge (x = 50) to u = 1; the top
        // edge (y = 50) maps to v = 0.
        EXPECT_NEAR(v.uv.x, 0.5f + 0.5f * (v.position.x + 50) / 100, 1e-4f);
        EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-4f);  // v grows downwards
    }
}

TEST_F(ImageFillTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    image->type = Image::Type::Sliced;
    // All four borders are equal, so the order of the sides in the array does not matter here.
    image->sprite.border[0] = image->sprite.border[1] = image->sprite.border[2] =
        image->sprite.border[3] = 10;
    image->rectTransform()->sizeDelta = {300, 100};
    Area();
    // Three columns by three rows make nine quads, each of two triangles with six indices.
    EXPECT_EQ(indices.size(), 9u * 6u);
    EXPECT_NEAR(MeshArea(vertices, indices), 300.f * 100.f, 1e-2f);
    bool leftLine = false;
    for (const Vertex& v : vertices) leftLine |= std::fabs(v.position.x - (-150 + 10)) < 1e-3f;
    EXPECT_TRUE(leftLine) << "the left border stays 10 units wide";
    image->fillCenter = false;
    // Leaving out the centre removes (300 - 20) x (100 - 20) = 22400 of 30000, so the frame covers
    // 7600.
    EXPECT_NEAR(Area(), 300.f * 100.f - 280.f * 80.f, 1e-2f);
    // Narrower than both borders: they share the width and nothing is inverted.
    image->fillCenter = true;
    // The left and right borders ask for 10 + 10 = 20 units but have only 10 to share.
    image->rectTransform()->sizeDelta = {10, 100};
    EXPECT_NEAR(Area(), 10.f * 100.f, 1e-2f);
}

TEST_F(ImageFillTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    image->sprite.rect = {0, 0, 64, 32};  // 2:1
    image->preserveAspect = true;
    // The width is the limit: 100 wide at 2:1 is 50 tall, centred in the rect, so every vertex
    // lies at y = 25 or y = -25.
    EXPECT_NEAR(Area(), 100.f * 50.f, 1e-2f);
    for (const Vertex& v : vertices) EXPECT_NEAR(std::fabs(v.position.y), 25.f, 1e-3f);
}

TEST_F(ImageFillTest, NativeSizeAndEmptySprite) {
    image->sprite.pixelsPerUnit = 96;  // half the reference density: twice as large
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), (Vector2{128, 128}));
    // This clears the sprite but not the rect, which keeps the 128 x 128 size that the last check
    // relies on.
    image->sprite = {};
    EXPECT_EQ(Area(), 0.f) << "an empty sprite draws nothing";
    image->solidWhenNoSprite = true;
    EXPECT_NEAR(Area(), 128.f * 128.f, 1e-2f);
}

TEST(SpriteRendererMesh, SizedByPixelsPerUnitAroundThePivotAndFlipped) {
    auto tex = std::make_shared<Texture>();
    tex->width = 384;
    tex->height = 192;
    SpriteRenderer r;
    r.sprite.texture = tex;
    r.sprite.rect = {0, 0, 384, 192};
    r.sprite.pivot = {0, 0};
    // 384 pixels make 2 units and 192 make 1, so a sprite whose density is left alone has 192
    // pixels per unit.
    EXPECT_EQ(r.LocalBounds().width, 2.f);
    EXPECT_EQ(r.LocalBounds().height, 1.f);
    std::vector<Vertex> v;
    std::vector<int> i;
    // With the pivot in the bottom-left corner the unflipped sprite spans x from 0 to 2; mirrored
    // about the pivot it spans -2 to 0.
    r.flipX = true;
    r.BuildMesh(v, i);
    for (const Vertex& vx : v) EXPECT_LE(vx.position.x, 0.f);
    // The texture's left edge (u = 0) now sits at the object's origin.
    for (const Vertex& vx : v) {
        if (vx.uv.x == 0) {
            EXPECT_EQ(vx.position.x, 0.f);
        }
    }
}
