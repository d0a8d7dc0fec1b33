// The engine's demo scene: an animated skeleton, tweens, a button, rich text and sprites.
// It doubles as the example of how a scene is built and as a smoke test for the driver.
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/report.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/skeleton/wait_for_complete.h"
#include "platform/tween.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace scenes {

using namespace platform;

namespace {

// Shows the main engine parts working together on one screen. BuildDemo makes the objects, adds
// this controller and then fills its public pointers, which have to be set before Start runs.
// Start launches the endless tweens, while a press of the button goes through ButtonPlay, which
// updates the label and starts the Cheer routine. Describe reports the resulting state to the
// driver.
class DemoController : public Behaviour, public Describable {
  public:
    SkeletonAnimation* pet = nullptr;
    Text* counter = nullptr;
    Text* title = nullptr;
    Image* coin = nullptr;
    SpriteRenderer* ball = nullptr;
    int taps = 0;

    // Works without a pet too, giving an empty animation name. The tween number is the engine's
    // total, so it covers more than the two loops begun in Start.
    void Describe(Reporter& out) const override {
        out.Set("taps", taps)
            .Set("animation", pet ? pet->AnimationName() : "")
            .Set("tweens", Tweens::ActiveCount());
    }
    // Uses the coin and ball without a check, so both must be assigned by then.
    void Start() override {
        // Idle motion: the coin bobs, the ball hops.
        Tweens::LocalMoveY(coin->transform(), coin->transform().localPosition.y + 30, 0.8f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
        // The jump ends where it starts, so the ball hops in place, 0.6 units high in 0.9 seconds.
        // That also lets the loop restart without a visible snap.
        Tweens::Jump(ball->transform(), ball->transform().position(), 0.6f, 1, 0.9f)
            .SetLoops(-1, LoopType::Restart);
    }

    // The play button: count, cheer, and show off the tween engine.
    void ButtonPlay() {
        ++taps;
        counter->SetText("Taps: <color=#FF7A59>" + std::to_string(taps) + "</color>");
        Tweens::PunchScale(title->transform(), {0.15f, 0.15f, 0}, 0.4f);
        // The count and title react even when the skeleton is absent or failed to load; only the
        // cheer is skipped.
        if (pet && pet->valid()) {
            // Ends a cheer still running from an earlier tap. Otherwise the old routine could set
            // the pet back to idle in the middle of the new one.
            StopRoutine(cheer_);
            cheer_ = StartRoutine(Cheer());
        }
    }

  private:
    // Plays the happy animation once, then goes back to idling.
    Routine Cheer() {
        // Played without looping, so the entry has an end to wait for. The routine resumes there
        // and restores the looping idle.
        auto entry = pet->state().SetAnimation(0, "happy", false);
        co_await WaitForComplete(entry);
        pet->state().SetAnimation(0, "idle", true);
    }
    // The latest cheer, kept so that the next tap can stop it.
    RoutineHandle cheer_;
};

// Builds the scene from back to front by canvas order: backdrop at -10, interface at 10.
void BuildDemo() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    auto* cam = camObj->AddComponent<Camera>();
    cam->backgroundColor = Palette::Hex("#CDEFFB");

    GameObject* back = MakeCanvas("Background", -10);
    auto* backdrop = MakeImage("backdrop", back, "demo/backdrop.png", Anchor::Center, {0, 0});
    auto* brt = backdrop->gameObject()->GetComponent<RectTransform>();
    // Anchors at opposite corners with a zero size difference make the picture follow the canvas
    // size, whatever its shape.
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {0, 0};
    backdrop->raycastTarget = false;

    GameObject* petObj = GameObject::Create("Quib");
    petObj->transform().localPosition = {0, -1.6f, 0};
    auto* pet = petObj->AddComponent<SkeletonAnimation>();
    pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
    pet->startingAnimation = "idle";
    pet->Initialize(true);

    GameObject* ballObj = GameObject::Create("Ball");
    ballObj->transform().localPosition = {1.9f, -2.9f, 0};
    ballObj->transform().localScale = {0.6f, 0.6f, 1};
    auto* ball = ballObj->AddComponent<SpriteRenderer>();
    ball->sprite = Resources::LoadSprite("art/items/Ball.png");
    ball->sortingOrder = 1;

    GameObject* ui = MakeCanvas("Interface", 10);
    auto* title = MakeText("title", ui, "<size=150>Quib</size>\n<color=#3A2E39>engine demo</color>",
                           64, Palette::Hex("#FF7A59"), Anchor::Top, {0, -140}, {900, 320});
    auto* counter = MakeText("counter", ui, "Taps: <color=#FF7A59>0</color>", 60,
                             Palette::Hex("#3A2E39"), Anchor::Top, {0, -470}, {800, 100});
    auto* coin = MakeImage("coin", ui, "items/Coin.png", Anchor::TopLeft, {140, -560}, {140, 140});
    coin->raycastTarget = false;
    // Uses Vietnamese letters with stacked marks, so a font lacking them shows up here.
    auto* tips = MakeText("tips", ui, "Tiếng Việt: chú mèo Quib", 44, Palette::Hex("#3A2E39"),
                          Anchor::Bottom, {0, 420}, {900, 80});
    (void)tips;

    GameObject* ctrlObj = GameObject::Create("DemoController");
    auto* ctrl = ctrlObj->AddComponent<DemoController>();
    ctrl->pet = pet;
    ctrl->counter = counter;
    ctrl->title = title;
    ctrl->coin = coin;
    ctrl->ball = ball;
    // Made after the controller, because the click handler captures its pointer.
    auto* button = MakeButton("ButtonPlay", ui, "ui/button_coral.png", Anchor::Bottom, {0, 180},
                              {420, 170}, [ctrl] { ctrl->ButtonPlay(); });
    MakeText("label", button->gameObject(), "Play", 72, Color::White(), Anchor::Center, {0, 6},
             {400, 150});
}

}  // namespace

// BuildDemo is private to this file, so registering it by name is how the scene is reached from
// outside.
void RegisterDemo() {
    SceneManager::Register("Demo", BuildDemo);
}

}  // namespace scenes
