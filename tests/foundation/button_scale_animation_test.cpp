/*
 * Presses a ButtonScaleAnimation with queued pointer events and follows its scale, its clicks and
 * its animating flag frame by frame. Send queues an event and runs one frame, in which the event
 * system hit-tests the point and hands the event to the button; the button then starts to shrink
 * or grow and, on a release over it, calls its listeners. Most tests share one button on a simple
 * hit area, while the last one uses a real image on a canvas.
 */
#include "foundation/button_scale_animation.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/renderer.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui/event_system.h"

using namespace platform;
using Do::ButtonScaleAnimation;

namespace {
constexpr float kFrame = 1 / 60.f;

// Draws nothing and answers hit tests from a fixed square, so the button needs no canvas or
// layout. The point (50, 50) hits it and (800, 800) misses.
class HitBox : public Renderer {
  public:
    Rect area{0, 0, 200, 200};
    void Render(DrawContext&) override {}
    bool IsInterface() const override { return true; }
    bool RaycastTarget() const override { return true; }
    bool Raycast(Vector2 p) const override { return area.Contains(p); }
};

class ButtonScaleAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Input and event state is static, so both are reset before and after each test; a pointer
        // left down would change the next test's first press.
        EventSystem::Install();
        Input::Reset();
        EventSystem::Reset();
        SceneManager::Register("ButtonScaleAnimationTest", [] {});
        SceneManager::LoadSceneNow("ButtonScaleAnimationTest");
        GameObject* obj = GameObject::Create("ButtonPlay");
        obj->AddComponent<HitBox>();
        anim = obj->AddComponent<ButtonScaleAnimation>();
        // Notes the scale at the moment of the click, which shows whether the click came before
        // the button had grown back.
        anim->AddListener([this] {
            ++clicks;
            scaleAtClick = anim->transform().localScale;
        });
        Engine::Frame(kFrame);  // Start
    }
    void TearDown() override {
        EventSystem::Reset();
        Input::Reset();
        Engine::Shutdown();
    }
    static void Send(PointerKind kind, Vector2 p) {
        Input::QueuePointer(kind, p);
        Engine::Frame(kFrame);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Frame(kFrame);
    }
    Vector3 Scale() const { return anim->transform().localScale; }

    ButtonScaleAnimation* anim = nullptr;
    int clicks = 0;
    Vector3 scaleAtClick;
};
}  // namespace

TEST_F(ButtonScaleAnimationTest, StartSetsRestAndPressedScales) {
    EXPECT_EQ(anim->origin(), (Vector2{1, 1}));
    // The pressed scale is the rest scale less the `scale` field: the default gives 0.9, and 0.25
    // below gives 0.75.
    EXPECT_FLOAT_EQ(anim->target().x, 0.9f);
    EXPECT_FLOAT_EQ(anim->target().y, 0.9f);
    GameObject* other = GameObject::Create("other");
    auto* deep = other->AddComponent<ButtonScaleAnimation>();
    // Set before the next frame, because the target is worked out in Start.
    deep->scale = 0.25f;
    Frames(1);
    EXPECT_FLOAT_EQ(deep->target().x, 0.75f);
    EXPECT_FLOAT_EQ(deep->target().y, 0.75f);
}

TEST_F(ButtonScaleAnimationTest, PressShrinksInATenthOfASecondAndReleaseGrowsBack) {
    Send(PointerKind::Down, {50, 50});
    EXPECT_LT(Scale().x, 1.f);
    EXPECT_GT(Scale().x, 0.9f);
    // With the frame inside Send these make 7 frames, 0.117 s, just over the 0.1 s the animation
    // takes.
    Frames(6);
    EXPECT_NEAR(Scale().x, 0.9f, 1e-5f);
    EXPECT_NEAR(Scale().y, 0.9f, 1e-5f);
    // The animation works on x and y only and leaves z at 0, so a pressed button stays flat even
    // after it has grown back.
    EXPECT_FLOAT_EQ(Scale().z, 0.f);
    EXPECT_FALSE(anim->animating()) << "a finished animation is forgotten";
    Send(PointerKind::Up, {50, 50});
    Frames(6);
    EXPECT_NEAR(Scale().x, 1.f, 1e-5f);
    EXPECT_NEAR(Scale().y, 1.f, 1e-5f);
    EXPECT_FALSE(anim->animating());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScaleAnimationTest, AQuickReleaseReversesFromWhereTheShrinkStood) {
    Send(PointerKind::Down, {50, 50});
    // Three frames, 0.05 s, are about half of the shrink, so the scale stands between the two
    // ends.
    Frames(2);
    float stood = Scale().x;
    ASSERT_GT(stood, 0.9f);
    ASSERT_LT(stood, 1.f);
    Send(PointerKind::Up, {50, 50});
    // Growing from where it stood: never below that, never a jump to either end.
    float previous = stood;
    EXPECT_GT(Scale().x, stood);
    EXPECT_LT(Scale().x, 1.f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_GE(Scale().x, previous);
        previous = Scale().x;
        Frames(1);
    }
    EXPECT_NEAR(Scale().x, 1.f, 1e-5f);
    EXPECT_FALSE(anim->animating());
}

TEST_F(ButtonScaleAnimationTest, TheClickIsNotDelayedByTheAnimation) {
    Send(PointerKind::Down, {50, 50});
    Send(PointerKind::Up, {50, 50});
    EXPECT_EQ(clicks, 1) << "raised in the release frame";
    EXPECT_LT(scaleAtClick.x, 1.f) << "while the button is still shrunk";
    // A tap within one frame clicks too.
    Input::QueuePointer(PointerKind::Down, {50, 50});
    Input::QueuePointer(PointerKind::Up, {50, 50});
    Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScaleAnimationTest, ReleasingOffTheButtonGrowsBackWithoutAClick) {
    Send(PointerKind::Down, {50, 50});
    Frames(6);
    // The pointer leaves before it is released. The button must still hear of the release, or it
    // would stay shrunk.
    Send(PointerKind::Move, {800, 800});
    Send(PointerKind::Up, {800, 800});
    Frames(6);
    EXPECT_NEAR(Scale().x, 1.f, 1e-5f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonScaleAnimationTest, DisablingMidAnimationRestoresTheRestScaleAtOnce) {
    struct Case {
        const char* what;
        void (*off)(ButtonScaleAnimation*);
    };
    const Case cases[] = {
        {"component disabled", [](ButtonScaleAnimation* a) { a->SetEnabled(false); }},
        {"object hidden", [](ButtonScaleAnimation* a) { a->gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case, which left the button disabled or hidden, and flat in z.
        anim->SetEnabled(true);
        anim->gameObject()->SetActive(true);
        anim->transform().localScale = {1, 1, 1};
        Send(PointerKind::Down, {50, 50});
        Frames(2);
        ASSERT_TRUE(anim->animating());
        c.off(anim);
        // Checked with no frame in between: the rest scale is set during the disabling call, since
        // a disabled component can't finish its animation later.
        EXPECT_EQ(Scale(), (Vector3{1, 1, 0}));
        EXPECT_FALSE(anim->animating());
        Frames(6);
        EXPECT_EQ(Scale(), (Vector3{1, 1, 0})) << "the stopped animation does not come back";
        // Lifts the pointer so that the next case's Down counts as a new press.
        Send(PointerKind::Up, {50, 50});
    }
}

TEST_F(ButtonScaleAnimationTest, AnImageButtonStaysClickableAfterItsFirstPress) {
    // The press leaves the button flat in z; hit tests on the real image must still work.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* obj = GameObject::Create("ButtonShop", canvas);
    obj->AddComponent<Image>()->solidWhenNoSprite = true;
    auto* rt = obj->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({300, 200});
    auto* button = obj->AddComponent<ButtonScaleAnimation>();
    int shop = 0;
    button->AddListener([&] { ++shop; });
    Frames(1);
    // Lays the canvas out now, so that the rectangle read next has its final place and size.
    Canvas::LayoutAll();
    Vector2 centre = rt->WorldRect().center();
    // The first press begins with a full z scale; the later ones are hit-tested on a button
    // already flat.
    for (int i = 0; i < 3; ++i) {
        Send(PointerKind::Down, centre);
        Frames(6);
        Send(PointerKind::Up, centre);
        Frames(6);
    }
    EXPECT_EQ(shop, 3);
}
