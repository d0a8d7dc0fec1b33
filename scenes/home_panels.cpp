// The panels over the house: the mini-game list, the shop with its coin panel, the revival
// pop-up and the marketing panel.
#include <string>

#include "foundation/pop_panel.h"
#include "foundation/strings.h"
#include "home/character.h"
#include "home/home_manager.h"
#include "home/marketing.h"
#include "home/shop.h"
#include "platform/render/canvas_group.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui/event_system.h"
#include "scenes/home_scene.h"
#include "scenes/ui_builder.h"
#include "simulation/food_type.h"
#include "simulation/game_manager.h"

namespace scenes {

using namespace platform;

namespace {

// Builds four overlays for the house as trees of UI objects and hands each back to BuildHome,
// which keeps what it needs. All of them are created inactive; showing them is left to the objects
// that own them, apart from the marketing panel, which a long press on its trigger opens and
// closes. Button callbacks capture raw pointers to the manager, shop, pet or marketing component,
// so those objects must live as long as the buttons. The marketing builder takes canvas groups
// from widgets that already exist, so it has to run after the HUD, dock and coin display are made.
const Color kDark = Palette::Hex("#3A2E39");

// A round close or back button with its icon.
Image* MakeRoundIcon(const std::string& name, GameObject* parent, const std::string& icon,
                     Vector2 anchor, Vector2 position, float size, std::function<void()> onClick) {
    // The height is 1.055 times the width, so a size of 136 gives a button about 143.5 tall. The
    // callback is moved, not copied, into the button.
    Image* b = MakeButton(name, parent, "ui/round_button.png", anchor, position,
                          {size, size * 1.055f}, std::move(onClick));
    // The icon is no raycast target, so a tap on it goes to the button behind. It sits 4 units
    // above the centre and scales with the button.
    MakeImage("icon", b->gameObject(), icon, Anchor::Center, {0, 4}, {size * 0.7f, size * 0.7f})
        ->raycastTarget = false;
    return b;
}

// Holding the element for two seconds toggles the target panel.
class HoldToToggle : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  public:
    // Seconds of unbroken press, measured in unscaled time, so slowing or pausing the game clock
    // does not lengthen the hold.
    static constexpr float HoldTime = 2.f;
    GameObject* target = nullptr;
    // A new press starts the count from zero; short taps do not add up.
    void OnPointerDown(PointerEventData&) override { held_ = 0, down_ = true; }
    void OnPointerUp(PointerEventData&) override { down_ = false; }
    void Update() override {
        if (!down_) return;
        held_ += Time::unscaledDeltaTime;
        if (held_ >= HoldTime && target) {
            // Clearing the flag before toggling makes one hold toggle once. Without it the panel
            // would flip again on each later frame while the finger stays down; now the finger
            // must press anew.
            down_ = false;
            // The state is read at the moment of the toggle, so the hold still does the right
            // thing if the panel was opened or closed by other means.
            if (Do::PopPanel::IsShown(target))
                Do::PopPanel::Close(target);
            else
                Do::PopPanel::Open(target);
        }
    }

  private:
    bool down_ = false;
    float held_ = 0;
};

}  // namespace

// MakePopPanel makes the dimmer and its box and leaves the panel inactive; this fills the box with
// a title, a hint, three game cards and a close button. Taps go to the home manager.
GameObject* BuildGameList(GameObject* parent, Home::HomeManager* home) {
    GameObject* box = nullptr;
    GameObject* panel = MakePopPanel("listGame", parent, 0.6f, &box, "ui/list_panel.png", {960, 1240});
    box->GetComponent<RectTransform>()->anchoredPosition = {0, -120};
    Image* ribbon = MakeImage("ribbon", box, "ui/ribbon.png", Anchor::Top, {0, 80});
    ribbon->raycastTarget = false;
    MakeLabel("title", ribbon->gameObject(), "home.games", 62, Color::White(), Anchor::Top,
              {-20, -12}, {560, 124});
    MakeLabel("hint", box, "home.games_hint", 38, kDark, Anchor::Top, {0, -150}, {860, 60});
    struct Game {
        const char* key;
        const char* hint;
        const char* thumb;  // the game's backdrop at the size drawn (assets/art/thumbs.list)
        const char* item;
        const char* art;
        const char* frame;
    };
    // The position in this table is the number passed to ButtonGame: 0 is whack, 1 is crazyarrow,
    // 2 is hungry. Reordering the rows changes which number each card sends, so that method must
    // change with them.
    const Game games[] = {
        {"game.whack", "home.whack_hint", "ui/thumb_whack.png", "items/MouseFace.png",
         "ui/game_card_coral.png", "ui/thumb_frame_coral.png"},
        {"game.crazyarrow", "home.crazyarrow_hint", "ui/thumb_crazyarrow.png",
         "items/Target.png", "ui/game_card_sky.png", "ui/thumb_frame_sky.png"},
        {"game.hungry", "home.hungry_hint", "ui/thumb_hungry.png", "items/Chick.png",
         "ui/game_card_mint.png", "ui/thumb_frame_mint.png"}};
    for (int i = 0; i < 3; ++i) {
        const Game& g = games[i];
        // Cards step down by 330 and are 310 tall, leaving 20 between them: the offsets are -220,
        // -550 and -880. The index is captured by value, so each card keeps its own.
        Image* card = MakeButton("ButtonGame(" + std::to_string(i) + ")", box, g.art, Anchor::Top,
                                 {0, -220.f - i * 330.f}, {860, 310}, [home, i] { home->ButtonGame(i); });
        GameObject* c = card->gameObject();
        MakeImage("picture", c, g.thumb, Anchor::Left, {26, 6}, {300, 252})->raycastTarget = false;
        // Same place and size as the picture and created after it, so the frame draws over the
        // picture's edges; the item comes later still and overlaps both.
        Image* frame = MakeImage("frame", c, g.frame, Anchor::Left, {26, 6}, {300, 252});
        frame->raycastTarget = false;
        MakeImage("item", c, g.item, Anchor::Left, {190, -50}, {140, 140})->raycastTarget = false;
        Text* name = MakeLabel("label", c, g.key, 60, Color::White(), Anchor::Left, {350, 40},
                               {380, 90});
        name->alignment = TextAnchor::MiddleLeft;
        Text* hint = MakeLabel("hint", c, g.hint, 32, Color(1, 1, 1, 0.92f), Anchor::Left,
                               {350, -40}, {380, 90});
        hint->alignment = TextAnchor::MiddleLeft;
        Image* go = MakeImage("go", c, "ui/round_button.png", Anchor::Right, {-24, 8}, {96, 101});
        go->raycastTarget = false;
        MakeImage("play", go->gameObject(), "ui/icons/play.png", Anchor::Center, {4, 4}, {60, 60})
            ->raycastTarget = false;
    }
    MakeRoundIcon("ButtonBackPlay", box, "ui/icons/close.png", Anchor::TopRight, {24, 44}, 136,
                  [home] { home->ButtonBackPlay(); });
    return panel;
}

// The shop's root holds the backdrop, the PopPanel and the Shop component. Under it sit two
// siblings: the content with the cards, then the coin panel, which is made later and so covers the
// cards.
Home::Shop* BuildShop(GameObject* parent, Home::HomeManager* home) {
    RectTransform* rt = MakeStretch("shop", parent);
    GameObject* shopObj = rt->gameObject();
    Image* back = shopObj->AddComponent<Image>();
    back->sprite = Resources::LoadSprite("art/ui/shop_back.png");
    auto* pop = shopObj->AddComponent<Do::PopPanel>();
    GameObject* content = MakeStretch("content", shopObj)->gameObject();
    // Only this child is given to PopPanel as its content; the backdrop on the root and the coin
    // panel stay outside it.
    pop->content = &content->transform();
    auto* shop = shopObj->AddComponent<Home::Shop>();
    shop->SetOwner(home);
    shop->Wire(*home);

    Image* ribbon = MakeImage("ribbon", content, "ui/ribbon.png", Anchor::Top, {0, -40});
    ribbon->raycastTarget = false;
    MakeLabel("title", ribbon->gameObject(), "shop.title", 64, Color::White(), Anchor::Top,
              {-20, -12}, {560, 124});
    MakeRoundIcon("ButtonBackShop", content, "ui/icons/back.png", Anchor::TopLeft, {34, -52}, 136,
                  [home] { home->ButtonBackShop(); });
    Text* hint = MakeLabel("hint", content, "shop.hint", 36, kDark, Anchor::TopLeft, {44, -318},
                           {600, 90});
    hint->alignment = TextAnchor::MiddleLeft;

    auto* gm = Manager::GameManager::Instance();
    // A copy of the catalogue, with the default one standing in when there is no GameManager.
    // Prices are read here once, so a later change to the foods does not reach these texts by
    // itself.
    const std::vector<Manager::Foods> catalogue =
        gm ? gm->foods : Manager::DefaultCatalogue();
    // Sized up front so the loop can store each text at its food type's index; Shop can then look
    // one up by the same number it gets in ButtonBuy.
    shop->priceTexts.assign(Manager::kFoodTypeCount, nullptr);
    for (int i = 0; i < Manager::kFoodTypeCount; ++i) {
        // Five cards to a row. Type 7 falls in column 2, row 1, which puts it at x = -422 + 2 *
        // 211 = 0 and y = -452 - 312 = -764. The steps of 211 and 312 leave gaps of 7 and 16
        // around a 204 by 296 card.
        const int col = i % 5, row = i / 5;
        // The type's name serves twice: as the picture's file name and, after "food.", as the key
        // of its label. Renaming a type means renaming both.
        const std::string name(Manager::kFoodTypeNames[i]);
        Image* card = MakeButton("ButtonBuy(" + std::to_string(i) + ")", content, "ui/card.png",
                                 Anchor::Top, {-422.f + col * 211.f, -452.f - row * 312.f},
                                 {204, 296}, [shop, i] { shop->ButtonBuy(i); });
        GameObject* c = card->gameObject();
        // First child: the item picture (the "+1" rises from it).
        Image* pic = MakeImage("picture", c, "items/" + name + ".png", Anchor::Top, {0, -20},
                               {136, 136});
        pic->preserveAspect = true;
        pic->raycastTarget = false;
        // These tints go by index, so they must follow their items if the order of food types
        // changes.
        if (i == 0) pic->color = Palette::Hex("#C9A0FF");       // the purple shake
        if (i == 3) pic->color = Palette::Hex("#9BE7FF");       // slimming pills, cool blue
        if (i == 15) pic->color = Palette::Hex("#C7B8FF");      // sleeping pills, lilac
        // Second child: the price tag; its children the price text and the video badge.
        Image* tag = MakeImage("tag", c, "ui/price_tag.png", Anchor::Bottom, {0, 14}, {184, 62});
        tag->raycastTarget = false;
        // A type beyond the end of the catalogue gets price 0 instead of reading past the vector.
        const int price = i < static_cast<int>(catalogue.size()) ? catalogue[i].Price : 0;
        Text* priceText = MakeText("price", tag->gameObject(), std::to_string(price), 38, kDark,
                                   Anchor::Center, {20, 2}, {120, 58});
        // The coin hangs from the price text, so it moves and hides together with it. Items paid
        // for by watching an ad get no coin.
        if (!Home::Shop::IsAdItem(i))
            MakeImage("coin", priceText->gameObject(), "items/Coin.png", Anchor::Left, {-40, 0},
                      {46, 46})
                ->raycastTarget = false;
        // Made after the price text to keep the child order described above, and left inactive on
        // every card, ad items included.
        Image* badge =
            MakeImage("video", tag->gameObject(), "ui/badge_video.png", Anchor::Center, {0, 0}, {110, 60});
        badge->raycastTarget = false;
        badge->gameObject()->SetActive(false);
        shop->priceTexts[i] = priceText;
        Text* label = MakeLabel("name", c, "food." + name, 27, kDark, Anchor::Top, {0, -160},
                                {194, 44});
        // Long translated names shrink from 27 down to 18 to fit the 194 by 44 area.
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 18;
        label->resizeTextMaxSize = 27;
    }

    // The coin panel: a full-screen dimmer whose first child is the dialog box.
    RectTransform* tabRt = MakeStretch("coinTab", shopObj);
    GameObject* tab = tabRt->gameObject();
    Image* dim = tab->AddComponent<Image>();
    // No sprite is set, so this flag is what makes the image draw as a flat colour, here black at
    // 60 percent.
    dim->solidWhenNoSprite = true;
    dim->color = Color(0, 0, 0, 0.6f);
    Image* box = MakeImage("box", tab, "ui/popup.png", Anchor::Center, {0, 0}, {860, 900});
    GameObject* b = box->gameObject();
    Image* r2 = MakeImage("ribbon", b, "ui/ribbon.png", Anchor::Top, {0, 70});
    r2->raycastTarget = false;
    MakeLabel("title", r2->gameObject(), "coin.title", 50, Color::White(), Anchor::Top, {-20, -18},
              {560, 110});
    MakeImage("coins", b, "items/Coin.png", Anchor::Top, {0, -200}, {180, 180})->raycastTarget =
        false;
    Image* video = MakeIconButton("ButtonGetCoin", b, "ui/wide_sky.png", "ui/icons/video.png",
                                  "coin.video", Anchor::Bottom, {-190, 130}, {330, 232},
                                  [shop] { shop->ButtonGetCoin(); });
    (void)video;
    MakeIconButton("ButtonPlayGame", b, "ui/wide_coral.png", "ui/icons/games.png", "coin.play",
                   Anchor::Bottom, {190, 130}, {330, 232}, [shop] { shop->ButtonPlayGame(); });
    MakeRoundIcon("ButtonCloseGetCoin", b, "ui/icons/close.png", Anchor::TopRight, {20, 40}, 136,
                  [shop] { shop->ButtonCloseGetCoin(); });
    // Switched off separately from the shop, so activating the shop's root does not bring the coin
    // panel up with it.
    tab->SetActive(false);
    shop->coinTab = tab;
    shopObj->SetActive(false);
    return shop;
}

// Offers two ways to cut the wait short, coins or a video, both handled by the pet, which must not
// be null when a button is pressed.
GameObject* BuildRevivalPopUp(GameObject* parent, Home::Character* pet) {
    GameObject* box = nullptr;
    GameObject* panel =
        MakePopPanel("revivalTimePopUp", parent, 0.55f, &box, "ui/popup.png", {860, 900});
    Image* ribbon = MakeImage("ribbon", box, "ui/ribbon.png", Anchor::Top, {0, 70});
    ribbon->raycastTarget = false;
    MakeLabel("title", ribbon->gameObject(), "revival.title", 56, Color::White(), Anchor::Top,
              {-20, -14}, {560, 116});
    MakeImage("sulk", box, "ui/sulk_face.png", Anchor::Top, {0, -150}, {170, 170})->raycastTarget =
        false;
    // BuildHome finds this text by the path "box/countdown", where "box" is the name MakePopPanel
    // gives the dialog. Renaming either object breaks that lookup.
    Text* countdown = MakeText("countdown", box, "", 46, kDark, Anchor::Center, {0, -20}, {700, 210});
    countdown->lineSpacing = 1.05f;
    Image* coin = MakeButton("ButtonCoinRevival", box, "ui/wide_sun.png", Anchor::Bottom,
                             {-185, 120}, {330, 180}, [pet] { pet->ButtonCoinRevival(); });
    MakeImage("coin", coin->gameObject(), "items/Coin.png", Anchor::Left, {40, 6}, {100, 100})
        ->raycastTarget = false;
    // Printed from the constant itself, so a change of RevivalCost shows here without further
    // edits.
    MakeText("label", coin->gameObject(), std::to_string(Home::Character::RevivalCost), 64,
             Color::White(), Anchor::Right, {-40, 6}, {160, 100}, TextAnchor::MiddleRight);
    Image* video = MakeButton("ButtonSkipRevival", box, "ui/wide_sky.png", Anchor::Bottom,
                              {185, 120}, {330, 180}, [pet] { pet->ButtonSkipRevival(); });
    MakeImage("icon", video->gameObject(), "ui/icons/video.png", Anchor::Left, {26, 6}, {96, 96})
        ->raycastTarget = false;
    MakeLabel("label", video->gameObject(), "revival.video", 50, Color::White(), Anchor::Right,
              {-22, 6}, {180, 100});
    return panel;
}

// The trigger must not be null and must accept raycasts to feel the press; BuildHome passes the
// version text and turns its raycastTarget on for this.
GameObject* BuildMarketing(GameObject* parent, GameObject* trigger,
                           const std::vector<GameObject*>& groups) {
    RectTransform* rt = MakeRect("marketing", parent, Anchor::Left, {20, -60}, {300, 700});
    GameObject* panel = rt->gameObject();
    Image* back = panel->AddComponent<Image>();
    back->sprite = Resources::LoadSprite("art/ui/mkt_panel.png");
    panel->AddComponent<Do::PopPanel>();
    auto* mkt = panel->AddComponent<Home::Marketing>();
    // Null entries are skipped, since BuildHome passes null when it finds no settings button.
    for (GameObject* g : groups)
        if (g) {
            auto* cg = g->GetComponent<CanvasGroup>();
            // An existing CanvasGroup is reused, as with the HUD and the dock; one is added only
            // where there is none, as on the coin display.
            if (!cg) cg = g->AddComponent<CanvasGroup>();
            mkt->cvg.push_back(cg);
        }
    MakeLabel("title", panel, "mkt.title", 36, kDark, Anchor::Top, {0, -16}, {280, 50});
    Image* hide = MakeButton("ButtonMkt", panel, "ui/wide_coral.png", Anchor::Top, {0, -74},
                             {250, 100}, [mkt] { mkt->ButtonMkt(); });
    MakeLabel("label", hide->gameObject(), "mkt.hide", 34, Color::White(), Anchor::Center, {0, 4},
              {230, 80});
    static const char* kIcons[] = {"ui/icons/feeling.png", "ui/icons/satiety.png",
                                   "ui/icons/cleanliness.png", "ui/icons/alertness.png"};
    for (int i = 0; i < 4; ++i) {
        // One row per need, 124 apart: -200, -324, -448 and -572. The icon and both buttons share
        // this height.
        const float y = -200.f - i * 124.f;
        const std::string n = std::to_string(i + 1);
        MakeImage("icon", panel, kIcons[i], Anchor::Top, {0, y}, {80, 80})->raycastTarget = false;
        // Maps the row to its own method, so row 2 calls ButtonState3. Both buttons copy this
        // closure, which itself holds the pointer and index by value, so it stays valid after the
        // loop ends. True goes with the minus button and false with the plus.
        auto call = [mkt, i](bool down) {
            if (i == 0) mkt->ButtonState1(down);
            if (i == 1) mkt->ButtonState2(down);
            if (i == 2) mkt->ButtonState3(down);
            if (i == 3) mkt->ButtonState4(down);
        };
        Image* minus = MakeButton("ButtonState" + n + "(true)", panel, "ui/round_button.png",
                                  Anchor::Top, {-95, y}, {96, 101}, [call] { call(true); });
        MakeText("sign", minus->gameObject(), "-", 64, kDark, Anchor::Center, {0, 6}, {90, 90});
        Image* plus = MakeButton("ButtonState" + n + "(false)", panel, "ui/round_button.png",
                                 Anchor::Top, {95, y}, {96, 101}, [call] { call(false); });
        MakeText("sign", plus->gameObject(), "+", 64, kDark, Anchor::Center, {0, 6}, {90, 90});
    }
    // The hold detector sits on the trigger and not on the panel, because an inactive panel gets
    // no Update and could not open itself.
    trigger->AddComponent<HoldToToggle>()->target = panel;
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
