// The "Hungry" scene: the farm field with the level's chickens, the strokes and the hint,
// Quib waiting for his dinner at the bottom, the level and coins, the hint and home
// buttons, the quit question and the level-won panel.
#include "foundation/strings.h"
#include "minigames/common/celebration.h"
#include "minigames/common/level_notice.h"
#include "minigames/hungry/chicken.h"
#include "minigames/hungry/game_controller.h"
#include "minigames/hungry/level_rules.h"
#include "minigames/hungry/line.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/collider2d.h"
#include "platform/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "scenes/minigame_panels.h"
#include "scenes/minigame_scenes.h"
#include "scenes/scene_basics.h"
#include "scenes/scenes.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using Hungry::GameController;

namespace {

// Ink for the tip pill, the quit question and the win panel, so the interface texts made here
// share one colour.
const Color kDark = Palette::Hex("#3A2E39");
// The one number that ties three things together: the layer put on each chicken, the name
// registered for that layer and the bit in the view's mask. Changing it in one place only would
// leave the mask looking at a layer that holds no chickens.
constexpr int kChickenLayer = 22;
// Where the chickens gather: the food's starting place, the middle of the field.
constexpr Vector2 kFoodOrigin{0, -0.55f};


SpriteRenderer* MakeSprite(const std::string& name, GameObject* parent, const std::string& art,
                           int order) {
    GameObject* o = GameObject::Create(name, parent);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::LoadSprite("art/" + art);
    sr->sortingOrder = order;
    return sr;
}

// Factory handed to the controller as `chickenTemplate`, so it must build a complete chicken from
// nothing but a parent. It sets no picture: the chick and hen sprites travel separately in the
// view. The object is returned inactive and stays out of sight until something switches it on.
Hungry::Chicken* MakeChicken(GameObject* parent) {
    GameObject* o = GameObject::Create("Chicken", parent);
    o->layer = kChickenLayer;
    auto* c = o->AddComponent<Hungry::Chicken>();
    c->spriteRenderer = o->AddComponent<SpriteRenderer>();
    c->spriteRenderer->sortingOrder = 4;
    // The collider sits on the same object as the layer, which is what lets a query through the
    // view's mask find this chicken. Its radius comes from the game's own constant rather than
    // from the size of the picture.
    auto* col = o->AddComponent<CircleCollider2D>();
    col->radius = Hungry::kChickenRadius;
    o->SetActive(false);
    return c;
}

// Factory for one stroke segment, handed over as `lineTemplate`. As with the chickens, the segment
// comes back inactive, with both of its colours already set.
Hungry::Line* MakeLine(GameObject* parent) {
    GameObject* o = GameObject::Create("Line", parent);
    auto* l = o->AddComponent<Hungry::Line>();
    l->ren = o->AddComponent<SpriteRenderer>();
    l->ren->sprite = Resources::LoadSprite("art/hungry/segment.png");
    // The loop variable is a reference, so the 16 is written into this renderer's sprite on all
    // four sides. Sliced drawing needs these borders to keep the ends of the segment in shape
    // while its middle stretches.
    for (float& b : l->ren->sprite.border) b = 16;
    l->ren->drawMode = SpriteRenderer::DrawMode::Sliced;
    // The segment is 0.17 wide and starts with no length, so it shows nothing until it is given
    // one.
    l->ren->size = {0.17f, 0};
    l->ren->sortingOrder = 3;
    l->colorOn = Palette::Hex("#FF7A59");
    l->colorOff = Color(1, 1, 1, 0.85f);
    o->SetActive(false);
    return l;
}

// The sparkles that follow the finger while it draws.
ParticleSystem* MakeTrail() {
    GameObject* o = GameObject::Create("trail");
    auto* p = o->AddComponent<ParticleSystem>();
    p->sprite = Resources::LoadSprite("art/hungry/trail.png");
    p->sortingOrder = 8;
    p->loop = true;
    p->duration = 1;
    // Together with the longest lifetime this bounds the sparkles alive at once: 80 a second for
    // at most 0.5 seconds is about 40, which stays under the cap of 48. Raising the rate or the
    // lifetime means raising `maxParticles` too, or the trail will thin out.
    p->emissionRate = 80;
    // Sparkles already emitted stay where they were born while the emitter moves on; in local
    // space the whole trail would slide along with the finger.
    p->simulateInWorldSpace = true;
    p->startLifetimeMin = 0.35f;
    p->startLifetimeMax = 0.5f;
    p->startSpeedMin = 0.05f;
    p->startSpeedMax = 0.3f;
    p->spread = 360;
    p->startSizeMin = 0.3f;
    p->startSizeMax = 0.46f;
    p->startRotationMax = 90;
    p->angularVelocityMin = -120;
    p->angularVelocityMax = 120;
    p->sizeOverLifetimeEnd = 0.15f;
    p->startColor = Palette::Hex("#FFF4B8");
    p->colorOverLifetimeStart = Color(1, 1, 1, 1);
    // The alpha ends at 0, so each sparkle has faded out by the time it dies instead of vanishing
    // abruptly.
    p->colorOverLifetimeEnd = Color(1, 0.6f, 0.45f, 0);
    p->maxParticles = 48;
    return p;
}

// Builds the counters and buttons that stay up during play, and stores in `view` the texts the
// controller needs. The button callbacks hold the bare `gc` pointer, so the controller has to live
// as long as the buttons do.
void MakeHud(GameObject* ui, GameController* gc, Hungry::HungryView& view) {
    MakeRoundButton("ButtonBack(true)", ui, "ui/icons/home.png", Anchor::TopLeft, {30, -40},
                    [gc] { gc->ButtonBack(true); });
    view.levelText = MakeLevelPill(ui);
    view.coinText = MakeCoinCounter(ui);
    Image* tip = MakeImage("tipPill", ui, "ui/panel.png", Anchor::Top, {0, -172}, {760, 84});
    tip->type = Image::Type::Sliced;
    for (float& b : tip->sprite.border) b = 40;
    tip->color = Color(1, 1, 1, 0.92f);
    // The pill is 760 wide and lies over the field, so it must not catch touches meant for what is
    // beneath it.
    tip->raycastTarget = false;
    view.tipText =
        MakeText("tipText", tip->gameObject(), "", 36, kDark, Anchor::Center, {0, 2}, {720, 70});
    // The tip starts empty and its sentences differ in length between languages, so the size may
    // shrink from 36 to 24 to stay inside the 720 by 70 box.
    view.tipText->resizeTextForBestFit = true;
    view.tipText->resizeTextMinSize = 24;
    view.tipText->resizeTextMaxSize = 36;
    Image* hint = MakeRoundButton(
        "ButtonHint", ui, "hungry/hint.png", Anchor::BottomRight, {-40, 210},
        [gc] { gc->ButtonHint(); }, 160);
    // The badge overlaps the hint button and ignores touches, so a press on it still counts as a
    // press on the button.
    MakeImage("video", hint->gameObject(), "ui/badge_video.png", Anchor::Top, {40, 10}, {88, 51})
        ->raycastTarget = false;
}

// The view keeps the outer `panel`, while the contents hang from the inner `popup`, so switching
// the panel takes the whole question with it.
void MakeQuitPanel(GameObject* ui, GameController* gc, Hungry::HungryView& view) {
    PopupPanel p = MakePopupPanel(ui, "yn", "hungry.quit_title");
    view.yn = p.panel;
    MakeImage("chick", p.popup, "hungry/chick.png", Anchor::Center, {0, 150}, {190, 190})
        ->raycastTarget = false;
    MakeLabel("text", p.popup, "hungry.quit_text", 42, kDark, Anchor::Center, {0, -40}, {700, 160});
    // The two answers mirror each other at -185 and 185: with 370 between their centres and a
    // width of 330, a gap of 40 is left.
    MakeWideButton("ButtonAccept", p.popup, "ui/button_sky.png", "ui/icons/home.png",
                   "minigame.yes", Anchor::Bottom, {-185, 45}, {330, 140},
                   [gc] { gc->ButtonAccept(); });
    // Calls the same handler as the home button in the corner, but with false: true comes from the
    // corner button, false from the "no" answer.
    MakeWideButton("ButtonBack(false)", p.popup, "ui/button_coral.png", "ui/icons/play.png",
                   "minigame.no", Anchor::Bottom, {185, 45}, {330, 140},
                   [gc] { gc->ButtonBack(false); });
}

// Same split as the quit question: `panel` goes to the view and `popup` carries the contents. The
// coin text is also handed to the view, so the "+10" written here is only its first value.
void MakeWinPanel(GameObject* ui, GameController* gc, Hungry::HungryView& view) {
    PopupPanel p = MakePopupPanel(ui, "win", "hungry.win");
    view.win = p.panel;
    MakeImage("food", p.popup, "hungry/food.png", Anchor::Center, {0, 200}, {200, 200})
        ->raycastTarget = false;
    MakeImage("hen(0)", p.popup, "hungry/hen.png", Anchor::Center, {-190, 170}, {130, 130})
        ->raycastTarget = false;
    MakeImage("hen(1)", p.popup, "hungry/hen.png", Anchor::Center, {190, 170}, {130, 130})
        ->raycastTarget = false;
    MakeLabel("text", p.popup, "hungry.win_text", 40, kDark, Anchor::Center, {0, 40}, {700, 70});
    Image* row =
        MakeImage("coinRow", p.popup, "ui/coin_counter.png", Anchor::Center, {0, -80}, {360, 120});
    row->raycastTarget = false;
    view.winCoinText = MakeText("winCoinText", row->gameObject(), "+10", 60, kDark, Anchor::Right,
                               {-40, 0}, {200, 100}, TextAnchor::MiddleRight);
    // Lets a number taller than its box still be drawn instead of being cut off.
    view.winCoinText->verticalOverflow = VerticalWrapMode::Overflow;
    MakeWideButton("ButtonNext", p.popup, "ui/button_coral.png", "ui/icons/next.png",
                   "minigame.next", Anchor::Bottom, {60, 45}, {400, 140},
                   [gc] { gc->ButtonNext(); });
    MakeRoundButton("ButtonHome", p.popup, "ui/icons/home.png", Anchor::Bottom, {-250, 45},
                    [gc] { gc->ButtonHome(); });
}

}  // namespace

// Hungry's interface labels in both languages (added once).
void AddHungryStrings() {
    // The flag outlives the call, so building the scene again returns early and does not add the
    // table a second time.
    static bool added = false;
    if (added) return;
    added = true;
    // Each key holds the English text first and the Vietnamese second. "{0}" marks where a value
    // is filled in and has to be kept in both.
    Do::Strings::Add({
        {"hungry.level", {"Level {0}", "Màn {0}"}},
        {"hungry.how_open",
         {"Join every chick in one stroke!", "Nối hết các chú gà bằng một nét!"}},
        {"hungry.how_closed",
         {"Join every chick, then back to the ringed one!",
          "Nối hết các chú gà rồi quay về chú có vòng!"}},
        {"hungry.win", {"Yummy!", "Ngon quá!"}},
        {"hungry.try_again", {"Try again", "Thử lại nhé"}},
        {"hungry.win_text", {"Quib had a feast.", "Quib được một bữa no nê."}},
        {"hungry.quit_title", {"Quit?", "Thoát?"}},
        {"hungry.quit_text",
         {"Go back home?\nThis level starts over next time.",
          "Về nhà nhé?\nLần sau màn này chơi lại từ đầu."}},
    });
}

// Builds the scene in dependency order: strings and camera first, then the controller with its
// factories, then the world objects, then the interface. The parts collect in a local `view`,
// which is handed to the controller once it is full; the outside services are wired last.
void BuildHungryScene() {
    // The services are built only when no game manager exists yet, so the scene works both as the
    // first one opened and when entered from another.
    if (!Manager::GameManager::Instance()) BuildServices();
    AddMinigameStrings();
    AddHungryStrings();
    LayerMask::SetLayerName(kChickenLayer, "Chicken");
    Camera* cam = AddCamera(Palette::Hex("#A6DA7C"));
    AddSceneServices();
    Image* backdrop = AddGameBackdrop("hungry/farm.png");

    auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    Hungry::HungryView view;
    // The backdrop is looked up by object name, so it must already have been added; if none is
    // found, `field` is left as it was.
    if (GameObject* back = GameObject::Find("backdrop")) view.field = &back->transform();
    view.mainCamera = cam;
    // A mask has one bit per layer, so layer 22 becomes 1 << 22, not the number 22 itself.
    view.mask = 1 << kChickenLayer;
    // Both factories must be in place before the prewarming below, which needs them to make its
    // objects.
    gc->chickenTemplate = MakeChicken;
    gc->lineTemplate = MakeLine;
    view.unSelected = Resources::LoadSprite("art/hungry/chick.png");
    view.selected = Resources::LoadSprite("art/hungry/hen.png");
    // The most chickens a level holds and the segments of its closed path: made now, so
    // none is made during play.
    gc->Prewarm(Hungry::kMaxChickens, Hungry::kMaxChickens);

    SpriteRenderer* food = MakeSprite("food", nullptr, "hungry/food.png", 6);
    food->transform().localPosition = {kFoodOrigin.x, kFoodOrigin.y, 0};
    view.food = food->gameObject();

    // Quib waits for his dinner at the bottom of the field.
    GameObject* petObj = GameObject::Create("anim");
    petObj->transform().localPosition = {-1.45f, -4.7f, 0};
    petObj->transform().localScale = {0.42f, 0.42f, 1};
    auto* pet = petObj->AddComponent<SkeletonAnimation>();
    pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
    // Chosen before `Initialize`, so Quib is already idling when the skeleton is set up.
    pet->startingAnimation = GameController::kIdle;
    pet->sortingOrder = 5;
    pet->Initialize(true);
    view.anim = pet;
    GameObject* target = GameObject::Create("target");
    // A bare point with no picture, straight above Quib's origin: same x, and 1.2 units higher
    // (-3.5 against -4.7).
    target->transform().localPosition = {-1.45f, -3.5f, 0};
    view.target = target;
    view.trail = MakeTrail();
    view.audioSource = GameObject::Create("audioSource")->AddComponent<AudioSource>();
    // Decoded at the mixer's own sample rate, so the peep plays at its right pitch and speed.
    view.peep =
        LoadSound(Resources::ResolvePath("audio/hungry/Peep.ogg"), Mixer::Main().sampleRate());
    SpriteRenderer* ring = MakeSprite("startMark", nullptr, "hungry/start_ring.png", 2);
    ring->gameObject()->SetActive(false);
    view.startMark = ring->gameObject();

    // The field keeps the picture's scale on any window; the panels dim the whole window and
    // the counters keep to the game's column.
    GameObject* ui = MakeCanvas("Interface", 10);
    // The fit needs the canvas, so the interface has to be created before this line.
    cam->gameObject()->AddComponent<CameraFit>()->canvas = ui->GetComponent<Canvas>();
    MakeHud(ClearOfBanner(SafeArea::Create(ui)->gameObject(), "hud")->gameObject(), gc, view);
    // Quib waits at the bottom edge: the field rises over the banner.
    LiftWithBanner(cam, ui->GetComponent<Canvas>(), backdrop);
    MakeQuitPanel(ui, gc, view);
    MakeWinPanel(ui, gc, view);
    view.levelNotice = AddLevelNotice(ui);
    view.par = AddCelebration();
    // The view is moved away here, so whatever fills it must come earlier, and it must not be read
    // afterwards.
    gc->SetView(std::move(view));
    AddEffects();
    // Last, so that it is handed the effects too.
    gc->Wire(RunParts(), Plugins::RunMonetization());
}

}  // namespace scenes
