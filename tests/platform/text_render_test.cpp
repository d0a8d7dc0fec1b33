// A Text label drawn for real on SDL's offscreen driver (accelerated and software), read back:
// the glyphs land where the layout put them, the right way up, in the label's colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/display.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/text.h"
#include "platform/scene.h"
#include "support/offscreen_device.h"

using namespace platform;

namespace {

struct Rgb {
    int r, g, b;
};

// A 540 x 960 offscreen window, a camera clearing to blue, and one 800 x 600 label in the
// middle of the canvas holding a big white "L".
class TextRenderTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        screen = std::make_unique<testsupport::OffscreenDevice>(540, 960, GetParam());
        ASSERT_TRUE(screen->ok()) << screen->error();
        SceneManager::Register("TextRenderScene", [this] {
            auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
            cam->gameObject()->tag = "MainCamera";
            cam->backgroundColor = {0, 0, 1, 1};
            auto* canvas = GameObject::Create("canvas");
            canvas->AddComponent<Canvas>();
            auto* obj = GameObject::Create("label", canvas);
            obj->AddComponent<RectTransform>()->sizeDelta = {800, 600};
            label = obj->AddComponent<Text>();
            label->font = Font::Load("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
            label->fontSize = 400;
            label->color = Color::White();
            label->alignment = TextAnchor::MiddleCenter;
            label->SetText("L");
        });
        SceneManager::LoadSceneNow("TextRenderScene");
        ASSERT_TRUE(label->font);
    }
    void TearDown() override {
        Engine::Shutdown();
        screen.reset();
    }
    // The pixel at a point of the label's local space (canvas units, y up, origin at its
    // centre, which is the canvas centre).
    Rgb AtLocal(float lx, float ly) const {
        float cx = 540 + lx, cy = 960 - ly;
        int x = int(cx / 1080.f * width), y = int(cy / 1920.f * height);
        const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Rgb got, Rgb want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 40) << where;
        EXPECT_NEAR(got.g, want.g, 40) << where;
        EXPECT_NEAR(got.b, want.b, 40) << where;
    }
    std::unique_ptr<testsupport::OffscreenDevice> screen;
    Text* label = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_P(TextRenderTest, GlyphIsDrawnUprightWhereTheLayoutPutIt) {
    const TextLayoutResult& layout = label->Layout();
    ASSERT_EQ(layout.glyphs.size(), 1u);
    Rect box = layout.glyphs[0].rect;  // rect space: origin bottom-left of the 800 x 600 rect
    box.x -= 400;
    box.y -= 300;
    ASSERT_TRUE(RenderSystem::CaptureFrame(pixels, width, height));
    const Rgb white{255, 255, 255}, blue{0, 0, 255};
    // The stem on the left, the foot along the bottom, nothing top-right.
    ExpectNear(AtLocal(box.x + 18, box.yMax() - 24), white, "top of the stem");
    ExpectNear(AtLocal(box.x + 18, box.center().y), white, "middle of the stem");
    ExpectNear(AtLocal(box.xMax() - 24, box.y + 16), white, "end of the foot");
    ExpectNear(AtLocal(box.xMax() - 24, box.yMax() - 24), blue, "above the foot's end");
    ExpectNear(AtLocal(box.center().x, box.center().y), blue, "inside the corner");
    ExpectNear(AtLocal(box.x - 40, box.center().y), blue, "left of the letter");
    ExpectNear(AtLocal(box.xMax() + 40, box.y + 16), blue, "right of the foot");
}

// A label drawn, then moved, recoloured and given a new text from frame to frame, draws
// each time what the same label drawn on a fresh device draws (the device keeps a label's
// mapped glyphs between frames while nothing about them changes).
TEST_P(TextRenderTest, AChangedLabelDrawsWhatAFreshDeviceDraws) {
    struct Step {
        const char* what;
        void (*change)(Text&);
    };
    const Step steps[] = {
        {"unchanged", [](Text&) {}},
        {"moved", [](Text& t) { t.transform().localPosition.x += 37; }},
        {"turned", [](Text& t) { t.transform().SetLocalEulerAngles({0, 0, 20}); }},
        {"recoloured", [](Text& t) { t.color = {1, 0.4f, 0.2f, 0.6f}; }},
        {"new text", [](Text& t) { t.SetText("Lo"); }},
        {"unchanged again", [](Text&) {}},
    };
    std::vector<uint8_t> got, want;
    int w = 0, h = 0;
    for (const Step& step : steps) {
        step.change(*label);
        ASSERT_TRUE(RenderSystem::CaptureFrame(got, w, h)) << step.what;
        ASSERT_TRUE(screen->Renew()) << screen->error();  // nothing kept from before
        ASSERT_TRUE(RenderSystem::CaptureFrame(want, w, h)) << step.what;
        const testsupport::PixelDiff diff = testsupport::ComparePixels(got, want, 0);
        ASSERT_TRUE(diff.sameSize) << step.what;
        EXPECT_EQ(diff.differing, 0u) << step.what << ": worst difference " << diff.worst;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, TextRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Accelerated";
                         });

}  // namespace
