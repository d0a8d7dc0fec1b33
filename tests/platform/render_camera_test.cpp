/*
 * Checks how an orthographic camera maps world units to the canvas and the screen, and which
 * camera counts as the main one. Every test starts from a 540 by 960 output and a scene of two
 * cameras, then changes the output size, the camera or its object and compares the results.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/scene.h"

using namespace platform;

namespace {
class CameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Display::SetOutputSize(540, 960);
        // The builder runs inside LoadSceneNow, so both pointers are set before a test body
        // starts. The untagged camera is created first, so finding the other one proves that the
        // tag outranks creation order.
        SceneManager::Register("CameraScene", [this] {
            other = GameObject::Create("Other")->AddComponent<Camera>();
            auto* obj = GameObject::Create("Main Camera");
            obj->tag = "MainCamera";
            camera = obj->AddComponent<Camera>();
        });
        SceneManager::LoadSceneNow("CameraScene");
    }
    void TearDown() override {
        Engine::Shutdown();
        // The output size is static and some tests change it.
        Display::SetOutputSize(540, 960);
    }
    Camera* camera = nullptr;
    Camera* other = nullptr;
};
}  // namespace

TEST_F(CameraTest, ReferenceScreenShowsTenUnitsOfHeight) {
    EXPECT_EQ(Camera::main(), camera);
    // The canvas is 1920 high here and shows 10 units, hence 192 each.
    EXPECT_FLOAT_EQ(camera->unitsPerWorldUnit(), 192.f);
    EXPECT_EQ(camera->WorldToCanvas({0, 0, 0}), (Vector2{540, 960}));
    EXPECT_EQ(camera->WorldToCanvas({1, 1, 0}), (Vector2{732, 768}));  // y down on the canvas
    // Screen y counts upwards: 1920 - 768 = 1152.
    EXPECT_EQ(camera->WorldToScreenPoint({1, 1, 0}), (Vector2{732, 1152}));
    Rect view = camera->worldRect();
    EXPECT_FLOAT_EQ(view.height, 10.f);
    EXPECT_FLOAT_EQ(view.width, 1080.f / 192.f);
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreen) {
    const Vector3 points[] = {{0, 0, 0}, {2.5f, -4, 0}, {-2.8f, 4.9f, 0}, {10, 10, 0}};
    const struct {
        int w, h;
        float size;
        Vector3 at;
    } setups[] = {
        {540, 960, 5, {0, 0, 0}}, {1080, 2340, 5, {1, -2, -10}}, {720, 1280, 6.5f, {-3, 0.5f, 0}}};
    for (const auto& s : setups) {
        Display::SetOutputSize(s.w, s.h);
        camera->orthographicSize = s.size;
        camera->transform().localPosition = s.at;
        for (Vector3 p : points) {
            Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.y, p.y, 1e-4f);
        }
        // The camera's position is the canvas centre.
        Vector2 c = camera->WorldToScreenPoint(s.at);
        EXPECT_NEAR(c.x, 540, 1e-3f);
        EXPECT_NEAR(c.y, Display::canvasSize().y / 2, 1e-3f);
    }
}

TEST_F(CameraTest, TallerScreensKeepTheHalfHeightInWorldUnits) {
    Display::SetOutputSize(1080, 2340);
    EXPECT_EQ(Display::canvasSize(), (Vector2{1080, 2340}));
    // The height still spans 10 units, so 2340 / 10 = 234. The larger size below spans 12.1875
    // units, which brings back 192.
    EXPECT_FLOAT_EQ(camera->unitsPerWorldUnit(), 234.f);
    camera->orthographicSize = 5 * 2340.f / 1920.f;  // screen fitting widens the view back
    EXPECT_NEAR(camera->unitsPerWorldUnit(), 192.f, 1e-3f);
    EXPECT_NEAR(camera->worldRect().height, 2340.f / 192.f, 1e-3f);
}

TEST_F(CameraTest, MainFallsBackToTheFirstEnabledCamera) {
    // The tag stays on the object, but a disabled camera is passed over.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}
