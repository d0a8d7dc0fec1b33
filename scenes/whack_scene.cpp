// The "Whack" scene: the garden with its four lanes, Quib at the top, the score, lives and
// coins, and the start, quit and game-over panels.
#include "foundation/strings.h"
#include "minigames/common/celebration.h"
#include "minigames/common/press_button.h"
#include "minigames/whack/coin.h"
#include "minigames/whack/delay.h"
#include "minigames/whack/game_controller.h"
#include "minigames/whack/line.h"
#include "minigames/whack/mouse.h"
#include "minigames/whack/pool.h"
#include "minigames/whack/score_ui.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/skeleton/skeleton_assets.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "scenes/minigame_panels.h"
#include "scenes/minigame_scenes.h"
#include "scenes/scene_basics.h"
#include "scenes/screen_fit.h"
#include "scenes/ui_builder.h"
#include "services/monetization.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;
using Whack::GameController;

namespace {

// Set by a function call during static initialisation, so Palette::Hex must not depend on globals
// of other source files being ready.
const Color kDark = Palette::Hex("#3A2E39");

// Lanes: centres across the screen, the soil from y 450 to 1740 (screen units from the top).
constexpr float kLaneX[4] = {150, 410, 670, 930};
// The middle of the soil is (450 + 1740) / 2 = 1095 from the top; on a screen 1920 high the centre
// is at 960, and 960 - 1095 = -135 with y up. The height below is 1740 - 450 = 1290.
constexpr float kLaneCentreY = -135;  // canvas units from the screen's centre, y up
constexpr float kLaneHeight = 1290;
// Half a lane is 645 high, so both holes sit 100 units inside the ends of the soil. These are
// offsets from the lane's centre, so moving the lane carries its holes along.
constexpr float kTopY = 545;   // strike hole, local to the lane
constexpr float kBotY = -545;  // spawn hole

// Adds the folder prefix itself, so paths are written as they are for MakeImage.
Sprite Art(const std::string& path) {
    return Resources::LoadSprite("art/" + path);
}

// Quib's looks: the idle and strike animations of the normal and the dead skeleton.
void SetPetLooks(Whack::WhackView& view) {
    auto normal = SkeletonAssets::Data("skeletons/quib.json");
    auto dead = SkeletonAssets::Data("skeletons/quib_dead.json");
    // Falls back to "happy" when the skeleton did not load or has no "strike" animation, so a look
    // never names a strike its skeleton lacks.
    auto strike = [](const std::shared_ptr<const SkeletonData>& d) {
        return d && d->FindAnimation("strike") ? "strike" : "happy";
    };
    // The order matters, because looks are picked by index: normal idle, normal strike, dead idle,
    // dead strike. If the dead skeleton did not load, the normal one stands in, and entries 2 and
    // 3 then match entries 0 and 1.
    view.iconSprites = {Whack::PetLook{normal, "idle", true},
                        Whack::PetLook{normal, strike(normal), false},
                        Whack::PetLook{dead ? dead : normal, "idle", true},
                        Whack::PetLook{dead ? dead : normal, strike(dead ? dead : normal), false}};
}

// One lane: the tap area (the lane's button), its rect with the star and the two markers.
Whack::Line* MakeLane(GameObject* canvas, GameController* gc, int i) {
    std::string name = "ButtonAttackLine(" + std::to_string(i) + ")";
    // Subtracting 540, half the screen's width, turns a distance from the left edge into an offset
    // from the centre: 150, 410, 670 and 930 become -390, -130, 130 and 390. The centres are 260
    // apart and the tap areas 260 wide, so neighbouring lanes meet with neither gap nor overlap.
    RectTransform* hit =
        MakeRect(name, canvas, Anchor::Center, {kLaneX[i] - 540, kLaneCentreY}, {260, kLaneHeight});
    hit->gameObject()->AddComponent<Image>();  // invisible, takes the taps
    auto* press = hit->gameObject()->AddComponent<Minigame::PressButton>();
    // Captures the lane number by value, as `i` is gone when the tap comes. The controller is held
    // as a plain pointer, so it must outlive the button.
    press->AddListener([gc, i] { gc->ButtonAttackLine(i); });
    auto* line = hit->gameObject()->AddComponent<Whack::Line>();
    // Narrower than the tap area (220 against 260), so a tap slightly beside the lane's own rect
    // still counts for it.
    line->rect = MakeRect("rect", hit->gameObject(), Anchor::Center, {0, 0}, {220, kLaneHeight});
    GameObject* r = line->rect->gameObject();
    line->star = MakeImage("star", r, "items/Star.png", Anchor::Center, {0, kTopY + 2}, {96, 96});
    // The star lies over the tap area; without this it could take taps meant for the lane.
    line->star->raycastTarget = false;
    // Alpha 0 hides the star while its object stays active.
    line->star->color = Color(1, 1, 1, 0);
    // The two markers carry no image; they only give positions, in the lane's own coordinates.
    line->top = MakeRect("top", r, Anchor::Center, {0, kTopY}, {10, 10});
    line->bot = MakeRect("bot", r, Anchor::Center, {0, kBotY}, {10, 10});
    return line;
}

// The pool calls this as its mouse template, so it takes nothing but a parent and leaves the new
// mouse with its rect and icon already linked.
Whack::Mouse* MakeMouse(GameObject* parent) {
    RectTransform* rt = MakeRect("Mouse", parent, Anchor::Center, {0, 0}, {180, 180});
    auto* m = rt->gameObject()->AddComponent<Whack::Mouse>();
    m->rect = rt;
    // The icon hangs 50 units below the mouse's own centre, so the position the game moves is not
    // the middle of the picture.
    m->icon = MakeImage("icon", rt->gameObject(), "", Anchor::Center, {0, -50}, {170, 170});
    m->icon->raycastTarget = false;
    rt->ApplyLayoutRecursive();  // from now on the game moves it through its Transform
    return m;
}

// The coin template for the pool, built like the mouse except that the icon is centred on the
// object.
Whack::Coin* MakeCoin(GameObject* parent) {
    RectTransform* rt = MakeRect("Coin", parent, Anchor::Center, {0, 0}, {130, 130});
    auto* c = rt->gameObject()->AddComponent<Whack::Coin>();
    c->rect = rt;
    c->icon = MakeImage("icon", rt->gameObject(), "", Anchor::Center, {0, 0}, {120, 120});
    c->icon->raycastTarget = false;
    rt->ApplyLayoutRecursive();  // from now on the game moves it through its Transform
    return c;
}

// The score board, best score, lives and coins along the top.
void MakeHud(GameObject* ui, GameController* gc, Whack::WhackView& view) {
    MakeRoundButton("ButtonX", ui, "ui/icons/pause.png", Anchor::TopLeft, {30, -40},
                    [gc] { gc->ButtonX(); });

    Image* board = MakeImage("scoreBoard", ui, "ui/panel.png", Anchor::Top, {0, -30}, {330, 150});
    board->type = Image::Type::Sliced;
    // Sliced drawing keeps the corners unstretched; the border sets how much of each edge is kept
    // that way.
    for (float& b : board->sprite.border) b = 60;
    board->raycastTarget = false;
    MakeLabel("scoreLabel", board->gameObject(), "whack.score", 34, Palette::Hex("#FF7A59"),
              Anchor::Top, {0, -12}, {300, 44});
    auto* score = board->gameObject()->AddComponent<Whack::ScoreUI>();
    view.scoreUI = score;
    score->scoreText = MakeText("scoreText", board->gameObject(), "0", 76, kDark, Anchor::Bottom,
                                {0, 8}, {310, 100});
    // Lets large digits be drawn even when their line is taller than the box.
    score->scoreText->verticalOverflow = VerticalWrapMode::Overflow;

    view.coinText = MakeCoinCounter(ui);

    Image* best =
        MakeImage("bestPill", ui, "ui/panel.png", Anchor::TopRight, {-30, -168}, {300, 76});
    best->type = Image::Type::Sliced;
    for (float& b : best->sprite.border) b = 36;
    best->raycastTarget = false;
    MakeImage("crown", best->gameObject(), "whack/crown.png", Anchor::Left, {14, 2}, {64, 64})
        ->raycastTarget = false;
    Text* bestLabel = MakeLabel("bestLabel", best->gameObject(), "whack.best", 30,
                                Palette::Hex("#FF7A59"), Anchor::Left, {86, 0}, {110, 60});
    // The label's box spans x 86 to 196 in the pill and the number's 160 to 270. They share some
    // width, so the label is aligned left and the number right to keep the texts apart.
    bestLabel->alignment = TextAnchor::MiddleLeft;
    score->highScoreText = MakeText("highScoreText", best->gameObject(), "0", 40, kDark,
                                    Anchor::Right, {-30, 0}, {110, 60}, TextAnchor::MiddleRight);

    // The sense is reversed from what one may expect: `_off` is the heart of a life still held and
    // `_on` the picture of a lost one. The images below therefore start with the heart.
    score->_off = Art("items/Heart.png");
    score->_on = Art("whack/life_lost.png");
    // Hearts start at x 40, 100, 160, 220 and 280, each 56 wide with 4 between. They are stored
    // from left to right, so the index in `deadImages` is the place in the row.
    for (int i = 0; i < 5; ++i) {
        Image* life = MakeImage("dead(" + std::to_string(i) + ")", ui, "items/Heart.png",
                                Anchor::TopLeft, {40.f + i * 60.f, -178}, {56, 56});
        life->raycastTarget = false;
        score->deadImages.push_back(life);
    }
}

// The start panel: how to play, the play button and the way back.
void MakeStartPanel(GameObject* ui, GameController* gc, Whack::WhackView& view) {
    PopupPanel p = MakePopupPanel(ui, "startPanel", "whack.title");
    view.startPanel = p.panel;
    static const char* kMice[] = {"whack/mouse_grey_run.png", "whack/mouse_blue_run.png",
                                  "whack/mouse_yellow_run.png"};
    // Paired with `kMice` by index: grey +10, blue +20, yellow +30. These are fixed texts, not
    // read from the scoring, so a change to the points must be made here too.
    static const char* kPoints[] = {"+10", "+20", "+30"};
    for (int i = 0; i < 3; ++i) {
        float x = -230.f + i * 230.f;
        MakeImage("mouse" + std::to_string(i), p.popup, kMice[i], Anchor::Center, {x, 190},
                  {150, 150})
            ->raycastTarget = false;
        MakeText("points" + std::to_string(i), p.popup, kPoints[i], 48, Palette::Hex("#FF7A59"),
                 Anchor::Center, {x, 85}, {200, 60});
    }
    MakeLabel("how", p.popup, "whack.how", 38, kDark, Anchor::Center, {0, -20}, {680, 110});
    MakeLabel("lives", p.popup, "whack.lives", 32, Palette::Hex("#7A6A78"), Anchor::Center,
              {0, -110}, {680, 60});
    MakeLabel("coins", p.popup, "whack.coins", 32, Palette::Hex("#7A6A78"), Anchor::Center,
              {0, -160}, {680, 60});
    MakeWideButton("ButtonStart", p.popup, "ui/button_coral.png", "ui/icons/play.png",
                   "minigame.play", Anchor::Bottom, {60, 40}, {440, 150},
                   [gc] { gc->ButtonStart(); });
    MakeRoundButton("ButtonBackStart", p.popup, "ui/icons/home.png", Anchor::Bottom, {-250, 45},
                    [gc] { gc->ButtonBackStart(); });
    p.panel->SetActive(true);  // the scene opens on it
}

// Yes leaves for home and No goes on playing, as their icons show. The buttons span x -350 to -20
// and 20 to 350, and the end panel uses the same places with home again on the left.
void MakeQuitPanel(GameObject* ui, GameController* gc, Whack::WhackView& view) {
    PopupPanel p = MakePopupPanel(ui, "aysPanel", "whack.quit_title");
    view.aysPanel = p.panel;
    MakeImage("mouse", p.popup, "whack/mouse_grey_run.png", Anchor::Center, {0, 150}, {170, 170})
        ->raycastTarget = false;
    MakeLabel("text", p.popup, "whack.quit_text", 42, kDark, Anchor::Center, {0, -40}, {700, 160});
    MakeWideButton("ButtonYes", p.popup, "ui/button_sky.png", "ui/icons/home.png", "minigame.yes",
                   Anchor::Bottom, {-185, 45}, {330, 140}, [gc] { gc->ButtonYes(); });
    MakeWideButton("ButtonNo", p.popup, "ui/button_coral.png", "ui/icons/play.png", "minigame.no",
                   Anchor::Bottom, {185, 45}, {330, 140}, [gc] { gc->ButtonNo(); });
}

void MakeEndPanel(GameObject* ui, GameController* gc, Whack::WhackView& view) {
    PopupPanel p = MakePopupPanel(ui, "endPanel", "");
    view.endPanel = p.panel;
    // The title, score and coin texts are kept in the view so that the controller can reach them
    // once the round is over.
    view.endTitleText = p.title;
    MakeImage("trophy", p.popup, "whack/crown.png", Anchor::Center, {0, 215}, {130, 130})
        ->raycastTarget = false;
    view.endScoreText =
        MakeText("endScoreText", p.popup, "0", 150, kDark, Anchor::Center, {0, 45}, {600, 200});
    view.endScoreText->verticalOverflow = VerticalWrapMode::Overflow;
    Image* coinRow =
        MakeImage("coinRow", p.popup, "ui/coin_counter.png", Anchor::Center, {0, -110}, {330, 110});
    coinRow->raycastTarget = false;
    view.endCoinText = MakeText("endCoinText", coinRow->gameObject(), "0", 54, kDark, Anchor::Right,
                                {-40, 0}, {190, 90}, TextAnchor::MiddleRight);
    MakeWideButton("ButtonReplay", p.popup, "ui/button_sun.png", "ui/icons/replay.png",
                   "minigame.replay", Anchor::Bottom, {185, 45}, {330, 140},
                   [gc] { gc->ButtonReplay(); });
    MakeWideButton("ButtonHome", p.popup, "ui/button_sky.png", "ui/icons/home.png", "minigame.home",
                   Anchor::Bottom, {-185, 45}, {330, 140}, [gc] { gc->ButtonHome(); });
}

}  // namespace

void BuildWhackScene() {
    // Builds the services only if no GameManager exists yet, so the scene can be the first one
    // opened without building them twice when it is reached from another.
    if (!Manager::GameManager::Instance()) BuildServices();
    AddMinigameStrings();
    AddCamera(Palette::Hex("#8FD8F5"));
    AddSceneServices();
    AddGameBackdrop("whack/garden.png");

    // Made before the interface because the button callbacks capture its pointer. It receives the
    // view and the services only at the end, when every part exists.
    auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
    Whack::WhackView view;
    GameObject* play = MakeCanvas("Game", 0);
    // The bonk of a strike, under the mice so the struck one shows.
    Image* pow = MakeImage("strikeFx", play, "whack/pow.png", Anchor::Center, {0, 0}, {190, 190});
    pow->raycastTarget = false;
    view.strikeEffect = pow->gameObject()->AddComponent<Whack::Delay>();
    view.strikeEffect->delay = 0.12f;
    pow->gameObject()->SetActive(false);
    // The position in `view.lines` must equal the number each lane passes to ButtonAttackLine, so
    // the lanes are added in order.
    for (int i = 0; i < 4; ++i) view.lines.push_back(MakeLane(play, gc, i));

    RectTransform* poolRt = MakeRect("pool", play, Anchor::Center, {0, 0}, {10, 10});
    view.pool = poolRt->gameObject()->AddComponent<Whack::Pool>();
    // Both templates must be set before Prewarm, which needs them to make the objects. With about
    // 27 mice running, 36 leaves 9 for the struck ones.
    view.pool->mouseTemplate = MakeMouse;
    view.pool->coinTemplate = MakeCoin;
    // At its fastest (a mouse every 0.1 s) about 27 mice run at once and a few more lie
    // struck: made now, none is made during play.
    view.pool->Prewarm(36, 4);
    // The kind is the outer loop, so the three running sprites come first and the three hit ones
    // after, each in the order grey, blue, yellow. The hit sprite of a colour is thus 3 places
    // after its running one: blue is at 1 and 4.
    for (const char* kind : {"run", "hit"})
        for (const char* colour : {"grey", "blue", "yellow"})
            view.mouseSprites.push_back(
                Art(std::string("whack/mouse_") + colour + "_" + kind + ".png"));
    view.coinSprites = {Art("whack/coin1.png"), Art("whack/coin3.png")};

    // Quib, standing over the strike holes; he moves to the lane he strikes.
    RectTransform* ch = MakeRect("character", play, Anchor::Center, {0, 470}, {300, 300});
    // The strike holes lie at -135 + 545 = 410 above the screen's centre, so at 470 the middle of
    // Quib's rect is 60 higher.
    auto* pet = ch->gameObject()->AddComponent<SkeletonGraphic>();
    pet->scale = 0.36f;
    // No blending between animations, so a strike starts from its own first pose at once.
    pet->defaultMix = 0;
    // Must come before the next line, which reads the first entry of the list filled here.
    SetPetLooks(view);
    pet->skeletonDataAsset = view.iconSprites[0].data;
    pet->startingAnimation = "idle";
    // Comes after the data, mix and starting animation are set, because the skeleton is built from
    // them.
    pet->Initialize(true);
    view.character = ch;
    view.pet = pet;

    // The panels dim the whole window; the counters keep to the game's column.
    GameObject* ui = MakeCanvas("Interface", 10);
    // The counters sit inside the safe area and clear of the banner, while the panels below are
    // children of the canvas itself. Being made later, the panels are drawn over the counters.
    MakeHud(ClearOfBanner(SafeArea::Create(ui)->gameObject(), "hud")->gameObject(), gc, view);
    MakeQuitPanel(ui, gc, view);
    MakeEndPanel(ui, gc, view);
    MakeStartPanel(ui, gc, view);

    Minigame::Celebration* party = AddCelebration();
    // Set before the controller is wired, so the callback is in place for the first round; a game
    // over with `best` false plays nothing.
    gc->onGameOver = [party](bool best) {
        if (best) party->Play();
    };
    // The view is moved away here, so everything must be stored in it before this line and nothing
    // read from it after.
    gc->SetView(std::move(view));
    AddEffects();
    // Last, so that it is handed the effects too.
    gc->Wire(RunParts(), Plugins::RunMonetization());
}

}  // namespace scenes
