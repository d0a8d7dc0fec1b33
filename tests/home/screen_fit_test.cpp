// Every canvas the builders make follows the screen fitting, and the house's column, camera
// and backdrop keep the portrait layout whole on windows of other shapes.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/scene.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"

using namespace platform;

namespace {
struct Shape {
    int w, h;
    Vector2 canvasRect;  // the interface canvas in its own units
    float column;        // the safe column's width
};

class ScreenFitTest : public ::testing::TestWithParam<Shape> {
  protected:
    Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    Camera* camera = nullptr;
    void SetUp() override {
        Display::SetOutputSize(GetParam().w, GetParam().h);
        SceneManager::Register("Fit", [this] {
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            camera = cam->AddComponent<Camera>();
            GameObject* ui = scenes::MakeCanvas("Interface", 10);
            canvas = ui->GetComponent<Canvas>();
            cam->AddComponent<scenes::CameraFit>()->canvas = canvas;
            column = scenes::SafeArea::Create(ui);
        });
        SceneManager::LoadSceneNow("Fit");
        Engine::Frame(1.f / 60);
        Engine::Frame(1.f / 60);
    }
    void TearDown() override {
        Engine::Shutdown();
        Display::SetOutputSize(540, 960);
    }
};
}  // namespace

TEST_P(ScreenFitTest, TheCanvasFollowsItsConfigAndTheColumnKeepsThePortraitLayout) {
    const Shape& s = GetParam();
    Rect r = canvas->GetComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.width, s.canvasRect.x, 4) << s.w << "x" << s.h;
    EXPECT_NEAR(r.height, s.canvasRect.y, 1.5) << s.w << "x" << s.h;
    EXPECT_NEAR(column->rect().width, s.column, 1.5);
    EXPECT_NEAR(column->rect().height, s.canvasRect.y, 1.5);
    // One world unit spans 192 interface units, whatever the shape.
    EXPECT_NEAR(camera->unitsPerWorldUnit() / canvas->scaleFactor(), 192, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenFitTest,
    ::testing::Values(Shape{540, 960, {1080, 1920}, 1080},     // the reference shape
                      Shape{720, 1600, {1080, 2400}, 1080},    // a tall phone: more height
                      Shape{1440, 2560, {1440, 2560}, 1440},   // real pixels on a large screen
                      Shape{1536, 2048, {1536, 2048}, 1152},   // a tablet: a column
                      Shape{960, 540, {3413.3f, 1920}, 1080},  // landscape: the height fits
                      Shape{1920, 1080, {3413.3f, 1920}, 1080}));

TEST(CanvasFollowsTheWindow, AResizedWindowRefitsTheCanvas) {
    Display::SetOutputSize(540, 960);
    Canvas* canvas = nullptr;
    SceneManager::Register("Resize", [&canvas] {
        canvas = scenes::MakeCanvas("Interface", 10)->GetComponent<Canvas>();
    });
    SceneManager::LoadSceneNow("Resize");
    Engine::Frame(1.f / 60);
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().height, 1920, 1);
    Display::SetOutputSize(960, 540);
    Engine::Frame(1.f / 60);
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().height, 1920, 1)
        << "the portrait layout's height still fits";
    EXPECT_GT(canvas->GetComponent<RectTransform>()->rect().width, 3000);
    Engine::Shutdown();
    Display::SetOutputSize(540, 960);
}
