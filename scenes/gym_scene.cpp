// The "Gym" scene: Quib's training room. Three rooms share one interface canvas (the hub,
// the practice room, the show) and one set of world objects (Quib, the spotlight, the show's
// burst, the tap sparkle, the hint hand); GymManager switches them. Quib's practice looks
// bring their own pull-up frame.
#include "scenes/gym_scene.h"

#include <functional>

#include "foundation/button_scale_animation.h"
#include "foundation/flash_manager.h"
#include "foundation/loading_manager.h"
#include "gym/character.h"
#include "gym/click_particle.h"
#include "gym/gym_manager.h"
#include "gym/gym_sources.h"
#include "foundation/strings.h"
#include "gym/gym_strings.h"
#include "gym/pointer.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/tween.h"
#include "scenes/gym_looks.h"
#include "scenes/gym_parts.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using namespace scenes::gym;
using Gym::GymManager;

namespace {

// Moving it moves Quib, the spotlight, the star burst and the hint hand together, since their
// heights are offsets from it; the spotlight, for one, stands at -1.65 - 0.45 = -2.1.
constexpr float kPetY = -1.65f;  // Quib's feet, world units

// Shows a hint label only while `when` holds (checked every frame; put it on an object that
// stays active, not on the label).
class HintWhile : public Behaviour {
  public:
    Text* label = nullptr;
    std::function<bool()> when;
    void LateUpdate() override {
        const bool on = when && when();
        if (label && label->gameObject()->activeSelf() != on) label->gameObject()->SetActive(on);
    }
};

// A world sprite of `art` at `position`, drawn at `order`.
SpriteRenderer* WorldSprite(const std::string& name, const std::string& art, Vector3 position,
                            int order, Vector2 pivot = {0.5f, 0.5f}, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = position;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::LoadSprite("art/" + art, pivot);
    sr->sortingOrder = order;
    return sr;
}

// The white-out the rooms change behind; it swallows taps while it shows.
void BuildFlash() {
    // Order 300 puts the white-out above the Interface canvas, which has order 10, so it covers
    // the popups as well as the rooms.
    GameObject* canvas = MakeCanvas("Flash", 300);
    RectTransform* root = MakeStretch("flashRoot", canvas);
    RectTransform* fade = MakeStretch("fade", root->gameObject());
    Image* white = fade->gameObject()->AddComponent<Image>();
    white->solidWhenNoSprite = true;
    white->color = Color::White();
    auto* group = fade->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0;
    // The manager has its own object outside the canvas: flashRoot is switched off just below, and
    // a component under it would be switched off too.
    auto* flash = GameObject::Create("FlashManager")->AddComponent<Do::FlashManager>();
    flash->fade = group;
    root->gameObject()->SetActive(false);
}

// Quib, the spotlight with the camera flashes, the show's burst, the tap sparkle and
// the hint hand.
Gym::Character* BuildWorld(Gym::GymView& view) {
    GameObject* petObj = GameObject::Create("Character");
    petObj->transform().localPosition = {0, kPetY, 0};
    auto* anim = petObj->AddComponent<SkeletonAnimation>();
    auto* character = petObj->AddComponent<Gym::Character>();
    character->sklAnm = anim;
    ConfigureGymLooks(character);
    if (auto data = Gym::GymSources::Load(character->idles.empty() ? "" : character->idles[0])) {
        anim->skeletonDataAsset = data;
        anim->startingAnimation = "idle";
        anim->Initialize(true);
    }

    // The spotlight: a cone from above onto Quib's spot, behind him.
    SpriteRenderer* light =
        WorldSprite("lightSpr", "gym/spotlight.png", {0, kPetY - 0.45f, 0}, -1, {0.5f, 0.07f});
    character->lightSpr = light;
    GameObject* flashes = GameObject::Create("flash", light->gameObject());
    flashes->transform().localPosition = {0, -2.3f, 0};
    auto* cam = flashes->AddComponent<ParticleSystem>();
    cam->sprite = Resources::LoadSprite("art/gym/flash.png");
    cam->loop = true;
    cam->playOnAwake = true;
    cam->emissionRate = 4;
    cam->startLifetimeMin = 0.12f, cam->startLifetimeMax = 0.25f;
    cam->startSpeedMin = cam->startSpeedMax = 0;
    cam->startSizeMin = 0.35f, cam->startSizeMax = 0.7f;
    cam->sizeOverLifetimeEnd = 1.8f;
    cam->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    cam->radius = 2.7f;
    cam->spread = 360;
    cam->sortingOrder = 4;
    character->flash = cam;
    light->gameObject()->SetActive(false);

    // The burst of stars when the show begins.
    GameObject* fx = GameObject::Create("fx");
    fx->transform().localPosition = {0, kPetY + 1.6f, 0};
    auto* stars = fx->AddComponent<ParticleSystem>();
    stars->sprite = Resources::LoadSprite("art/gym/star.png");
    stars->duration = 1.6f;
    stars->bursts = {{0, 30}, {0.25f, 16}};
    stars->startLifetimeMin = 0.9f, stars->startLifetimeMax = 1.5f;
    stars->startSpeedMin = 3, stars->startSpeedMax = 6.5f;
    stars->startSizeMin = 0.22f, stars->startSizeMax = 0.45f;
    stars->startRotationMin = -40, stars->startRotationMax = 40;
    stars->angularVelocityMin = -180, stars->angularVelocityMax = 180;
    stars->gravityModifier = 0.7f;
    stars->spread = 360;
    stars->colorOverLifetimeEnd = Color(1, 1, 1, 0);
    stars->sortingOrder = 3;
    character->fx = fx;
    fx->SetActive(false);

    // The tap sparkle.
    GameObject* sparkleObj = GameObject::Create("clickParticle");
    auto* sparkle = sparkleObj->AddComponent<ParticleSystem>();
    sparkle->sprite = Resources::LoadSprite("art/gym/sparkle.png");
    sparkle->loop = true;
    sparkle->emissionRate = 18;
    sparkle->startLifetimeMin = 0.4f, sparkle->startLifetimeMax = 0.7f;
    sparkle->startSpeedMin = 0.8f, sparkle->startSpeedMax = 2.6f;
    sparkle->startSizeMin = 0.3f, sparkle->startSizeMax = 0.6f;
    sparkle->startRotationMin = 0, sparkle->startRotationMax = 90;
    sparkle->angularVelocityMin = -200, sparkle->angularVelocityMax = 200;
    sparkle->sizeOverLifetimeEnd = 0.35f;
    sparkle->colorOverLifetimeStart = Color(1, 0.93f, 0.55f, 1);
    sparkle->colorOverLifetimeEnd = Color(1, 0.85f, 0.3f, 0);
    sparkle->spread = 360;
    sparkle->sortingOrder = 5;
    auto* click = sparkleObj->AddComponent<Gym::ClickParticle>();
    click->par = sparkle;
    view.clickParticle = click;
    sparkleObj->SetActive(false);

    // The hint hand taps on Quib until the first tap.
    SpriteRenderer* hand =
        WorldSprite("handPractice", "gym/hand.png", {0.55f, kPetY + 1.2f, 0}, 6, {0.36f, 0.95f});
    GameObject* handObj = hand->gameObject();
    Tweens::LocalMove(handObj->transform(), {0.7f, kPetY + 0.95f, 0}, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    view.handPractice = handObj;
    handObj->SetActive(false);
    return character;
}

// The hub: the gym card, the coin counter and the buttons.
void BuildHub(GymManager* gm, GameObject* ui, Gym::GymView& view) {
    // Shown in the hub and the practice room: the gym bar with the level name.
    GameObject* middle = MakeStretch("middle", ui)->gameObject();
    view.middle = middle;
    Image* card =
        Picture("gymCard", middle, "gym/gym_card.png", Anchor::TopLeft, {205, -30}, {480, 160});
    GameObject* c = card->gameObject();
    Picture("icon", c, "gym/icons/muscle.png", Anchor::Left, {14, 6}, {104, 104});
    Text* title = MakeLabel("title", c, "gym.title", 34, Palette::Hex("#8C7F99"), Anchor::TopLeft,
                            {128, -14}, {150, 56});
    title->resizeTextForBestFit = true;
    title->horizontalOverflow = HorizontalWrapMode::Overflow;
    title->resizeTextMinSize = 22;
    title->resizeTextMaxSize = 34;
    title->alignment = TextAnchor::MiddleLeft;
    view.gymText = MakeText("gymText", c, "", 46, Dark(), Anchor::TopRight, {-34, -10}, {230, 62},
                           TextAnchor::MiddleRight);
    view.gymSlider =
        Bar("gymSlider", c, Anchor::BottomLeft, {124, 30}, {322, 48}, "gym/bar_fill_white.png");
    view.gymSlider->GetComponent<RectTransform>()->parentRectTransform()->pivot = {0, 0};
    view.gymColors = {Palette::Hex("#9FB3C8"), Palette::Hex("#52D1A3"), Palette::Hex("#FFB23C"),
                     Palette::Hex("#FF5C7A")};

    // The top bar: the coin counter, whose picture carries the coin at its left end.
    GameObject* top = MakeStretch("top", ui)->gameObject();
    view.top = top;
    Image* pill = Picture("coinCounter", top, "ui/coin_counter.png", Anchor::TopRight, {-205, -105},
                          {330, 110});
    pill->rectTransform()->pivot = {0.5f, 0.5f};  // flying coins land left of its middle
    view.coinText = MakeText("coinText", pill->gameObject(), "", 50, Dark(), Anchor::Right,
                             {-28, 0}, {200, 90}, TextAnchor::MiddleRight);

    // The hub's controls.
    GameObject* hub = MakeStretch("gym", ui)->gameObject();
    view.gym = hub;
    RoundButton("ButtonBackHome", hub, Anchor::TopLeft, {40, -30}, "ui/icons/home.png",
                [gm] { gm->ButtonBackHome(); });
    Image* practice = BigButton("ButtonPractice(true)", hub, "ui/button_coral.png", Anchor::Bottom,
                                {-250, 230}, {460, 180}, "gym/icons/dumbbell.png", "gym.practice",
                                [gm] { gm->ButtonPractice(true); });
    view.btnPractice = practice->gameObject();
    // The practices left, the time to the next one, and the refill for a video.
    Image* counter =
        Picture("counter", hub, "gym/pill.png", Anchor::Bottom, {-140, 400}, {300, 96});
    Picture("bolt", counter->gameObject(), "gym/icons/bolt.png", Anchor::Left, {24, 2}, {70, 70});
    view.practiceText = MakeText("practiceText", counter->gameObject(), "5/5", 50, Color::White(),
                                Anchor::Right, {-30, 4}, {180, 80}, TextAnchor::MiddleRight);
    // The time to the next practice beside the pill, above the buttons: under them it would
    // lie beneath the banner.
    Text* time = MakeText("practiceTimeText", hub, "", 42, Dark(), Anchor::Bottom, {216, 416},
                          {240, 64}, TextAnchor::MiddleLeft);
    Picture("clock", time->gameObject(), "gym/icons/clock.png", Anchor::Left, {-66, 0}, {60, 60});
    view.practiceTimeText = time;
    time->gameObject()->SetActive(false);
    // Just clear of the practice button's top edge (410), so a tap never lands on both.
    Image* refill = MakeButton("ButtonRefillEnergy", hub, "ui/round_button.png", Anchor::Bottom,
                               {-415, 414}, {140, 147}, [gm] { gm->ButtonRefillEnergy(); });
    Picture("icon", refill->gameObject(), "gym/icons/bolt.png", Anchor::Center, {0, 6}, {90, 90});
    Picture("video", refill->gameObject(), "gym/video_badge.png", Anchor::TopRight, {14, 14},
            {64, 64});
    view.btnRefill = refill->gameObject();
    refill->gameObject()->SetActive(false);
    Image* show =
        BigButton("ButtonShow", hub, "ui/button_sky.png", Anchor::Bottom, {250, 230}, {460, 180},
                  "gym/icons/trophy.png", "gym.show", [gm] { gm->ButtonShow(); });
    Picture("video", show->gameObject(), "gym/video_badge.png", Anchor::TopRight, {16, 16},
            {84, 84});
    view.btnShow = show->gameObject();
}

// The practice room: the tap area under everything, the rep counter, the force and energy
// bars and the way back.
void BuildPracticeRoom(GymManager* gm, GameObject* ui, Gym::GymView& view) {
    GameObject* room = MakeStretch("practice", ui)->gameObject();
    view.practice = room;
    RectTransform* area = MakeStretch("Pointer", room);
    area->gameObject()->AddComponent<Image>();  // no picture: an invisible tap area
    area->gameObject()->AddComponent<Gym::Pointer>();

    Image* pill = Picture("repPill", room, "gym/pill.png", Anchor::Bottom, {0, 270}, {420, 120});
    view.repText = MakeText("repText", pill->gameObject(), Do::Strings::Format("gym.reps", {"0"}),
                            56, Color::White(), Anchor::Center, {0, 4}, {400, 100});
    Text* hint = MakeLabel("hint", room, "gym.tap_to_lift", 44, Color::White(), Anchor::Bottom,
                           {0, 380}, {900, 70});
    hint->raycastTarget = false;
    // Not under the result panel's buttons.
    auto* tapHint = room->AddComponent<HintWhile>();
    tapHint->label = hint;
    tapHint->when = [gm] {
        GameObject* complete = gm->view().practiceComplete;
        return !(complete && complete->activeInHierarchy());
    };

    // The force bar on the right; its holder shakes when the force is high.
    RectTransform* force = MakeRect("force", room, Anchor::Right, {-40, 40}, {120, 780});
    force->pivot = {1, 0.5f};
    Picture("back", force->gameObject(), "gym/force_back.png", Anchor::Center, {0, 0}, {120, 780});
    Image* fill = Picture("forceSlider", force->gameObject(), "gym/force_fill.png", Anchor::Center,
                          {0, 4}, {84, 736});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Vertical;
    fill->fillOrigin = Image::Bottom;
    fill->fillAmount = 0;
    view.forceSlider = fill;
    Picture("icon", force->gameObject(), "gym/icons/muscle.png", Anchor::Top, {0, 90}, {120, 120});

    // The energy bar along the bottom.
    RectTransform* energy = MakeRect("energy", room, Anchor::Bottom, {40, 150}, {760, 90});
    Picture("icon", energy->gameObject(), "gym/icons/bolt.png", Anchor::Left, {-70, 0}, {110, 110});
    view.energySlider = Bar("energySlider", energy->gameObject(), Anchor::Center, {0, 0}, {720, 64},
                           "gym/energy_fill.png");
    view.energySlider->fillAmount = 1;

    RoundButton("ButtonPractice(false)", room, Anchor::TopLeft, {40, -30}, "ui/icons/back.png",
                [gm] { gm->ButtonPractice(false); });
    room->SetActive(false);
}

// The show: the tap area that switches poses, the judges' frame and the buttons.
void BuildShow(GymManager* gm, GameObject* ui, Gym::GymView& view) {
    GameObject* show = MakeStretch("show", ui)->gameObject();
    view.show = show;
    Image* tap = MakeStretch("ButtonSwitchShow", show)->gameObject()->AddComponent<Image>();
    auto* tapButton = tap->gameObject()->AddComponent<Do::ButtonScaleAnimation>();
    tapButton->scale = 0;  // the whole stage is the button: it does not shrink
    tapButton->AddListener([gm] { gm->ButtonSwitchShow(); });

    Image* left =
        Picture("showLeft", show, "gym/frame_left.png", Anchor::Left, {0, 160}, {360, 1100});
    left->rectTransform()->pivot = {0, 0.5f};
    view.showLeft = left->rectTransform();
    Image* right =
        Picture("showRight", show, "gym/frame_right.png", Anchor::Right, {0, 160}, {360, 1100});
    right->rectTransform()->pivot = {1, 0.5f};
    view.showRight = right->rectTransform();
    Image* topPiece = Picture("showTop", show, "gym/marquee.png", Anchor::Top, {0, 0}, {1080, 240});
    MakeLabel("label", topPiece->gameObject(), "gym.show_time", 70, Color::White(), Anchor::Top,
              {0, -62}, {480, 110});
    view.showTop = topPiece->rectTransform();

    // The judges behind their desk, each holding up a score.
    RectTransform* bot = MakeRect("showBot", show, Anchor::Bottom, {0, 0}, {1080, 640});
    view.showBot = bot;
    struct Judge {
        const char* art;
        float x;
    };
    const Judge judges[] = {
        {"gym/judge_panda.png", 70}, {"gym/judge_bunny.png", 400}, {"gym/judge_pup.png", 730}};
    view.scoreTexts.clear();
    view.judgeSad.clear();
    for (int i = 0; i < 3; ++i) {
        Image* j = Picture("judge" + std::to_string(i), bot->gameObject(), judges[i].art,
                           Anchor::BottomLeft, {judges[i].x, 210}, {280, 402});
        j->rectTransform()->pivot = {0, 0};
        // The number sits on the paddle's white middle.
        Text* score = MakeText("scoreText" + std::to_string(i), j->gameObject(), "0", 88, Dark(),
                               Anchor::TopLeft, {206, -80}, {130, 110});
        score->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        view.scoreTexts.push_back(score);
        // Shown when the judge gave nothing.
        Image* sad = Picture("sad", j->gameObject(), "items/Sad.png", Anchor::TopLeft, {-6, 40},
                             {120, 120});
        sad->raycastTarget = false;
        sad->gameObject()->SetActive(false);
        view.judgeSad.push_back(sad->gameObject());
    }
    Image* desk = Picture("desk", bot->gameObject(), "gym/judges_desk.png", Anchor::Bottom, {0, 0},
                          {1080, 270});
    desk->rectTransform()->pivot = {0.5f, 0};

    Text* hint = MakeLabel("poseHint", show, "gym.tap_to_pose", 56, Color::White(), Anchor::Bottom,
                           {0, 410}, {900, 90});
    hint->gameObject()->SetActive(false);
    // While Quib poses and a tap is the next pose.
    auto* poseHint = show->AddComponent<HintWhile>();
    poseHint->label = hint;
    poseHint->when = [gm] {
        return gm->room() == GymManager::Room::Show && gm->isShowingDone();
    };

    Image* done =
        BigButton("ButtonDone", show, "ui/button_mint.png", Anchor::Bottom, {0, 200}, {440, 170},
                  "gym/icons/check.png", "gym.done", [gm] { gm->ButtonDone(); });
    view.btnDone = done->gameObject();
    done->gameObject()->SetActive(false);
    Image* cont =
        BigButton("ButtonContinue", show, "ui/button_sky.png", Anchor::Bottom, {0, 45}, {440, 170},
                  "ui/icons/next.png", "gym.continue", [gm] { gm->ButtonContinue(); });
    view.btnContinue = cont->gameObject();
    cont->gameObject()->SetActive(false);
    BuildShowReward(gm, show, view);
    show->SetActive(false);
}

// The icons that fly on the practice's double reward and on the way back to the hub.
void BuildFlyingIcons(GameObject* ui, Gym::GymView& view) {
    GameObject* layer = MakeStretch("fxLayer", ui)->gameObject();
    Image* coin = Picture("fxCoin", layer, "items/Coin.png", Anchor::Center, {0, -280}, {120, 120});
    Image* power =
        Picture("fxPower", layer, "gym/icons/muscle.png", Anchor::Center, {0, -280}, {130, 130});
    view.fxCoin = coin->rectTransform();
    view.fxPower = power->rectTransform();
    coin->gameObject()->SetActive(false);
    power->gameObject()->SetActive(false);
}

}  // namespace

void BuildGymScene() {
    if (!Manager::GameManager::Instance()) BuildServices();
    Gym::AddGymStrings();
    Camera* cam = AddCamera(Palette::Hex("#2A2440"));
    AddSceneServices();
    // The room's picture, and its dimmed copy at the sides of windows wider than the gym.
    Image* bg = AddRoomBackdrop("gym/gym.png").picture;

    GameObject* canvas = MakeCanvas("Interface", 10);
    cam->gameObject()->AddComponent<CameraFit>()->canvas = canvas->GetComponent<Canvas>();
    // The hub's buttons are placed clear of the banner; the rooms and panels over it rise
    // above the banner while it shows.
    GameObject* column = SafeArea::Create(canvas)->gameObject();
    auto* gm = GameObject::Create("GymManager")->AddComponent<GymManager>();
    Gym::GymView view;
    view.bg = bg;
    for (const char* art : {"art/gym/gym.png", "art/gym/practice_room.png", "art/gym/stage.png"})
        view.bgIcons.push_back(Resources::LoadSprite(art));
    view.character = BuildWorld(view);
    BuildHub(gm, column, view);
    GameObject* ui = ClearOfBanner(column, "clearOfBanner")->gameObject();
    BuildPracticeRoom(gm, ui, view);
    BuildShow(gm, ui, view);
    BuildOutOfEnergy(gm, ui, view);
    BuildConfirm(gm, ui, view);
    BuildPracticeComplete(gm, ui, view);
    BuildFlyingIcons(ui, view);
    gm->SetView(std::move(view));
    BuildFlash();
    AddEffects();
    // Last, so that it is handed the effects too.
    gm->Wire(RunParts(), Plugins::RunMonetization());
}

}  // namespace scenes
