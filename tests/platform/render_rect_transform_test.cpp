#include <gtest/gtest.h>

#include <functional>

#include "platform/engine.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/scene.h"

using namespace platform;

namespace {
// A canvas on the 540 x 960 output (1080 x 1920 canvas units) with a 400 x 200 panel whose
// bottom-left corner sits at canvas (100, 300).
class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Display::SetOutputSize(540, 960);
        SceneManager::Register("RectScene", [this] {
            canvasObj = GameObject::Create("canvas");
            canvas = canvasObj->AddComponent<Canvas>();
            auto* p = GameObject::Create("panel", canvasObj);
            panel = p->AddComponent<RectTransform>();
            panel->anchorMin = panel->anchorMax = {0, 0};
            panel->pivot = {0, 0};
            panel->anchoredPosition = {100, 300};
            panel->sizeDelta = {400, 200};
            child = GameObject::Create("child", p)->AddComponent<RectTransform>();
        });
        SceneManager::LoadSceneNow("RectScene");
    }
    void TearDown() override {
        Engine::Shutdown();
        Display::SetOutputSize(540, 960);
    }
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* child = nullptr;
};

struct LayoutCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;  // canvas units, y up
};

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    const LayoutCase cases[] = {
        // Centred, 50 x 20, pivot in the middle: centre of the panel (300, 400).
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 390, 50, 20}},
        // Top-right corner anchor, pivot top-right, pulled in by (-10, -5).
        {{1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 30}, {460, 465, 30, 30}},
        // Stretched over the whole panel with a 10-unit margin on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 310, 380, 180}},
        // Stretched horizontally along the bottom, 40 tall, pivot bottom.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 40}, {100, 308, 400, 40}},
        // Pivot outside the rect still moves the rect, not the anchor point.
        {{0, 0}, {0, 0}, {2, 0}, {0, 0}, {10, 10}, {80, 300, 10, 10}},
    };
    for (const LayoutCase& c : cases) {
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->pivot = c.pivot;
        child->anchoredPosition = c.anchoredPosition;
        child->sizeDelta = c.sizeDelta;
        Canvas::LayoutAll();
        ExpectRect(child->WorldRect(), c.expectedWorld);
    }
}

TEST_F(RectTransformTest, CanvasCoversTheOutputAndTallerScreensGetTallerCanvases) {
    Canvas::LayoutAll();
    ExpectRect(canvasObj->GetComponent<RectTransform>()->WorldRect(), {0, 0, 1080, 1920});
    ExpectRect(panel->WorldRect(), {100, 300, 400, 200});
    // A 9:19.5 phone: the canvas stays 1080 wide and grows to 2340.
    Display::SetOutputSize(1080, 2340);
    Canvas::LayoutAll();
    ExpectRect(canvasObj->GetComponent<RectTransform>()->WorldRect(), {0, 0, 1080, 2340});
    // Matching height instead scales the reference 1920 to the 2340 canvas.
    canvas->matchWidthOrHeight = 1;
    Canvas::LayoutAll();
    EXPECT_NEAR(canvas->scaleFactor(), 2340.f / 1920.f, 1e-4f);
    ExpectRect(canvasObj->GetComponent<RectTransform>()->WorldRect(), {0, 0, 1080, 2340});
    ExpectRect(panel->WorldRect(), {100 * 2340.f / 1920, 300 * 2340.f / 1920, 400 * 2340.f / 1920,
                                    200 * 2340.f / 1920});
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyBecomesAnchoredPosition) {
    child->sizeDelta = {10, 10};
    Canvas::LayoutAll();
    Vector3 p = child->transform().localPosition;
    child->transform().localPosition = {p.x + 15, p.y - 4, 0};
    Canvas::LayoutAll();
    EXPECT_EQ(child->anchoredPosition, (Vector2{15, -4}));
    // Moving by world position (canvas units) lands the pivot there.
    child->SetWorldPosition({500, 1000});
    EXPECT_NEAR(child->WorldPosition().x, 500, 1e-3f);
    EXPECT_NEAR(child->WorldPosition().y, 1000, 1e-3f);
    Canvas::LayoutAll();
    EXPECT_NEAR(child->WorldPosition().x, 500, 1e-3f);
    // A parent change of size moves a centred child with it.
    child->SetAnchoredPosition({0, 0});
    panel->sizeDelta = {600, 200};
    Canvas::LayoutAll();
    EXPECT_NEAR(child->WorldPosition().x, 400, 1e-3f);
}

TEST_F(RectTransformTest, RaycastHitsInsideTheRectAndRespectsGroups) {
    child->sizeDelta = {100, 50};  // world rect (250, 375) .. (350, 425)
    auto* image = child->gameObject()->AddComponent<Image>();
    Canvas::LayoutAll();
    EXPECT_TRUE(image->Raycast({300, 400}));
    EXPECT_TRUE(image->Raycast({251, 376}));
    EXPECT_FALSE(image->Raycast({249, 400}));
    EXPECT_FALSE(image->Raycast({300, 426}));
    EXPECT_TRUE(image->RaycastTarget());
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_FALSE(image->RaycastTarget());
    group->blocksRaycasts = true;
    group->alpha = 0.5f;
    auto* inner = child->gameObject()->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(child->gameObject()), 0.25f);
    inner->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(child->gameObject()), 0.5f);
    // A scaled (tweened) element hits over its scaled rect.
    child->transform().localScale = {2, 2, 1};
    EXPECT_TRUE(image->Raycast({205, 400}));
}

TEST_F(RectTransformTest, ASmallElementsPressAreaGrowsAroundItsCentreOnly) {
    child->sizeDelta = {100, 50};  // world rect (250, 375) .. (350, 425), centre (300, 400)
    auto* image = child->gameObject()->AddComponent<Image>();
    image->pressSize = {60, 132};  // taller than the rect, narrower: the width stays
    Canvas::LayoutAll();
    ExpectRect(image->PressRect(), {-50, -66, 100, 132});
    struct Case {
        Vector2 at;
        bool hit;
    } cases[] = {{{300, 465}, true},  {{300, 467}, false},  // above: up to 66 from the centre
                 {{300, 335}, true},  {{300, 333}, false},  // below
                 {{249, 400}, false}, {{351, 400}, false},  // the width is the rect's
                 {{251, 440}, true}};
    for (const Case& c : cases)
        EXPECT_EQ(image->Raycast(c.at), c.hit) << c.at.x << ", " << c.at.y;
    // Scaled, the press area scales with the picture.
    child->transform().localScale = {2, 2, 1};
    EXPECT_TRUE(image->Raycast({300, 530}));
    EXPECT_FALSE(image->Raycast({300, 534}));
}

TEST_F(RectTransformTest, RenderStepLaysOutWithoutADevice) {
    ASSERT_EQ(CurrentDevice(), nullptr);
    RenderSystem::Install();
    child->anchoredPosition = {20, 0};
    child->sizeDelta = {10, 10};
    Engine::Frame(1 / 60.f);
    EXPECT_NEAR(child->WorldPosition().x, 320, 1e-3f);
    EXPECT_EQ(RenderSystem::lastDrawCount(), 0);
    RenderSystem::Uninstall();
}

// The layout pass works each rect out once, parents first: every element must land where
// laying it out on its own (its rect asked up the chain) puts it, through stretched and
// pivoted parents, a nested canvas, and an object without a rect (whose children lay out in
// the empty rect at the origin).
TEST_F(RectTransformTest, LayingOutTheTreeAtOncePlacesEachElementAsLayingItOutAlone) {
    panel->sizeDelta = {400, 200};
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-40, -20};  // stretched, 360 x 180
    child->pivot = {0.2f, 0.7f};
    auto* nestedObj = GameObject::Create("nested", child->gameObject());
    nestedObj->AddComponent<Canvas>();
    auto* nested = nestedObj->GetComponent<RectTransform>();
    nested->anchorMin = {0.5f, 0};
    nested->anchorMax = {1, 0.5f};
    nested->sizeDelta = {10, 6};
    nested->anchoredPosition = {3, -7};
    auto* leaf = GameObject::Create("leaf", nestedObj)->AddComponent<RectTransform>();
    leaf->anchorMin = {1, 1};
    leaf->anchorMax = {1, 1};
    leaf->pivot = {1, 1};
    leaf->sizeDelta = {30, 12};
    GameObject* plain = GameObject::Create("plain", nestedObj);  // no rect
    auto* under = GameObject::Create("under", plain)->AddComponent<RectTransform>();
    under->anchorMin = {0.5f, 0.5f};
    under->anchorMax = {1, 1};
    under->anchoredPosition = {11, 13};

    Canvas::LayoutAll();
    // The child's pivot at panel (80, 140), world (180, 440); the nested rect (half the
    // child's 360 x 180 each way, grown by 10 x 6) centred at child (-72 + 270 + 3,
    // -126 + 45 - 7), world (381, 352); the leaf in its top-right corner, world (476, 400).
    ExpectRect(child->WorldRect(), {108, 314, 360, 180});
    ExpectRect(nested->rect(), {-95, -48, 190, 96});
    ExpectRect(leaf->WorldRect(), {446, 388, 30, 12});
    // In the empty rect at the origin: only its anchored position counts.
    EXPECT_EQ(under->transform().localPosition, (Vector3{11, 13, 0}));

    RectTransform* all[] = {panel, child, nested, leaf, under};
    std::vector<Vector3> laidOut;
    for (RectTransform* rt : all) laidOut.push_back(rt->transform().localPosition);
    for (size_t i = 0; i < std::size(all); ++i) {
        all[i]->ApplyLayout();
        EXPECT_EQ(all[i]->transform().localPosition, laidOut[i]) << all[i]->gameObject()->name;
    }
}
