// The "CrazyArrow" scene: the sky, the spinning wooden target, the arrows and spikes, Quib
// watching from the hill, the level and coins, and the start, pause, win and fail panels.
#include "foundation/strings.h"
#include "minigames/common/celebration.h"
#include "minigames/common/level_notice.h"
#include "minigames/common/press_button.h"
#include "minigames/crazyarrow/arrow.h"
#include "minigames/crazyarrow/arrow_geometry.h"
#include "minigames/crazyarrow/game_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/audio/vorbis_decode.h"
#include "platform/collider2d.h"
#include "platform/layer_mask.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_assets.h"
#include "scenes/minigame_panels.h"
#include "scenes/minigame_scenes.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using CrazyArrow::GameController;
namespace G = CrazyArrow::Geometry;

namespace {

// Builds the arrow-throwing minigame in one pass: the world objects first, then the tap area, the
// counters and the panels. The helpers write the widgets they make into one local CrazyArrowView,
// while their buttons call back into the GameController through a captured pointer. Arrows and
// spikes are not placed here; the controller is given MakeArrow and MakeTrap as factories. SetView
// moves the view to the controller, so it has to follow the last helper that fills it. Wire comes
// at the very end, when everything it connects exists.
const Color kDark = Palette::Hex("#3A2E39");
// Layer numbers are bit positions in a collision mask: 20 gives 1 << 20 = 0x100000 and 21 gives
// 0x200000. They also get their names in BuildCrazyArrowScene, so change a number here and not in
// one place of use.
constexpr int kArrowLayer = 20, kTrapLayer = 21;
constexpr float kTargetY = 1.6f;

// A world sprite of `art` under `parent` with its pivot at `pivot` (0..1, bottom-left).
SpriteRenderer* MakeSprite(const std::string& name, GameObject* parent, const std::string& art,
                           Vector2 pivot, int order) {
    GameObject* o = GameObject::Create(name, parent);
    auto* sr = o->AddComponent<SpriteRenderer>();
    // The pivot is passed to the loader along with the path, so the same picture can hang from its
    // top edge in one place and sit centred in another.
    sr->sprite = Resources::LoadSprite("art/" + art, pivot);
    sr->sortingOrder = order;
    return sr;
}

// Factory the controller calls for an arrow. The collider sits on the arrow object and the picture
// on a child, so the picture can be shifted without moving the box that hits are tested with.
CrazyArrow::Arrow* MakeArrow(GameObject* parent) {
    GameObject* o = GameObject::Create("Arrow", parent);
    o->layer = kArrowLayer;
    auto* a = o->AddComponent<CrazyArrow::Arrow>();
    a->_box = o->AddComponent<BoxCollider2D>();
    a->_box->offset = {0, G::kArrowBoxCenterY};
    a->_box->size = {G::kArrowBoxWidth, G::kArrowBoxHeight};
    // A new arrow starts with its box off, so it collides with nothing until the box is enabled.
    a->_box->SetEnabled(false);
    // The arrow looks for both other arrows and spikes: 0x100000 | 0x200000 = 0x300000. Dropping
    // one bit would let it pass through that kind.
    a->mask = (1 << kArrowLayer) | (1 << kTrapLayer);
    // The head sits kHeadDepth below the arrow's position: inside the rim once it sticks.
    SpriteRenderer* sr = MakeSprite("sprite", o, "crazyarrow/arrow.png", {0.5f, 1}, 3);
    // The pivot {0.5, 1} is the top edge of the picture, so the shaft hangs down from this point.
    // Order 3 is below the wood's 5, which hides the part of the head inside the rim.
    sr->transform().localPosition = {0, -G::kHeadDepth, 0};
    return a;
}

// Factory for a spike. Its object stays at the target's centre, and the box and picture are pushed
// down along its own y axis, so turning the object swings both round the rim together. As a child
// of the target it also spins with it.
GameObject* MakeTrap(GameObject* target) {
    GameObject* o = GameObject::Create("trap", target);
    o->layer = kTrapLayer;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->offset = {0, G::kTrapBoxCenterY};
    box->size = {G::kTrapBoxWidth, G::kTrapBoxHeight};
    SpriteRenderer* sr = MakeSprite("spike", o, "crazyarrow/trap.png", {0.5f, 1}, 4);
    // The spike's top edge lies 0.08 units inside the rim. The wood is drawn at order 5 and the
    // spike at 4, so the overlap is covered and no gap shows at the joint.
    sr->transform().localPosition = {0, -(G::kRimRadius - 0.08f), 0};
    // Spikes start hidden and do nothing until they are switched on.
    o->SetActive(false);
    return o;
}

// Fills the view's level, coin and arrow-icon fields. The pause button calls ButtonClose(true),
// the same method the pause panel calls with false to resume.
void MakeHud(GameObject* ui, GameController* gc, CrazyArrow::CrazyArrowView& view) {
    MakeRoundButton("ButtonClose(true)", ui, "ui/icons/pause.png", Anchor::TopLeft, {30, -40},
                    [gc] { gc->ButtonClose(true); });
    view.levelText = MakeLevelPill(ui);
    view.coinText = MakeCoinCounter(ui);
    // The arrows still to throw, a column at the bottom left.
    RectTransform* column = MakeRect("arrowsLeft", ui, Anchor::BottomLeft, {40, 150}, {60, 1200});
    view.on = Resources::LoadSprite("art/crazyarrow/arrow_icon_used.png");
    // The lambda keeps the column pointer by value because it is called again after this function
    // has returned. Icons step up by 52 units: icon 0 sits at y 0, icon 3 at 156. They are 66
    // tall, so the boxes of neighbours overlap by 14.
    auto place = [column](int i) {
        Image* ic =
            MakeImage(i == 0 ? "icon" : "icon(" + std::to_string(i) + ")", column->gameObject(),
                      "crazyarrow/arrow_icon.png", Anchor::Bottom, {0, i * 52.f}, {24, 66});
        ic->raycastTarget = false;
        return ic;
    };
    view.icon = place(0);
    // The count lives on the heap so that copies of the iconCopy function share one number. Icon 0
    // is already placed, and the count goes up before use, so the first call makes "icon(1)" at y
    // 52 and the second "icon(2)" at 104. It does not go back down, so a further call adds an icon
    // above the last.
    auto count = std::make_shared<int>(0);
    gc->iconCopy = [place, count] { return place(++*count); };
}

void MakeStartPanel(GameObject* ui, GameController* gc, CrazyArrow::CrazyArrowView& view) {
    PopupPanel p = MakePopupPanel(ui, "startPanel", "crazyarrow.title");
    view.startPanel = p.panel;
    MakeImage("target", p.popup, "crazyarrow/target.png", Anchor::Center, {0, 150}, {230, 230})
        ->raycastTarget = false;
    Image* a =
        MakeImage("arrow", p.popup, "crazyarrow/arrow.png", Anchor::Center, {0, -20}, {40, 190});
    a->raycastTarget = false;
    MakeLabel("how", p.popup, "crazyarrow.how", 38, kDark, Anchor::Center, {0, -150}, {680, 100});
    MakeLabel("avoid", p.popup, "crazyarrow.avoid", 32, Palette::Hex("#7A6A78"), Anchor::Center,
              {0, -220}, {680, 60});
    // The button is 440 wide and shifted 60 to the right, which leaves room on the left for the
    // round home button at -250.
    MakeWideButton("ButtonStart", p.popup, "ui/button_coral.png", "ui/icons/play.png",
                   "minigame.play", Anchor::Bottom, {60, 40}, {440, 150},
                   [gc] { gc->ButtonStart(); });
    MakeRoundButton("ButtonQuit", p.popup, "ui/icons/home.png", Anchor::Bottom, {-250, 45},
                    [gc] { gc->ButtonQuit(); });
    // Set explicitly, so the scene opens on this panel whatever state MakePopupPanel leaves it in.
    p.panel->SetActive(true);
}

void MakeQuestPanel(GameObject* ui, GameController* gc, CrazyArrow::CrazyArrowView& view) {
    PopupPanel p = MakePopupPanel(ui, "questPanel", "minigame.paused");
    view.questPanel = p.panel;
    MakeImage("target", p.popup, "crazyarrow/target.png", Anchor::Center, {0, 120}, {250, 250})
        ->raycastTarget = false;
    MakeLabel("text", p.popup, "crazyarrow.pause_text", 42, kDark, Anchor::Center, {0, -80},
              {680, 80});
    // Two buttons 330 wide, centred at -185 and 185, leave a gap of 40 between them.
    MakeWideButton("ButtonQuit", p.popup, "ui/button_sky.png", "ui/icons/home.png", "minigame.quit",
                   Anchor::Bottom, {-185, 45}, {330, 140}, [gc] { gc->ButtonQuit(); });
    MakeWideButton("ButtonClose(false)", p.popup, "ui/button_coral.png", "ui/icons/play.png",
                   "minigame.resume", Anchor::Bottom, {185, 45}, {330, 140},
                   [gc] { gc->ButtonClose(false); });
}

// The win or fail panel: its coins, the gift of ten times as many for a video, and the ways
// on: next (or play again) and home.
Text* MakeEndPanel(GameObject* ui, const std::string& name, const std::string& title,
                   const std::string& picture, GameObject** panel, GameObject** gift,
                   std::function<void()> giftFn, const std::string& nextName,
                   const std::string& nextIcon, const std::string& nextLabel,
                   std::function<void()> nextFn, std::function<void()> homeFn) {
    // Shared by the win and fail panels. The panel and gift pointers are written without a check,
    // so both must be valid; the coin label is returned instead.
    PopupPanel p = MakePopupPanel(ui, name, title);
    *panel = p.panel;
    MakeImage("picture", p.popup, picture, Anchor::Center, {0, 205}, {150, 150})->raycastTarget =
        false;
    Image* row =
        MakeImage("coinRow", p.popup, "ui/coin_counter.png", Anchor::Center, {0, 50}, {360, 120});
    row->raycastTarget = false;
    Text* coins = MakeText(name + "Coins", row->gameObject(), "0", 60, kDark, Anchor::Right,
                           {-40, 0}, {200, 100}, TextAnchor::MiddleRight);
    coins->verticalOverflow = VerticalWrapMode::Overflow;
    // The name decides which gift button this is: exactly "winPanel" gives the win button, and any
    // other name the lose one. Renaming the win panel means changing this test too.
    Image* g = MakeWideButton(name == "winPanel" ? "ButtonGiftCoinWin" : "ButtonGiftCoinLose",
                              p.popup, "ui/button_sun.png", "ui/icons/video.png", "minigame.gift",
                              Anchor::Center, {0, -110}, {360, 136}, std::move(giftFn));
    *gift = g->gameObject();
    MakeWideButton(nextName, p.popup, "ui/button_coral.png", nextIcon, nextLabel, Anchor::Bottom,
                   {60, 45}, {400, 140}, std::move(nextFn));
    MakeRoundButton("ButtonHome", p.popup, "ui/icons/home.png", Anchor::Bottom, {-250, 45},
                    std::move(homeFn));
    return coins;
}

}  // namespace

// Entry point that creates the scene's objects. Pointers captured by the callbacks are raw, so the
// controller, pet and celebration have to live as long as those callbacks can be called.
void BuildCrazyArrowScene() {
    // When no GameManager exists yet, the services are built here, so the scene can also be
    // started without the boot scenes. The check keeps them from being built twice.
    if (!Manager::GameManager::Instance()) BuildServices();
    AddMinigameStrings();
    LayerMask::SetLayerName(kArrowLayer, "Arrow");
    LayerMask::SetLayerName(kTrapLayer, "Trap");
    Camera* cam = AddCamera(Palette::Hex("#9ED8F5"));
    AddSceneServices();
    Image* backdrop = AddGameBackdrop("crazyarrow/sky.png");

    auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    CrazyArrow::CrazyArrowView view;
    view.mainCamera = cam;
    gc->origin = {0, G::kOriginY};
    GameObject* target = GameObject::Create("target");
    target->transform().localPosition = {0, kTargetY, 0};
    MakeSprite("wood", target, "crazyarrow/target.png", {0.5f, 0.5f}, 5);
    view.target = target;
    // Only the functions are handed over; no arrow or spike is made at this point.
    gc->arrow = MakeArrow;
    gc->trap = MakeTrap;

    // Quib watches from the hill.
    GameObject* petObj = GameObject::Create("Character");
    petObj->transform().localPosition = {1.85f, -4.35f, 0};
    petObj->transform().localScale = {0.4f, 0.4f, 1};
    auto* pet = petObj->AddComponent<SkeletonAnimation>();
    pet->skeletonDataAsset = SkeletonAssets::Data("skeletons/quib.json");
    pet->startingAnimation = "idle";
    pet->sortingOrder = 2;
    // Comes after the skeleton data and starting animation are set, since it sets the pet up from
    // them.
    pet->Initialize(true);

    GameObject* audio = GameObject::Create("audioSource");
    view.audioSource = audio->AddComponent<AudioSource>();
    // The list order fixes the clip indexes: 0 is the throw, 1 the arrival. Sounds are decoded at
    // the mixer's own sample rate.
    for (const char* clip : {"audio/crazyarrow/Throw.ogg", "audio/crazyarrow/Arrive.ogg"})
        view.audioClips.push_back(
            LoadSound(Resources::ResolvePath(clip), Mixer::Main().sampleRate()));

    // This canvas has order 0 and the interface 10, so buttons and panels lie over the full-screen
    // tap area.
    GameObject* play = MakeCanvas("Game", 0);
    RectTransform* fire = MakeStretch("Fire", play);
    fire->gameObject()->AddComponent<Image>();  // invisible, takes the taps
    fire->gameObject()->AddComponent<Minigame::PressButton>()->AddListener([gc] { gc->Fire(); });

    // The panels dim the whole window; the counters keep to the game's column.
    GameObject* ui = MakeCanvas("Interface", 10);
    MakeHud(ClearOfBanner(SafeArea::Create(ui)->gameObject(), "hud")->gameObject(), gc, view);
    // The arrow waits at the bottom edge: the field rises over the banner.
    LiftWithBanner(cam, ui->GetComponent<Canvas>(), backdrop);
    MakeQuestPanel(ui, gc, view);
    view.coinWinText = MakeEndPanel(
        ui, "winPanel", "crazyarrow.win", "items/Target.png", &view.winPanel, &view.btnGiftWin,
        [gc] { gc->ButtonGiftCoinWin(); }, "ButtonNext", "ui/icons/next.png", "minigame.next",
        [gc] { gc->ButtonNext(); }, [gc] { gc->ButtonHome(); });
    view.coinFailText = MakeEndPanel(
        ui, "failPanel", "crazyarrow.fail", "crazyarrow/trap.png", &view.failPanel,
        &view.btnGiftLose, [gc] { gc->ButtonGiftCoinLose(); }, "ButtonPlay", "ui/icons/replay.png",
        "minigame.replay", [gc] { gc->ButtonPlay(); }, [gc] { gc->ButtonHome(); });
    MakeStartPanel(ui, gc, view);
    view.levelNotice = AddLevelNotice(ui);
    // The view is moved away here. Fields set on it after this line would not reach the
    // controller.
    gc->SetView(std::move(view));

    Minigame::Celebration* party = AddCelebration();
    // Both endings use track 0, so they replace the idle animation. The happy one loops until
    // another animation is set; the losing one plays once and queues nothing after it.
    gc->onWin = [party, pet] {
        party->Play();
        pet->state().SetAnimation(0, "happy", true);
    };
    gc->onLose = [pet] { pet->state().SetAnimation(0, "bi-va", false); };
    AddEffects();
    // Last, so that it is handed the effects too.
    gc->Wire(RunParts(), Plugins::RunMonetization());
}

}  // namespace scenes
